// The parts list's clipboard copies on a real X clipboard (Xvfb), read back by xclip: the SAP
// copy and both quick copies, each marked as the program's own write.
#include "core/state/program_state.h"
#include "gui/partslist/parts_list_form.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/test_support.h"

#include <QAction>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace zembrix;

namespace {

// The clipboard's text as another program reads it (our process answers while the loop runs).
QByteArray ReadClipboard() {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                 QStringLiteral("-t"), QStringLiteral("UTF8_STRING")});
    if (!xclip.waitForStarted())
        return "xclip did not start";
    for (int i = 0; i < 500 && xclip.state() != QProcess::NotRunning; ++i)
        QTest::qWait(10);
    return xclip.readAllStandardOutput();
}

} // namespace

class TestPartsListClipboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (!test::HaveTool(QStringLiteral("xclip")) ||
            QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs xclip and an X server");
    }

    void copiesAreOwnWrites() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        for (const char* partNo : {"100001", "300006"}) {
            QVERIFY(started.form->SearchProduct(QLatin1String(partNo), true, false));
            QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList")), Qt::LeftButton);
        }
        TPartListForm* window = started.form->PartListForm();
        ProgramClipboard& clipboard = started.State().Clipboard;
        QSignalSpy own(&clipboard, &ProgramClipboard::OwnChange);
        QSignalSpy foreign(&clipboard, &ProgramClipboard::ForeignChange);

        // The items of the special-copy menu the copy button's arrow opens.
        QVERIFY(started.ShowPartsList());
        auto* copy = window->findChild<QToolButton*>(QStringLiteral("Copy_Image"));
        const QList<std::pair<const char*, QByteArray>> copies = {
            {"PartListCopyForSAP", "100001\t1\r\n"},
            {"PartListCopyForOSP", "100001, 1\r\n"},
            {"PartListCopyForSAPStar", "Item\t"},
        };
        for (const auto& [item, firstLine] : copies) {
            own.clear();
            if (QLatin1String(item) == QLatin1String("PartListCopyForSAPStar"))
                // The menu shows the SAP order entry to internal users only, which this start is not.
                window->findChild<QAction*>(QLatin1String(item))->trigger();
            else
                QVERIFY2(test::ChooseFromDropDown(copy, QLatin1String(item)), item);
            QTRY_VERIFY(!own.isEmpty());
            const QByteArray text = ReadClipboard();
            QVERIFY2(text.contains("100001") && text.contains("300006"), text.constData());
            QVERIFY2(text.startsWith(firstLine), text.constData());
        }
        QCOMPARE(foreign.size(), 0);
    }
};

QTEST_MAIN(TestPartsListClipboard)
#include "tst_parts_list_clipboard.moc"
