// The popup menu's list display: its size, choosing a line, Return and Escape, and clicks outside.
#include "gui/controls/popup_menu.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

using namespace zembrix;

namespace {

void Fill(TPopupMenu& menu, int count, QStringList* triggered) {
    for (int i = 0; i < count; ++i) {
        QAction* action = menu.addAction(QStringLiteral("[10:0%1]   %2\tType %2").arg(i % 10).arg(i));
        QObject::connect(action, &QAction::triggered,
                         [triggered, i] { triggered->append(QString::number(i)); });
    }
}

// The pointer moved onto line `row` of the list and released there, as a user chooses it.
void ClickLine(QListWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// A menu in list mode of `entries` lines, 30 of them visible, that notes each line chosen.
struct ListMenu {
    QWidget owner;
    TPopupMenu menu{&owner};
    QStringList triggered;
    explicit ListMenu(int entries) {
        menu.SetDisplayMode(TPopupMenu::ListMode);
        menu.SetVisibleLines(30);
        Fill(menu, entries, &triggered);
    }
};

} // namespace

class TestPopupMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void size_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("extraWidth");
        QTest::addColumn<int>("lines");
        const int scroll = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        QTest::newRow("40 entries, 30 lines") << 40 << scroll + 16 << 30;
        QTest::newRow("10 entries") << 10 << 0 << 10;
        QTest::newRow("30 entries") << 30 << 0 << 30;
        QTest::newRow("empty") << 0 << 0 << 0;
    }
    void size() {
        QFETCH(int, entries);
        QFETCH(int, extraWidth);
        QFETCH(int, lines);
        QWidget owner;
        TPopupMenu menu(&owner);
        menu.SetDisplayMode(TPopupMenu::ListMode);
        menu.SetVisibleLines(30);
        menu.SetOwnerControl(&owner);
        QStringList triggered;
        Fill(menu, entries, &triggered);
        menu.Popup(QPoint(50, 60));
        TPopupForm* form = menu.ListWindow();
        QVERIFY(form);
        QCOMPARE(form->List()->width(), TPopupForm::ListWidth + extraWidth);
        QCOMPARE(form->List()->height(), lines * TPopupForm::LineHeight);
        QCOMPARE(form->size(),
                 QSize(TPopupForm::ListWidth + extraWidth + 4, lines * TPopupForm::LineHeight + 4));
        QCOMPARE(form->List()->count(), entries);
        QVERIFY(form->windowFlags() & Qt::Popup);
        form->close();
    }

    // A line wider than the list ends in "…" where the list ends: its last drawn columns are the
    // dots on the text's baseline, not the cut strokes of a letter.
    void longLinesEndInDots_data() {
        QTest::addColumn<QString>("caption");
        const QString wide = QStringLiteral("WMWMWMWMWM").repeated(8);
        QTest::newRow("long type") << QStringLiteral("[10:00]   1234567\t") + wide;
        QTest::newRow("long before the tab") << wide + QStringLiteral("\tDSBC-32");
        QTest::newRow("no tab") << QStringLiteral("[10:00]   ") + wide;
    }
    void longLinesEndInDots() {
        QFETCH(QString, caption);
        QWidget owner;
        TPopupMenu menu(&owner);
        menu.SetDisplayMode(TPopupMenu::ListMode);
        menu.addAction(caption);
        menu.Popup(QPoint(50, 60));
        TPopupForm* form = menu.ListWindow();
        QVERIFY(form);
        QListWidget* list = form->List();
        // Without the focus frame of a current line.
        list->selectionModel()->clearCurrentIndex();
        const QImage line = list->viewport()->grab(list->visualItemRect(list->item(0))).toImage();
        const auto ink = [&line](int x, int y) { return qGray(line.pixel(x, y)) < 128; };
        int right = -1, top = line.height(), bottom = -1;
        for (int x = 0; x < line.width(); ++x)
            for (int y = 0; y < line.height(); ++y)
                if (ink(x, y)) {
                    right = x;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QVERIFY(right > 0);
        QVERIFY2(right < line.width() - 2, qPrintable(QString::number(right)));
        const int dots = list->fontMetrics().horizontalAdvance(QStringLiteral("…")) * 2 / 3;
        for (int x = right - dots; x <= right; ++x)
            for (int y = 0; y < line.height(); ++y)
                QVERIFY2(
                    !ink(x, y) || y > (top + bottom) / 2,
                    qPrintable(
                        QStringLiteral("ink at %1,%2 (text %3 to %4)").arg(x).arg(y).arg(top).arg(bottom)));
        form->close();
    }

    void choosing() {
        ListMenu list(12);
        TPopupMenu& menu = list.menu;
        QStringList& triggered = list.triggered;

        // Return with no line selected closes and runs nothing.
        menu.Popup(QPoint(0, 0));
        QPointer<TPopupForm> form = menu.ListWindow();
        QTest::keyClick(form->List(), Qt::Key_Return);
        QTRY_VERIFY(!form);
        QVERIFY(triggered.isEmpty());

        // Moving the mouse selects the line under it; releasing the button chooses it.
        menu.Popup(QPoint(0, 0));
        form = menu.ListWindow();
        QWidget* viewport = form->List()->viewport();
        const QPoint line3(20, 3 * TPopupForm::LineHeight + 5);
        QTest::mouseMove(viewport, line3);
        QMouseEvent move(QEvent::MouseMove, line3, viewport->mapToGlobal(line3), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QCOMPARE(form->List()->currentRow(), 3);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, line3);
        QTRY_VERIFY(!form);
        QCOMPARE(triggered, QStringList({QStringLiteral("3")}));

        // Return on a selected line: closes, then clicks it. Escape only closes.
        menu.Popup(QPoint(0, 0));
        form = menu.ListWindow();
        form->List()->setCurrentRow(5);
        QTest::keyClick(form->List(), Qt::Key_Return);
        QTRY_VERIFY(!form);
        QCOMPARE(triggered.last(), QStringLiteral("5"));
        menu.Popup(QPoint(0, 0));
        form = menu.ListWindow();
        form->List()->setCurrentRow(1);
        QTest::keyClick(form->List(), Qt::Key_Escape);
        QTRY_VERIFY(!form);
        QCOMPARE(triggered.size(), 2);
    }

    // From the keyboard alone: the list opens with no line marked, the first Down (or Up) marks
    // the first line, and Return chooses the line marked.
    void keyboardChoosesFromTheFirstLine_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << QStringLiteral("0");
        QTest::newRow("Up") << QList<int>{Qt::Key_Up} << QStringLiteral("0");
        QTest::newRow("Down, Down") << QList<int>{Qt::Key_Down, Qt::Key_Down} << QStringLiteral("1");
        QTest::newRow("Down 3, Up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
                                    << QStringLiteral("1");
    }
    void keyboardChoosesFromTheFirstLine() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, chosen);
        ListMenu menu(6);
        menu.owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu.owner));
        menu.menu.Popup(menu.owner.mapToGlobal(QPoint(10, 10)));
        QPointer<TPopupForm> form = menu.menu.ListWindow();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        QListWidget* list = form->List();
        QTRY_VERIFY(list->hasFocus());
        for (int key : keys)
            QTest::keyClick(list, Qt::Key(key));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!form);
        QCOMPARE(menu.triggered, QStringList({chosen}));
    }

    // Clicking outside closes the list without choosing anything.
    void clickOutsideCloses() {
        QWidget owner;
        owner.resize(800, 600);
        owner.show();
        TPopupMenu menu(&owner);
        menu.SetDisplayMode(TPopupMenu::ListMode);
        QStringList triggered;
        Fill(menu, 3, &triggered);
        menu.Popup(owner.mapToGlobal(QPoint(10, 10)));
        QPointer<TPopupForm> form = menu.ListWindow();
        form->List()->setCurrentRow(1);
        QTest::mouseClick(form, Qt::LeftButton, Qt::NoModifier,
                          QPoint(form->width() + 50, form->height() + 50));
        QTRY_VERIFY(!form);
        QVERIFY(triggered.isEmpty());
    }

    // Opened near the screen's bottom or right edge (the history button of a window placed low),
    // the list moves up or left: every line lies on the screen, where it is seen and clicked.
    void listNearTheScreensEdgeShowsEveryLine_data() {
        QTest::addColumn<QPoint>("fromBottomRight"); // the popup point, counted back from there
        QTest::newRow("bottom edge") << QPoint(700, 20);
        QTest::newRow("right edge") << QPoint(100, 500);
        QTest::newRow("corner") << QPoint(5, 5);
    }
    void listNearTheScreensEdgeShowsEveryLine() {
        QFETCH(QPoint, fromBottomRight);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        ListMenu menu(20);
        menu.menu.Popup(area.bottomRight() - fromBottomRight);
        QPointer<TPopupForm> form = menu.menu.ListWindow();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QListWidget* list = form->List();
        for (int row = 0; row < list->count(); ++row) {
            const QRect line = list->visualItemRect(list->item(row));
            const QRect onScreen(list->viewport()->mapToGlobal(line.topLeft()), line.size());
            QVERIFY2(area.contains(onScreen), qPrintable(QStringLiteral("line %1 at %2,%3 beyond %4x%5")
                                                             .arg(row)
                                                             .arg(onScreen.right())
                                                             .arg(onScreen.bottom())
                                                             .arg(area.width())
                                                             .arg(area.height())));
        }
        // A line there is chosen by a click.
        ClickLine(list, list->count() - 1);
        QTRY_VERIFY(!form);
        QCOMPARE(menu.triggered, QStringList({QStringLiteral("19")}));
    }

    // The history's 40 entries on a screen lower than the 30 lines asked for (the offscreen
    // screen at a scale factor of 2): the list is no higher than the work area, wholly on it,
    // and the entries it has no room for are scrolled into view, where the last is clicked.
    void listNoHigherThanTheScreen() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        ListMenu menu(40);
        menu.menu.Popup(area.topLeft() + QPoint(10, 10));
        QPointer<TPopupForm> form = menu.menu.ListWindow();
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(area.contains(form->frameGeometry()));
        QListWidget* list = form->List();
        list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        const QRect last = list->visualItemRect(list->item(list->count() - 1));
        QVERIFY(list->viewport()->rect().contains(last));
        QVERIFY(area.contains(QRect(list->viewport()->mapToGlobal(last.topLeft()), last.size())));
        ClickLine(list, list->count() - 1);
        QTRY_VERIFY(!form);
        QCOMPARE(menu.triggered, QStringList({QStringLiteral("39")}));
    }

    void normalModeIsAMenu() {
        QWidget owner;
        TPopupMenu menu(&owner);
        QCOMPARE(menu.DisplayMode(), TPopupMenu::NormalMode);
        QCOMPARE(menu.VisibleLines(), 5);
        menu.addAction(QStringLiteral("a"));
        menu.Popup(QPoint(0, 0));
        QVERIFY(!menu.ListWindow());
        QTRY_VERIFY(menu.isVisible());
        menu.close();
    }
};

QTEST_MAIN(TestPopupMenu)
#include "tst_popup_menu.moc"
