#pragma once
// A started main window in fast-type mode, showing a product by the customer's own key: the
// part-number label shows the key where the part number stands.
#include "support/main_form_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace zembrix::test {

// Fast-type mode with the customer's key "MY-A" for 100002 with the stroke 30 (before the start).
inline bool WriteCustomerKey(StartedMainForm& started) {
    return WriteFile(
        started.system.ProgramFolder() + QStringLiteral("AdditionalSearchkey.txt"),
        "[Settings]\r\nShowFastType=1\r\n[Additional_SearchKey]\r\nMY-A=100002;ALPH-10-30-A\r\n");
}

// 100002 found and the key's stroke typed: the part-number label shows the customer's key.
inline bool ShowByCustomerKey(StartedMainForm& started) {
    if (!started.form->SearchProduct(QStringLiteral("100002"), true, false))
        return false;
    auto* stroke = started.Find<QLineEdit>(QStringLiteral("Edit_X"));
    stroke->selectAll();
    QTest::keyClicks(stroke, QStringLiteral("30"));
    QTest::keyClick(stroke, Qt::Key_Return);
    return started.Find<QLabel>(QStringLiteral("LabelPartNo"))->text() == u"MY-A";
}

} // namespace zembrix::test
