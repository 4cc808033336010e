/*
 * Checks the window helpers against real widgets, and the choice of a work area against made-up
 * monitor rectangles. Helpers that report failure open a modal box and block until it closes, so
 * those tests first arm a timer that reads the box into a ShownBox and clicks it away, and compare
 * the copy once the helper has returned. Placement tests write to and read from settings files in
 * one temporary directory, under names of their own. Geometry that the window system may apply
 * late is compared with retries.
 */
#include "core/settings/window_placement.h"
#include "core/settings/settings_store.h"
#include "gui/services/window_utils.h"
#include "support/recording_launcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace zembrix;

namespace {

// A copy of what a message box showed, to be checked after the box has closed. The icon and format
// defaults differ from the values the tests expect, so a box that was not read fails them.
struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText; // how the box's label takes the text
    QStringList buttons;
    bool waitCursor = false;
};

// Reads the message box that opens next and closes it with its first button.
void CloseNextBox(ShownBox& shown) {
    // The timer fires inside the event loop the box itself runs, so it has to be armed before the
    // call that opens the box. `shown` is held by reference and must outlive the reading.
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No message box is up yet: arm again and look on the next pass of the event loop.
        if (!box) {
            CloseNextBox(shown);
            return;
        }
        shown.caption = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        // The name Qt gives the label inside a QMessageBox. If it is not found, the format stays
        // AutoText.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            shown.format = label->textFormat();
        for (QAbstractButton* button : box->buttons())
            shown.buttons << button->text();
        shown.waitCursor = QGuiApplication::overrideCursor() != nullptr;
        // The click ends the box's loop and lets the blocked caller go on, so everything is read
        // before it.
        box->buttons().first()->click();
    });
}

} // namespace

