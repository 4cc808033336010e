// A push button narrower than its caption draws the caption cut with "…" (what a plain button
// draws with that text), keeps the whole caption as its text and shows it in its hint.
#include "gui/controls/eliding_button.h"

#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QToolTip>

using namespace zembrix;

namespace {

// What a plain push button of that size draws with `text`.
QImage PlainButton(const QString& text, QSize size) {
    QPushButton plain(text);
    plain.resize(size);
    return plain.grab().toImage();
}

} // namespace

class TestElidingButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void narrowButtonDrawsItsCaptionCut() {
        const QString caption = QStringLiteral("Delivery date [United Kingdom]");
        TElidingPushButton button(caption);
        button.resize(button.sizeHint().width() / 2, button.sizeHint().height());
        const QString shown = button.ShownText();
        QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() < caption.size(), qPrintable(shown));
        QCOMPARE(button.text(), caption);
        QCOMPARE(button.grab().toImage(), PlainButton(shown, button.size()));
        QVERIFY(button.grab().toImage() != PlainButton(caption, button.size()));

        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QHelpEvent hint(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&button, &hint);
        QTRY_COMPARE(QToolTip::text(), caption);
    }

    void wideButtonDrawsItsCaptionWhole() {
        const QString caption = QStringLiteral("Delivery date [United Kingdom]");
        TElidingPushButton button(caption);
        button.resize(button.sizeHint());
        QCOMPARE(button.ShownText(), caption);
        QCOMPARE(button.grab().toImage(), PlainButton(caption, button.size()));
    }
};

QTEST_MAIN(TestElidingButton)
#include "tst_eliding_button.moc"