class TestWindowUtils : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void nearestWorkArea_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("expected");
        // Two monitors side by side, the second (not the primary) with a task bar at its top.
        QTest::newRow("on the first") << QRect(100, 100, 400, 300) << QRect(0, 0, 1920, 1040);
        QTest::newRow("on the second") << QRect(2000, 100, 400, 300) << QRect(1920, 40, 1280, 984);
        // Columns 1800 to 2199: 120 of them lie on the first monitor and 280 on the second.
        QTest::newRow("mostly on the second") << QRect(1800, 100, 400, 300) << QRect(1920, 40, 1280, 984);
        QTest::newRow("right of both: the second is nearest")
            << QRect(3500, 200, 400, 300) << QRect(1920, 40, 1280, 984);
        // Height alone would favour the first monitor (420 below it against 476), but the frame is
        // also 580 to the right of that one and within the second's columns.
        QTest::newRow("below the second") << QRect(2500, 1500, 400, 300) << QRect(1920, 40, 1280, 984);
        QTest::newRow("left of both: the first") << QRect(-900, 100, 400, 300) << QRect(0, 0, 1920, 1040);
    }
    void nearestWorkArea() {
        QFETCH(QRect, frame);
        QFETCH(QRect, expected);
        // Each entry is the whole monitor, then its work area, which is the part returned.
        const QList<MonitorArea> monitors{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)},
                                          {QRect(1920, 0, 1280, 1024), QRect(1920, 40, 1280, 984)}};
        QCOMPARE(NearestWorkArea(frame, monitors), expected);
        // Without monitors the result is a null rectangle.
        QCOMPARE(NearestWorkArea(frame, {}), QRect());
    }

    void windowIsKeptInsideItsWorkArea() {
        QWidget window;
        window.resize(300, 200);
        window.show();
        const QRect area = GetMonitorWorkArea(&window);
        QCOMPARE(area, QGuiApplication::primaryScreen()->availableGeometry());
        // Wholly off the work area, past its right and bottom edges.
        window.move(area.right() + 500, area.bottom() + 500);
        KeepInsideWorkArea(&window);
        QTRY_VERIFY(area.contains(window.frameGeometry()));
    }

    void placementRoundTripsThroughTheStore() {
        SettingsStore store(dir.filePath(QStringLiteral("placement.ini")));
        QWidget first;
        first.setGeometry(120, 80, 500, 400);
        first.show();
        WidgetPlacedWindow placed(&first);
        SaveWindowPlacement(store, QStringLiteral("VKOrgBrowser_MainFForm"), &placed);
        const WindowPlacement saved = placed.Placement();
        // The stored right and bottom lie one past the frame: left 120 and width 500 give 620,
        // where QRect::right() would give 619.
        QCOMPARE(saved.NormalRight - saved.NormalLeft, first.frameGeometry().width());
        QCOMPARE(saved.NormalBottom - saved.NormalTop, first.frameGeometry().height());

        QWidget second;
        // Another size than the first window's, so the match below has to come from the store.
        second.resize(200, 100);
        second.show();
        WidgetPlacedWindow restored(&second);
        RestoreWindowPlacement(store, QStringLiteral("VKOrgBrowser_MainFForm"), &restored, true, false);
        QTRY_COMPARE(second.frameGeometry(), first.frameGeometry());
    }

    void nothingStoredCentresOnThePrimaryScreen() {
        SettingsStore store(dir.filePath(QStringLiteral("empty.ini")));
        QWidget window;
        window.resize(300, 200);
        window.show();
        WidgetPlacedWindow placed(&window);
        RestoreWindowPlacement(store, QStringLiteral("Other"), &placed, true, false);
        // The full screen size, not the work area: a 300 by 200 frame on a 1920 by 1080 screen
        // goes to 810, 440.
        const QSize screen = QGuiApplication::primaryScreen()->size();
        QTRY_COMPARE(window.frameGeometry().topLeft(),
                     QPoint((screen.width() - window.frameGeometry().width()) / 2,
                            (screen.height() - window.frameGeometry().height()) / 2));
    }

    void appendMemoLineScrollsToTheNewLine() {
        QPlainTextEdit memo;
        // Unwrapped, the long lines below give the horizontal bar a range to scroll.
        memo.setLineWrapMode(QPlainTextEdit::NoWrap);
        memo.resize(200, 80);
        memo.show();
        for (int i = 0; i < 50; ++i)
            AppendMemoLine(&memo, QStringLiteral("line %1 ").arg(i) + QString(100, u'x'));
        // Both bars start at the end opposite to the one expected, so the checks show that the
        // append moved them.
        memo.horizontalScrollBar()->setValue(memo.horizontalScrollBar()->maximum());
        memo.verticalScrollBar()->setValue(0);
        AppendMemoLine(&memo, QStringLiteral("last"));
        QCOMPARE(memo.document()->lastBlock().text(), QStringLiteral("last"));
        QCOMPARE(memo.verticalScrollBar()->value(), memo.verticalScrollBar()->maximum());
        QCOMPARE(memo.horizontalScrollBar()->value(), 0);
    }

    void shellOpenFileShowsThePlatformText() {
        test::RecordingLauncher launcher;
        QWidget parent;
        parent.show();
        const QString missing = dir.filePath(QStringLiteral("gone.pdf"));
        ShownBox shown;
        CloseNextBox(shown);
        QVERIFY(!ShellOpenFile(&parent, launcher, missing));
        QCOMPARE(shown.text, QStringLiteral("No such file or directory"));
        QCOMPARE(shown.caption, QString());
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.format, Qt::PlainText);
        QVERIFY(!shown.waitCursor); // the normal cursor is back before the box
        QVERIFY(launcher.calls.isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());

        const QString present = dir.filePath(QStringLiteral("datasheet.pdf"));
        QFile file(present);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(ShellOpenFile(&parent, launcher, present));
        // A single entry: the failed attempt above added none.
        QCOMPARE(launcher.calls, QStringList{QStringLiteral("file:") + present});
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void formatXmlFailureShowsTheExceptionBox() {
        QWidget parent;
        parent.show();
        QCOMPARE(FormatXmlUtf8(&parent, QStringLiteral("<a><b/></a>")),
                 QStringLiteral("<a>\n  <b />\n</a>\n"));
        ShownBox shown;
        CloseNextBox(shown);
        // `b` is still open when `a` closes, so the parser fails: the box is shown and the result
        // is empty.
        QCOMPARE(FormatXmlUtf8(&parent, QStringLiteral("<a><b></a>")), QString());
        QCOMPARE(shown.caption, QStringLiteral("Exception"));
        // The XML quoted is shown with its tags, not taken for the box's own markup.
        QCOMPARE(shown.text, QStringLiteral("Error while formatting XML: <a><b></a>"));
        QCOMPARE(shown.format, Qt::PlainText);
        QCOMPARE(shown.buttons, QStringList{QStringLiteral("OK")});
    }
};

QTEST_MAIN(TestWindowUtils)
#include "tst_window_utils.moc"
