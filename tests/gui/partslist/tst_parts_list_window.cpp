// The parts-list window driven through its own widgets inside a started main window: adding the
// shown product, moving and sorting lines, ".ZB+" files saved, dropped and damaged, and the
// working state across a restart of the main window.
#include "core/partslist/parts_list_file.h"
#include "core/partslist/parts_list_working_state.h"
#include "core/platform/stall_watch.h"
#include "core/settings/settings_store.h"
#include "gui/controls/error_report.h"
#include "gui/controls/smart_tabs.h"
#include "gui/partslist/export_form.h"
#include "gui/partslist/parts_list_autosave.h"
#include "gui/partslist/parts_list_edit_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "gui/settings/settings_dialog.h"
#include "support/file_dialog_answer.h"
#include "support/keyboard_walk.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/parts_list_lines.h"
#include "support/recording_launcher.h"
#include "support/stray_boxes.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

using namespace zembrix;
namespace PLC = zembrix::PartsListColumns;

namespace {

QStringList PartNos(const PartsListContent& list) {
    QStringList partNos;
    for (const PartsListLine& line : list.lines)
        partNos << line.Column(PLC::ColPartNo);
    return partNos;
}

// Shows a product and clicks the main window's add button.
void AddShown(test::StartedMainForm& started, const QString& partNo) {
    QVERIFY(started.form->SearchProduct(partNo, true, false));
    QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList")), Qt::LeftButton);
}

// The basket target a profile holds.
std::function<void(SettingsStore&)> StoredBasketTarget(ShopTarget target) {
    return [target](SettingsStore& store) {
        WriteSetting(store, Setting::UseOLS, target == ShopTarget::Ols);
        WriteSetting(store, Setting::UseOSP, target == ShopTarget::Osp);
        WriteSetting(store, Setting::UseCPQ, target == ShopTarget::Cpq);
    };
}

// The user "demouser", of the maker's domain (an internal user) or of another.
std::function<void(test::FakeSystemInfo&)> DemoUser(bool internal) {
    return [internal](test::FakeSystemInfo& system) {
        system.environment.insert(QStringLiteral("USERDOMAIN"),
                                  internal ? QStringLiteral("KAVLO") : QStringLiteral("OUTSIDE"));
        system.environment.insert(QStringLiteral("USERNAME"), QStringLiteral("demouser"));
    };
}

// The start `started` made, with the parts-list window shown and `lines` in its first list; null
// when the start failed.
TPartListForm* ShownWithLines(test::StartedMainForm& started, const QList<PartsListLine>& lines) {
    if (!started.Start())
        return nullptr;
    TPartListForm* window = started.form->PartListForm();
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    window->AddLines(1, lines, TAddPlacement::Append);
    return window;
}

// A started window of a profile with `stored` as its basket target, its launches recorded, the
// CPQ cart a local server that takes every transfer, and the parts-list window shown.
struct CartScene {
    test::RecordingLauncher* launcher = new test::RecordingLauncher;
    test::StartedMainForm started;
    test::TestHttpServer cart;

    CartScene(ShopTarget stored, bool internal)
        : started(
              StoredBasketTarget(stored),
              [launcher = launcher](TMainForm& form) { form.State().Launch.reset(launcher); },
              test::FixtureCatalogueFolder(), QStringLiteral("en_GB"), DemoUser(internal)) {
        cart.SetResponse(test::CannedResponse::Status(201, "Created", "{}"));
    }
    TPartListForm* Window() const { return started.form->PartListForm(); }
    bool Start() {
        if (!started.Start())
            return false;
        started.State().Installation.Services.CpqCart = cart.Url(QStringLiteral("/"));
        Window()->show();
        return QTest::qWaitForWindowExposed(Window());
    }
};

// Makes `answer`, once started, answer the basket hand-over's question about rounding with OK.
void AnswerRoundingWithOk(QTimer& answer) {
    QObject::connect(&answer, &QTimer::timeout, [&answer] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            answer.stop();
            box->button(QMessageBox::Ok)->click();
        }
    });
}

// A started main window with the parts-list window shown and product 100001 in list 1, and
// what the list was before a test changes it.
struct OneLineList {
    test::StartedMainForm started;
    TPartListForm* window = nullptr;
    QStringList before;
    QString name;

    bool Start() {
        if (!started.Start())
            return false;
        window = started.form->PartListForm();
        window->show();
        AddShown(started, QStringLiteral("100001"));
        before = PartNos(window->List(1));
        name = window->TabName(1);
        return before == QStringList{QStringLiteral("100001")};
    }
};

// The progress panel of a long run over a list, watched as the user sees it: every time the
// window serves its events while the panel shows, the count it shows then (each count kept once);
// its Cancel clicked at the `cancelAt`th time (0: never).
struct ProgressPanelWatch {
    QWidget* panel;
    QLabel* counter;
    QPushButton* cancel;
    QStringList counts;
    int served = 0;
    int cancelAt = 0;
    QTimer timer;

    explicit ProgressPanelWatch(TPartListForm* window)
        : panel(window->findChild<QWidget*>(QStringLiteral("PanelQuickAddInProgress"))),
          counter(panel->findChild<QLabel*>(QStringLiteral("QuickAddinProgressNoOfItemsProcessed"))),
          cancel(panel->findChild<QPushButton*>(QStringLiteral("ButtonCancel"))) {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (!panel->isVisible())
                return;
            ++served;
            if (counts.isEmpty() || counts.last() != counter->text())
                counts << counter->text();
            if (served == cancelAt)
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        timer.start();
    }
    void Restart(int cancelAtServe) {
        counts.clear();
        served = 0;
        cancelAt = cancelAtServe;
    }
    // Empty when the counter went up through a run of `count` lines, never back, and was seen
    // in both halves of them; else what was seen.
    QString NotGoingUpThrough(int count) const {
        int previous = -1;
        bool firstHalf = false;
        bool secondHalf = false;
        for (const QString& shownCount : counts) {
            const int done = shownCount.section(u'/', 0, 0).toInt();
            if (done < previous)
                return counts.join(u' ');
            previous = done;
            firstHalf = firstHalf || (done > 0 && done <= count / 2);
            secondHalf = secondHalf || (done > count / 2 && done < count);
        }
        return firstHalf && secondHalf ? QString() : counts.join(u' ');
    }
};

// Files as a file manager offers them: as URLs and as text.
void SetFiles(QMimeData& data, const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    data.setText(paths.join(u'\n'));
}

// A parts-list file's bytes: a line of quantity 1 for each part number.
QByteArray ListFileOf(const QStringList& partNos) {
    PartsListContent list;
    for (const QString& partNo : partNos) {
        PartsListLine line;
        line.caption = QStringLiteral("1");
        line.Column(PLC::ColPartNo) = partNo;
        list.lines << line;
    }
    return PartsListFileBytes(list);
}

// Drops `paths` on `target` and returns as the drop returns: true when it was accepted.
bool SendDrop(QWidget* target, const QStringList& paths) {
    QMimeData data;
    SetFiles(data, paths);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // As the window's event handling gets it from the platform's drag and drop, which the
    // application's notify passes on only to the target of a running drag.
    static_cast<QObject*>(target)->event(&drop);
    return drop.isAccepted();
}

// Drops `paths` on `target` and lets the window read them.
void Drop(QWidget* target, const QStringList& paths) {
    SendDrop(target, paths);
    QCoreApplication::sendPostedEvents();
}

// Drags `paths` over `target` and drops them there, through its window as the platform's drag
// and drop hands them in.
void DropThroughWindow(QWidget* target, const QStringList& paths) {
    QMimeData data;
    SetFiles(data, paths);
    QWindow* window = target->window()->windowHandle();
    QVERIFY(window);
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    QCoreApplication::sendPostedEvents();
}

// Runs `act` while a timer answers the dialogs it opens: a file dialog gets `typed` in its
// name field and is accepted; a question (Qt's "replace?") is answered No and counted.
int WithFileDialog(const QString& folder, const QString& typed, const std::function<void()>& act) {
    int questions = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            ++questions;
            if (QAbstractButton* no = box->button(QMessageBox::No))
                no->click();
            else
                box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (questions > 0) { // answered No: the dialog stays open and is left
                dialog->reject();
                return;
            }
            dialog->setDirectory(folder);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(typed);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    answer.start(20);
    act();
    return questions;
}

// Renames list `n` as a user does: the menu of its tab, "Rename >name<", the new name typed.
void RenameThroughTab(TPartListForm* window, int n, const QString& name) {
    auto* tabs = window->findChild<TrkSmartTabs*>(QStringLiteral("SmartTabs"));
    int x = 0;
    while (x < tabs->width() && tabs->Model().TabAtPos(x, tabs->height() / 2) != n - 1)
        ++x;
    QVERIFY(x < tabs->width());
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&name] {
        if (auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            dialog->setTextValue(name);
            dialog->accept();
        }
    });
    answer.start(20);
    QVERIFY(test::ClickPathOfOpenedMenu(test::RightClick(tabs, QPoint(x + 10, tabs->height() / 2)),
                                        {QStringLiteral("Rename >%1<").arg(window->TabName(n))}));
    QTRY_COMPARE(window->TabName(n), name);
}

} // namespace

class TestPartsListWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private Q_SLOTS:
    // A system colour paints as the palette gives it: "clBtnFace" as the button face.
    void systemColoursThroughThePalette() {
        QCOMPARE(PartsListLineColour(0xFF00000Fu), QApplication::palette().color(QPalette::Button));
        QCOMPARE(PartsListLineColour(0x00F3EBFFu), QColor(0xFF, 0xEB, 0xF3));
    }

    // A line paints in its colour, column "#" always grey; the auto-fit fits every column but
    // "#"; the main window's zoom gives all ten lists the product tree's font size.
    void paintingAutoFitAndZoom() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100001"));
        window->show();
        TListView* view = window->ListView(1);
        const QAbstractItemModel* model = view->model();
        const QColor lineColour = PartsListLineColour(window->List(1).lines[0].onlineLinks.Colour);
        QCOMPARE(model->index(0, PLC::ColDesignation).data(Qt::BackgroundRole).value<QColor>(), lineColour);
        QCOMPARE(model->index(0, PLC::ColLineNo).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(0xF3, 0xF3, 0xF3));

        const int narrow = view->header()->minimumSectionSize();
        for (int c = 0; c < PartsListColumnCount; ++c)
            view->setColumnWidth(c, narrow);
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("ButtonAutoFit")), Qt::LeftButton);
        for (int c : {PLC::ColQuantity, PLC::ColType, PLC::ColDesignation})
            QVERIFY2(view->columnWidth(c) > narrow, qPrintable(QString::number(c)));
        QCOMPARE(view->columnWidth(PLC::ColLineNo), narrow);

        auto* zoom = started.Find<QSlider>(QStringLiteral("TrackBarZoom"));
        zoom->setValue(zoom->value() == zoom->maximum() ? zoom->value() - 1 : zoom->value() + 1);
        for (int n = 1; n <= PartsListCount; ++n)
            QCOMPARE(window->ListView(n)->font().pointSize(), qMax(1, zoom->value() - 1));
    }

    // A remark of pasted text (many lines, more than any column shows) is drawn on one line:
    // its row is as high as a row without one, its cell shows the start, and the line keeps
    // the whole remark.
    void longRemarkDrawnOnOneLine() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100001"));
        PartsListLine line = window->List(1).lines[0];
        QString remark;
        for (int i = 0; remark.size() < 20000; ++i)
            remark += QStringLiteral("note %1\r\n").arg(i);
        line.Column(PLC::ColRemarks) = remark;
        window->AddLines(2, {line}, TAddPlacement::Append);
        window->show();
        const QModelIndex plain = window->ListView(1)->model()->index(0, PLC::ColRemarks);
        const int plainHeight = window->ListView(1)->visualRect(plain).height();
        window->SelectList(2);
        const QModelIndex noted = window->ListView(2)->model()->index(0, PLC::ColRemarks);
        QVERIFY(plainHeight > 0);
        QCOMPARE(window->ListView(2)->visualRect(noted).height(), plainHeight);
        const QString shown = noted.data().toString();
        QVERIFY2(shown.startsWith(QStringLiteral("note 0 note 1 note 2")), qPrintable(shown.left(40)));
        QVERIFY(shown.size() <= 1001);
        QCOMPARE(window->List(2).lines[0].Column(PLC::ColRemarks), remark);
    }

    // The note at the close about a list too long for a quick start quotes the list's name as it
    // was typed: a name that looks like markup is not taken for it.
    void longListNoteQuotesTheNameAsTyped() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        AddShown(started, QStringLiteral("100001"));
        const PartsListLine line = window->List(1).lines[0];
        window->AddLines(1, QList<PartsListLine>(PartsListLinesWithoutNote, line), TAddPlacement::Append);
        const QString name = QStringLiteral("<b>Pumps</b>");
        RenameThroughTab(window, 1, name);
        // A box the close shows on its own is read and closed.
        QStringList boxes;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&boxes] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        closer.start(20);
        started.form->close();
        const QString note = QStringLiteral("Parts list \"%1\" contains %2 items.")
                                 .arg(name)
                                 .arg(PartsListLinesWithoutNote + 1);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u'|')));
        QCOMPARE(started.errors.size(), 1);
        QVERIFY2(started.errors.first().startsWith(note), qPrintable(started.errors.first()));
    }

    // A column caption wider than its column ends in "…" instead of being cut at the column's
    // edge: at each width below the caption's own, the column draws something else than the
    // beginning of the whole caption.
    void captionsElidedToTheirColumns() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        window->resize(1500, 300);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QHeaderView* header = window->ListView(1)->header();
        const QString caption =
            window->ListView(1)->model()->headerData(PLC::ColStroke, Qt::Horizontal).toString();
        const int whole = header->fontMetrics().horizontalAdvance(caption);
        QVERIFY2(whole > 40, qPrintable(caption));
        // The column's first `shown` pixels as drawn at `width`.
        const auto drawn = [header](int width, int shown) {
            header->resizeSection(PLC::ColStroke, width);
            const int left = header->sectionViewportPosition(PLC::ColStroke);
            return left >= 0 && left + width <= header->width()
                       ? header->grab(QRect(left, 0, shown, header->height())).toImage()
                       : QImage();
        };
        QVERIFY(!drawn(whole + 30, whole).isNull());
        for (int width = whole / 2; width < whole; width += 3)
            QVERIFY2(drawn(width, width - 6) != drawn(whole + 30, width - 6),
                     qPrintable(QStringLiteral("width %1 of %2").arg(width).arg(whole)));
    }

    // The first list's tab is drawn whole from its left end when the window shows with a line
    // added before, and after a restart that brings the line back: the strip draws as it does
    // once scrolled to its first tab.
    void firstTabDrawnWholeWhenShown() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        AddShown(started, QStringLiteral("100001"));
        for (int start = 0; start < 2; ++start) {
            TPartListForm* window = started.form->PartListForm();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->resize(640, 300);
            auto* tabs = window->findChild<TrkSmartTabs*>(QStringLiteral("SmartTabs"));
            QTRY_COMPARE(tabs->width(), window->width());
            QCOMPARE(window->CurrentListNumber(), 1);
            const QImage shown = tabs->grab().toImage();
            // Wheel turns toward the first tab, as many as the strip could ever scroll.
            for (int turn = 0; turn < 40; ++turn) {
                const QPointF at(tabs->width() / 2.0, tabs->height() / 2.0);
                QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(tabs, &wheel);
            }
            QCOMPARE(tabs->grab().toImage(), shown);
            if (start == 0)
                QVERIFY(started.Restart());
        }
    }

    // A list renamed through its tab's menu has its new name in the settings file at once, as a
    // changed list has its lines on disk: a crash before the close keeps it.
    void renamedListKeptAtOnce() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        RenameThroughTab(window, 2, QStringLiteral("Pumps North"));
        const QString settingsFile = started.State().Settings->FilePath();
        QVERIFY(test::ReadFile(settingsFile).contains("\nPartsList2=S:Pumps North"));
    }

    // The keyboard alone: Tab reaches a list, Return on a line opens the line dialog on that
    // line as a double click does; Tab reaches the tab strip, which then draws its focus, and
    // Shift+F10 opens its menu, whose rename entry renames the active list.
    void keyboardOpensTheLineDialogAndRenamesAList() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        for (const char* partNo : {"100001", "300006"})
            AddShown(started, QString::fromLatin1(partNo));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const auto tabTo = [window](const QString& name) {
            for (int i = 0; i < 100 && test::FocusName() != name; ++i)
                QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
            return test::FocusName() == name;
        };

        QVERIFY(tabTo(QStringLiteral("ListView1")));
        QTest::keyClick(window->windowHandle(), Qt::Key_Home);
        QTest::keyClick(window->windowHandle(), Qt::Key_Down);
        QString opened;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (QApplication::activeModalWidget() == window->EditForm()) {
                opened = window->EditForm()->windowTitle();
                QTest::keyClick(window->EditForm()->windowHandle(), Qt::Key_Escape);
            }
        });
        answer.start(20);
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(opened.startsWith(QStringLiteral("#2# 300006 ")));
        QTRY_VERIFY(!window->EditForm()->isVisible());

        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* tabs = window->findChild<TrkSmartTabs*>(QStringLiteral("SmartTabs"));
        const QImage unfocused = tabs->grab().toImage();
        QVERIFY(tabTo(QStringLiteral("SmartTabs")));
        QTRY_VERIFY(tabs->grab().toImage() != unfocused);
        QObject::disconnect(&answer, nullptr, nullptr, nullptr);
        QString name;
        QObject::connect(&answer, &QTimer::timeout, [&name] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            QTest::keyClick(dialog->windowHandle(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dialog->focusWidget(), name);
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        });
        // Shift+F10 opens the strip's menu below the active tab, as the menu key does on a
        // desktop that has one; twice, the second time on the name the first gave.
        for (const QString& given : {QStringLiteral("Valves"), QStringLiteral("Valves North")}) {
            name = given;
            QRect at;
            QVERIFY(test::ChooseByKeys(
                [window] { QTest::keyClick(window->windowHandle(), Qt::Key_F10, Qt::ShiftModifier); }, 1,
                &at));
            QTRY_COMPARE(window->TabName(1), name);
            QVERIFY(at.top() >= tabs->mapToGlobal(QPoint(0, tabs->height())).y() - 2);
            // The strip keeps the focus once its window is active again.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTRY_COMPARE(test::FocusName(), QStringLiteral("SmartTabs"));
        }
    }

    // A copy started without saving beside the one that owns the settings (the user's choice
    // while the other did not answer) writes none of them: a list renamed, a line added and the
    // close leave the settings file as it was, and no list gets a file of its own there. The
    // close says that the lists' changes would be lost and, answered so, saves them as files in
    // the folder the user picks; a copy whose lists did not change closes without asking.
    void copyWithoutSavingLeavesTheSettingsAsTheyWere_data() {
        QTest::addColumn<bool>("changed");
        QTest::newRow("lists changed") << true;
        QTest::newRow("lists unchanged") << false;
    }
    void copyWithoutSavingLeavesTheSettingsAsTheyWere() {
        QFETCH(bool, changed);
        test::StartedMainForm started({}, [](TMainForm& form) { form.SetWorkingStateReadOnly(); });
        QVERIFY(started.Start());
        const QString settingsFile = started.State().Settings->FilePath();
        const QByteArray before = test::ReadFile(settingsFile);
        QVERIFY(!before.isEmpty());
        TPartListForm* window = started.form->PartListForm();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (changed) {
            RenameThroughTab(window, 2, QStringLiteral("Pumps North"));
            AddShown(started, QStringLiteral("100001"));
            // Longer than a changed list waits before its own file is written.
            QTest::qWait(TPartsListAutosave::DelayMs + 500);
        }
        const QString folder = dir_.filePath(QStringLiteral("kept elsewhere"));
        QVERIFY(QDir().mkpath(folder));
        if (changed) {
            // A list saved as a file by the user is saved without a word about the settings.
            const test::FileDialogAnswer named(QDir(folder).filePath(QStringLiteral("saved by hand.ZB+")),
                                               QStringLiteral("&Save"));
            window->findChild<QToolButton*>(QStringLiteral("ButtonSavePL"))->click();
            QVERIFY(named.Answered());
            QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
            QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("saved by hand.ZB+"))));
        }
        QStringList offered;
        SetChoiceSink([&](const QStringList& choices) {
            offered = choices;
            return 0; // save the lists elsewhere
        });
        const auto noChoices = qScopeGuard([] { SetChoiceSink({}); });
        const test::FileDialogAnswer picked(folder, QStringLiteral("&Choose"));
        started.form->close();
        QCOMPARE(test::ReadFile(settingsFile), before);
        QVERIFY(!QFileInfo::exists(QFileInfo(settingsFile).absolutePath() + QStringLiteral("/PartsLists")));
        if (!changed) {
            QVERIFY(offered.isEmpty());
            QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
            return;
        }
        QCOMPARE(offered, (QStringList{QStringLiteral("Save the lists elsewhere..."),
                                       QStringLiteral("Close without saving")}));
        QVERIFY2(started.errors.first().contains(QStringLiteral("saves no parts lists")),
                 qPrintable(started.errors.join(u'\n')));
        QVERIFY(picked.Answered());
        // The lists saved are said, and nothing else: their column widths are not the settings'.
        QCOMPARE(started.errors.size(), 2);
        QVERIFY2(started.errors.last().startsWith(QStringLiteral("The parts lists were saved as:")),
                 qPrintable(started.errors.last()));
        QStringList saved = QDir(folder).entryList(QDir::Files);
        saved.removeAll(QStringLiteral("saved by hand.ZB+"));
        QVERIFY2(!saved.isEmpty(), qPrintable(started.errors.join(u'\n')));
        PartsListContent read;
        QCOMPARE(LoadPartsListFile(QDir(folder).filePath(saved.first()), read, 1, *started.State().Settings),
                 QString());
        QVERIFY(PartNos(read).contains(QStringLiteral("100001")));
    }

    // A close that cannot write the settings (a folder stands where the file was) offers to save
    // the lists elsewhere: the folder dialog cancelled brings the choice back instead of closing
    // without the lists; the folder picked then keeps them.
    void closeThatCannotSaveAsksUntilTheListsAreKept() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        AddShown(started, QStringLiteral("100001"));
        const QString settingsFile = started.State().Settings->FilePath();
        QVERIFY(QFile::rename(settingsFile, settingsFile + QStringLiteral(".kept")));
        QVERIFY(QDir().mkpath(settingsFile));
        const QString folder = dir_.filePath(QStringLiteral("kept after a failed save"));
        QVERIFY(QDir().mkpath(folder));
        int asked = 0;
        SetChoiceSink([&](const QStringList& choices) {
            ++asked;
            return int(choices.indexOf(asked <= 2 ? QStringLiteral("Save the lists elsewhere...")
                                                  : QStringLiteral("Close without saving")));
        });
        const auto noChoices = qScopeGuard([] { SetChoiceSink({}); });
        // The folder dialogs as the user answers them: Cancel, then a folder typed and chosen.
        int dialogs = 0;
        QPointer<QFileDialog> answered;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog == answered)
                return;
            answered = dialog;
            ++dialogs;
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(folder);
            for (QPushButton* shown : dialog->findChildren<QPushButton*>())
                if (shown->text() == (dialogs == 1 ? QStringLiteral("Cancel") : QStringLiteral("&Choose")))
                    QTest::mouseClick(shown, Qt::LeftButton);
        });
        answer.start(20);
        started.form->close();
        QCOMPARE(asked, 2);
        QCOMPARE(dialogs, 2);
        const QStringList saved = QDir(folder).entryList(QDir::Files);
        QCOMPARE(saved.size(), 1);
        PartsListContent read;
        QCOMPARE(LoadPartsListFile(QDir(folder).filePath(saved.first()), read, 1, *started.State().Settings),
                 QString());
        QCOMPARE(PartNos(read), QStringList{QStringLiteral("100001")});
    }

    // A list renamed from its tab is offered by the save dialogs under a name a file can have,
    // with the file's extension also where the name holds a dot: accepted as offered, the save
    // writes that file in the folder shown, and the list file reads back.
    void listNameSavedAsOffered_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("slash") << QStringLiteral("Pumps 1/2: \"North\"")
                               << QStringLiteral("Pumps 1_2_ _North_");
        QTest::newRow("dot") << QStringLiteral("Pumps v1.2") << QStringLiteral("Pumps v1.2");
        QTest::newRow("extension") << QStringLiteral("Pumps.ZB+") << QStringLiteral("Pumps.ZB+");
    }
    void listNameSavedAsOffered() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100001"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        RenameThroughTab(window, 1, name);
        const QString folder =
            dir_.filePath(QStringLiteral("offered/") + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        started.State().Folders.ExportPath = folder;
        // A second file offered under the first one's name would be asked about: refused, and
        // its dialog cancelled.
        bool replaceAsked = false;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&replaceAsked] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                replaceAsked = true;
                box->reject();
            } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                // The name as offered.
                QMetaObject::invokeMethod(files, replaceAsked ? "reject" : "accept", Qt::QueuedConnection);
            }
        });
        answer.start(20);
        for (const char* button : {"ButtonSavePL", "ButtonSaveKavloFormat"})
            window->findChild<QToolButton*>(QLatin1String(button))->click();
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
        QVERIFY(!replaceAsked);
        const QString listFile = file.endsWith(QStringLiteral(".ZB+")) ? file : file + QStringLiteral(".ZB+");
        QStringList expected{file + QStringLiteral(".csv"), listFile};
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
        PartsListContent read;
        QCOMPARE(LoadPartsListFile(QDir(folder).filePath(listFile), read, 1, *started.State().Settings),
                 QString());
        QCOMPARE(PartNos(read), QStringList{QStringLiteral("100001")});
    }

    // The window made as narrow as it goes: every button of its bottom row is drawn whole inside
    // it or listed under the row's "»", and the configuration check runs from there.
    void bottomButtonsReachableWhenNarrow() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        PartsListLine noted;
        noted.caption = QStringLiteral("1");
        noted.Column(PLC::ColPartNo) = QStringLiteral("100001");
        noted.Column(PLC::ColRemarks) = QStringLiteral("old remark");
        window->AddLines(1, {noted}, TAddPlacement::Append);
        window->show();
        QVERIFY(window->isWindow());
        window->resize(1, 300);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::qWait(50);
        const QRect inside = window->rect();
        for (const char* name : {"ButtonLoadPL", "ButtonSavePL", "ButtonSaveKavloFormat", "ButtonICCheck",
                                 "ButtonPLAlignment"}) {
            auto* button = window->findChild<QToolButton*>(QString::fromLatin1(name));
            QVERIFY2(button, name);
            if (button->isVisible()) {
                const QRect drawn(button->mapTo(window, QPoint(0, 0)), button->size());
                QVERIFY2(inside.contains(drawn), name);
                QVERIFY2(button->width() >= button->sizeHint().width(), name);
            } else {
                QToolButton* overflow = test::OverflowButtonHolding(button);
                QVERIFY2(overflow, name);
                QVERIFY2(inside.contains(QRect(overflow->mapTo(window, QPoint(0, 0)), overflow->size())),
                         name);
                QVERIFY2(
                    test::ShownItemsOfOpenedMenu(test::ArrowClick(overflow)).contains(QLatin1String(name)),
                    name);
            }
        }
        QVERIFY(test::ClickToolButton(window->findChild<QToolButton*>(QStringLiteral("ButtonICCheck"))));
        QVERIFY(window->List(1).lines[0].Column(PLC::ColRemarks).isEmpty());
    }

    // The shown product becomes a line with the quantity of its field and its type as ident
    // code 1; the tab and the main window's button show name and count.
    void addShownProduct() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100001"));
        AddShown(started, QStringLiteral("300006"));
        const PartsListContent& list = window->List(1);
        QCOMPARE(PartNos(list), (QStringList{QStringLiteral("100001"), QStringLiteral("300006")}));
        const PartsListLine& first = list.lines[0];
        QCOMPARE(first.Column(PLC::ColID1), first.Column(PLC::ColType));
        QCOMPARE(first.Column(PLC::ColLineNo), QStringLiteral("1"));
        QVERIFY(first.Column(PLC::ColDelTime).isEmpty()); // no date was asked
        QCOMPARE(started.Find<QToolButton>(QStringLiteral("ShowPartslist"))->text(),
                 window->TabName(1) + QStringLiteral("[2]"));
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("Parts list - ") + window->TabName(1) + QStringLiteral("[2]"));

        // Copied to list 3, the lines keep every column and record when the sources go.
        const PartsListContent copied = list;
        window->ListView(1)->SetSelectedFlags({true, true});
        // The list's menu, in the window the main window's parts-list button shows.
        QVERIFY(started.ShowPartsList());
        QVERIFY(test::ChooseFromContextMenu(
            window->ListView(1), QStringList{QStringLiteral("CopyToList"), QStringLiteral("CopyToList3")}));
        window->DelAllPLClick(1);
        QCOMPARE(window->List(3).lines, copied.lines);
        QCOMPARE(window->CaptionTexts().TabTexts[2], window->TabName(3) + QStringLiteral("[2]"));
        QVERIFY(started.errors.isEmpty());
    }

    // A new or replaced line takes the shipping date asked for the shown product and nothing
    // else: not the button's label before a query, not the date of a product shown before.
    void deliveryDateOnlyOfTheShownProduct() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        test::TestHttpServer server;
        ProgramState& state = started.State();
        state.Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
        state.Language.Fields.DefaultCustomerNo = QStringLiteral("999");
        state.Language.Fields.SalesOrgCode = QStringLiteral("0900");
        const auto answerDate = [&server](const char* date) {
            QByteArray body =
                R"({"ITEMS":[{"MATERIAL":"1","IDENTCODE1":"","IDENTCODE2":"","XLENGTH":"","REQ_QTY":1,)"
                R"("SAP_DLV_DATE":"WHEN","SAP_DLV_PLANT":"","SAP_MESSAGE":"","SAP_RETCODE":0}],"SAP_RETURN_MESSAGES":[]})";
            server.QueueResponse(test::CannedResponse::Ok(body.replace("WHEN", date)));
        };
        auto* button = started.Find<QPushButton>(QStringLiteral("BtnDeliveryDate"));
        TPartListForm* window = started.form->PartListForm();

        QVERIFY(started.form->SearchProduct(QStringLiteral("100001"), true, false));
        answerDate("2031-03-07");
        button->click();
        const QString date = button->text();
        QVERIFY2(date.contains(u"31"), qPrintable(date));
        QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList")), Qt::LeftButton);
        AddShown(started, QStringLiteral("300006")); // shown after the query: no date
        AddShown(started, QStringLiteral("500008"));
        QCOMPARE(window->List(1).lines[0].Column(PLC::ColDelTime), date);
        QVERIFY(window->List(1).lines[1].Column(PLC::ColDelTime).isEmpty());

        // The replace of line 2 by the shown product with its date.
        window->ListView(1)->SelectOnly(1);
        QVERIFY(started.form->SearchProduct(QStringLiteral("500008"), true, false));
        answerDate("2032-04-08");
        button->click();
        const QString second = button->text();
        QVERIFY(second != date);
        started.Find<QToolButton>(QStringLiteral("BtnExchangeInPartslist"))->click();
        QCOMPARE(window->List(1).lines[1].Column(PLC::ColPartNo), QStringLiteral("500008"));
        QCOMPARE(window->List(1).lines[1].Column(PLC::ColDelTime), second);
        QCOMPARE(server.RequestCount(), 2);
        QVERIFY(started.errors.isEmpty());
    }

    // Selecting a line shows its product in the main window: a line without ident code 2 by its
    // ident code 1 (not its part number); a line whose ident code 1 is an order id shows that on
    // the portal button and searches the line's part number.
    void selectingALineShowsItsProduct() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        QStringList orderIdButton;
        auto& showOrderId = started.form->Hooks().Search.ShowOrderIdButton;
        showOrderId = [&orderIdButton, shown = showOrderId](const QString& orderId) {
            orderIdButton << orderId;
            if (shown)
                shown(orderId);
        };
        TPartListForm* window = started.form->PartListForm();
        for (const char* partNo : {"100001", "300006", "500008"})
            AddShown(started, QString::fromLatin1(partNo));
        window->show();
        auto& lines = const_cast<PartsListContent&>(window->List(1)).lines;
        lines[0].Column(PLC::ColID1) = lines[1].Column(PLC::ColType);
        lines[0].Column(PLC::ColID2).clear();
        lines[2].Column(PLC::ColID1) = QStringLiteral("C9081-5");
        lines[2].Column(PLC::ColID2).clear();
        TListView* view = window->ListView(1);
        view->SelectOnly(0);
        QCOMPARE(started.Focused(), QStringLiteral("300006"));
        QVERIFY(orderIdButton.isEmpty());
        view->SelectOnly(2);
        QCOMPARE(started.Focused(), QStringLiteral("500008"));
        QCOMPARE(orderIdButton, QStringList{QStringLiteral("C9081-5")});
        QVERIFY(started.errors.isEmpty());
    }

    // Moving a line to the top keeps the main window on its product; the sort asks first and
    // sorts numbers before texts.
    void moveAndSort() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        for (const char* partNo : {"300006", "100001", "500008"})
            AddShown(started, QString::fromLatin1(partNo));
        TListView* view = window->ListView(1);
        window->show();
        view->SelectOnly(2);
        const QString shownBefore = started.Focused();
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("SortFirst")), Qt::LeftButton);
        QCOMPARE(PartNos(window->List(1)),
                 (QStringList{QStringLiteral("500008"), QStringLiteral("300006"), QStringLiteral("100001")}));
        QCOMPARE(view->FirstSelected(), 0);
        QCOMPARE(started.Focused(), shownBefore);

        // A click on the column's caption asks in the program's own question box, which goes to
        // the report with the column named as it is; "No" leaves the order, "Yes" sorts.
        QHeaderView* header = view->header();
        const QString caption = view->model()->headerData(PLC::ColPartNo, Qt::Horizontal).toString();
        const auto clickCaption = [&] {
            const QPoint middle(header->sectionViewportPosition(PLC::ColPartNo) +
                                    header->sectionSize(PLC::ColPartNo) / 2,
                                header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
        };
        test::StrayBoxes boxes(QMessageBox::No);
        QList<int> answers{1, 0, 0}; // No, Yes, Yes
        QStringList offered;
        SetChoiceSink([&](const QStringList& choices) {
            offered = choices;
            return answers.takeFirst();
        });
        clickCaption();
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(started.errors, QStringList{QStringLiteral("Really sort by >") + caption +
                                             QStringLiteral("<\r\n\r\nNote: there is no undo possible")});
        QCOMPARE(offered, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
        QCOMPARE(PartNos(window->List(1)).first(), QStringLiteral("500008"));
        clickCaption();
        QCOMPARE(PartNos(window->List(1)),
                 (QStringList{QStringLiteral("100001"), QStringLiteral("300006"), QStringLiteral("500008")}));
        clickCaption();
        SetChoiceSink({});
        QCOMPARE(PartNos(window->List(1)).first(), QStringLiteral("500008"));
        QCOMPARE(started.errors.size(), 3);
        started.errors.clear();
    }

    // The consolidate button asks in the program's own box, which goes to the report with the
    // button's hint as the question and offers OK, Cancel and the tick box: Cancel leaves the
    // list, OK merges the lines of the same product, adding their quantities.
    void consolidateAsksThroughTheReport() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        for (const char* partNo : {"100001", "300006", "100001"})
            AddShown(started, QString::fromLatin1(partNo));
        window->show();
        auto* consolidate = window->findChild<QToolButton*>(QStringLiteral("BtnConsolidate"));
        test::StrayBoxes boxes(QMessageBox::Cancel);
        QList<int> answers{1, 0}; // Cancel, OK
        QStringList offered;
        SetChoiceSink([&](const QStringList& choices) {
            offered = choices;
            return answers.takeFirst();
        });
        const QStringList before = PartNos(window->List(1));
        const QString sum = QString::number(window->List(1).lines[0].Column(PLC::ColQuantity).toInt() +
                                            window->List(1).lines[2].Column(PLC::ColQuantity).toInt());
        QTest::mouseClick(consolidate, Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(started.errors, QStringList{QStringLiteral("Consolidate same items?")});
        QCOMPARE(offered, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel"),
                                       QStringLiteral("Only items with packaging units > 1")}));
        QCOMPARE(PartNos(window->List(1)), before);
        QTest::mouseClick(consolidate, Qt::LeftButton);
        SetChoiceSink({});
        QCOMPARE(PartNos(window->List(1)), (QStringList{QStringLiteral("100001"), QStringLiteral("300006")}));
        QCOMPARE(window->List(1).lines[0].Column(PLC::ColQuantity), sum);
        QCOMPARE(started.errors.size(), 2);
        started.errors.clear();
    }

    // Held down, the down and up buttons move at the press and at every tick of the 350 ms timer
    // until the release: one click moves once. Del in a list deletes the selected line once.
    void repeatedMovesAndListKeys() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        for (const char* partNo : {"100001", "300006", "500008"})
            AddShown(started, QString::fromLatin1(partNo));
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        TListView* view = window->ListView(1);
        view->SelectOnly(0);
        auto* down = window->findChild<QToolButton*>(QStringLiteral("BtnSortDown"));
        auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        QTest::mousePress(down, Qt::LeftButton);
        QCOMPARE(PartNos(window->List(1)),
                 (QStringList{QStringLiteral("300006"), QStringLiteral("100001"), QStringLiteral("500008")}));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 350);
        QMetaObject::invokeMethod(timer, "timeout");
        QTRY_COMPARE(PartNos(window->List(1)).last(), QStringLiteral("100001"));
        QTest::mouseRelease(down, Qt::LeftButton);
        QVERIFY(!timer->isActive());
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("BtnSortUp")), Qt::LeftButton);
        QCOMPARE(PartNos(window->List(1)),
                 (QStringList{QStringLiteral("300006"), QStringLiteral("100001"), QStringLiteral("500008")}));
        QCOMPARE(view->FirstSelected(), 1);

        // The context menu counts the selected lines in its captions.
        view->SetSelectedFlags({true, true, false});
        const QModelIndex selectedLine = view->model()->index(0, 0);
        const QMap<QString, QString> shown = test::ShownItemsOfOpenedMenu(
            test::RightClick(view, view->viewport()->mapTo(view, view->visualRect(selectedLine).center())));
        QCOMPARE(shown.value(QStringLiteral("PartsListCut")), QStringLiteral("Delete selected items [2]"));
        QCOMPARE(shown.value(QStringLiteral("CopyToList")),
                 QStringLiteral("Current selection.. [2] > Copy.."));

        view->SelectOnly(1);
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(PartNos(window->List(1)), (QStringList{QStringLiteral("300006"), QStringLiteral("500008")}));
    }

    // Three hundred parts-list files dropped on the main window are read into the current list
    // one after the other while the window serves its events (a stall of a second is one the
    // sanitized build does not reach with the files read apart): the last one stays. Cancel in
    // the progress panel stops before the next file: an earlier file stays, whole.
    void manyDroppedFilesReadWhileTheWindowServes_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("all read") << false;
        QTest::newRow("cancelled") << true;
    }
    void manyDroppedFilesReadWhileTheWindowServes() {
        QFETCH(bool, cancel);
        test::StartedMainForm started;
        QVERIFY(started.Start());
        QVERIFY(started.ShowPartsList());
        TPartListForm* window = started.form->PartListForm();
        const QStringList partNos{QStringLiteral("100001"), QStringLiteral("300006"),
                                  QStringLiteral("500008")};
        const QString folder = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        QStringList files;
        for (int i = 0; i < 300; ++i) {
            files << folder + QStringLiteral("/List%1.ZB+").arg(i, 3, 10, QLatin1Char('0'));
            // Each file its own lines: its part number, then the next one's.
            QVERIFY(test::WriteFile(files.last(), ListFileOf({partNos[i % 3], partNos[(i + 1) % 3]})));
        }
        QTimer cancelling;
        QObject::connect(&cancelling, &QTimer::timeout, [&] {
            auto* button = window->findChild<QWidget*>(QStringLiteral("PanelQuickAddInProgress"))
                               ->findChild<QPushButton*>(QStringLiteral("ButtonCancel"));
            // Cancelled once ten files have been read, at the first moment the window serves
            // after that (a busy machine reads several files between two of them).
            const QString shown = window->TabName(1);
            if (button && button->isVisible() && shown.startsWith(QStringLiteral("List")) &&
                shown.mid(4).toInt() >= 10) {
                QTest::mouseClick(button, Qt::LeftButton);
                cancelling.stop();
            }
        });
        if (cancel)
            cancelling.start(5);
        stall_watch::Start(std::chrono::milliseconds(1000));
        Drop(started.form.get(), files);
        QTest::qWait(2000); // a stall is noted once it has ended
        const QStringList reports = stall_watch::Reports();
        stall_watch::Stop();
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(QLatin1Char('\n'))));
        const QString name = window->TabName(1);
        QVERIFY(name.startsWith(QStringLiteral("List")));
        const int last = name.mid(4).toInt();
        QCOMPARE(last == 299, !cancel);
        QCOMPARE(PartNos(window->List(1)), (QStringList{partNos[last % 3], partNos[(last + 1) % 3]}));
        // The panel has gone and the list takes changes again.
        QVERIFY(!window->ListsLocked());
    }

    // A long file among many dropped ones is read while the window serves its events as it does
    // between two files: the progress panel's counter, at the first file, is seen many times
    // while that file is read, and Cancel clicked then stops the read with the list as it was.
    void longFileAmongManyDroppedServesTheWindow() {
        OneLineList shown;
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        const QString folder = dir_.filePath(QStringLiteral("long among many"));
        QVERIFY(QDir().mkpath(folder));
        QStringList longList;
        // Long enough to take a good part of a second to read in any build.
        for (int i = 0; i < 120000; ++i)
            longList << QString::number(700000 + i);
        QStringList files{folder + QStringLiteral("/A long.ZB+")};
        QVERIFY(test::WriteFile(files[0], ListFileOf(longList)));
        for (int i = 1; i < 10; ++i) {
            files << folder + QStringLiteral("/List%1.ZB+").arg(i);
            QVERIFY(test::WriteFile(files.last(), ListFileOf({QStringLiteral("300006")})));
        }
        auto* panel = window->findChild<QWidget*>(QStringLiteral("PanelQuickAddInProgress"));
        auto* counter = panel->findChild<QLabel*>(QStringLiteral("QuickAddinProgressNoOfItemsProcessed"));
        auto* cancel = panel->findChild<QPushButton*>(QStringLiteral("ButtonCancel"));
        int servedAtTheLongFile = 0;
        bool cancelling = false;
        QTimer watch;
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, [&] {
            if (!panel->isVisible() || counter->text() != QStringLiteral("1/10"))
                return;
            ++servedAtTheLongFile;
            if (cancelling && servedAtTheLongFile == 10)
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        watch.start();

        Drop(window, files);
        QVERIFY2(servedAtTheLongFile >= 10, qPrintable(QString::number(servedAtTheLongFile)));
        QCOMPARE(PartNos(window->List(1)), QStringList{QStringLiteral("300006")});
        QCOMPARE(window->TabName(1), QStringLiteral("List9"));

        const QStringList before = PartNos(window->List(1));
        servedAtTheLongFile = 0;
        cancelling = true;
        Drop(window, files);
        QCOMPARE(servedAtTheLongFile, 10);
        QCOMPARE(PartNos(window->List(1)), before);
        QCOMPARE(window->TabName(1), QStringLiteral("List9"));
        QVERIFY(panel->isHidden());
        QVERIFY(!window->ListsLocked());
        QVERIFY(shown.started.errors.isEmpty());
    }

    // A list file of no lines empties the list and leaves its columns as they stand: widths set
    // by the auto-fit do not go back to those the list had before.
    void listFileOfNoLinesKeepsTheColumns() {
        OneLineList shown;
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        QVERIFY(QTest::qWaitForWindowExposed(window));
        TListView* view = window->ListView(1);
        const auto widths = [view] {
            QList<int> shownWidths;
            for (int c = 0; c < PLC::ColLineNo; ++c)
                shownWidths << view->columnWidth(c);
            return shownWidths;
        };
        const QList<int> before = widths();
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("ButtonAutoFit")), Qt::LeftButton);
        const QList<int> fitted = widths();
        QVERIFY(fitted != before);
        const QString path = dir_.filePath(QStringLiteral("Nothing.ZB+"));
        QVERIFY(test::WriteFile(path, QByteArray(4, '\0'))); // a line count of 0
        Drop(window, {path});
        QVERIFY(window->List(1).lines.isEmpty());
        QCOMPARE(window->TabName(1), QStringLiteral("Nothing"));
        QCOMPARE(widths(), fitted);
        QVERIFY(shown.started.errors.isEmpty());
    }

    // A saved ".ZB+" reads back what it keeps; a damaged one leaves list and name and says why;
    // of two dropped files the last one stays; ".zb+" is no parts-list file.
    void filesSavedDroppedAndDamaged() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100001"));
        AddShown(started, QStringLiteral("500008"));
        const PartsListContent saved = window->List(1);
        const QString a = dir_.filePath(QStringLiteral("Pumps.ZB+"));
        const QString b = dir_.filePath(QStringLiteral("Valves.ZB+"));
        QVERIFY(window->SaveCurrentListTo(a));
        window->DelAllPLClick(1);
        AddShown(started, QStringLiteral("300006"));
        QVERIFY(window->SaveCurrentListTo(b));
        QFile::copy(a, dir_.filePath(QStringLiteral("lower.zb+")));

        Drop(window, {b, a});
        QCOMPARE(window->TabName(1), QStringLiteral("Pumps"));
        QCOMPARE(PartNos(window->List(1)), PartNos(saved));
        QCOMPARE(window->List(1).lines[1].onlineLinks, saved.lines[1].onlineLinks);
        QCOMPARE(window->TabName(1), QStringLiteral("Pumps"));
        Drop(started.form.get(), {a, b}); // onto the main window
        QCOMPARE(PartNos(window->List(1)), QStringList{QStringLiteral("300006")});
        QCOMPARE(window->TabName(1), QStringLiteral("Valves"));
        Drop(window, {dir_.filePath(QStringLiteral("lower.zb+"))});
        QCOMPARE(window->TabName(1), QStringLiteral("Valves"));
        // Onto the search field: the files are read, the field keeps its text.
        auto* editID1 = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        const QString typed = editID1->text();
        DropThroughWindow(editID1, {b, a});
        QCOMPARE(window->TabName(1), QStringLiteral("Pumps"));
        QCOMPARE(PartNos(window->List(1)), PartNos(saved));
        QCOMPARE(editID1->text(), typed);
        Drop(window, {b});

        QFile file(a);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(file.size() - 30));
        file.close();
        QVERIFY(started.errors.isEmpty());
        Drop(window, {a});
        QCOMPARE(started.errors.size(), 1);
        QVERIFY(started.errors[0].contains(QStringLiteral("Stream read error")));
        QCOMPARE(PartNos(window->List(1)), QStringList{QStringLiteral("300006")});
        QCOMPARE(window->TabName(1), QStringLiteral("Valves"));
    }

    // A drop returns to the program the files were dragged from before they are read: the
    // message about a damaged file, which waits for its answer, comes once the drop has ended,
    // on either window, with the text a load gives.
    void dropEndsBeforeItsFilesAreRead() {
        OneLineList shown;
        QVERIFY(shown.Start());
        test::StartedMainForm& started = shown.started;
        TPartListForm* window = shown.window;
        const QString path = dir_.filePath(QStringLiteral("broken.ZB+"));
        QVERIFY(test::WriteFile(path, QByteArray("\x05\x00\x00\x00\x01", 5)));
        bool dropping = false;
        QStringList duringDrop;
        SetErrorSink(
            [&](QWidget*, const QString& message) { (dropping ? duringDrop : started.errors) << message; });
        for (QWidget* target : {static_cast<QWidget*>(window), static_cast<QWidget*>(started.form.get())}) {
            dropping = true;
            const bool accepted = SendDrop(target, {path});
            dropping = false;
            QVERIFY(accepted);
        }
        QCOMPARE(duringDrop, QStringList());
        QTRY_COMPARE(started.errors.size(), 2);
        for (const QString& error : std::as_const(started.errors))
            QCOMPARE(error,
                     QStringLiteral("\"%1\" is not a parts-list file or is damaged (Stream read error).")
                         .arg(QDir::toNativeSeparators(path)));
        QCOMPARE(PartNos(window->List(1)), QStringList{QStringLiteral("100001")});
    }

    // A long list file is read with the progress panel, its counter going up while the window
    // handles events; Cancel stops the read and leaves the list and its name as they were.
    void longListLoadShowsProgressAndCancels() {
        OneLineList shown;
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        const int count = 30000;
        const QString path = dir_.filePath(QStringLiteral("Long.ZB+"));
        QStringList partNos;
        for (int i = 0; i < count; ++i)
            partNos << QString::number(700000 + i);
        QVERIFY(test::WriteFile(path, ListFileOf(partNos)));
        ProgressPanelWatch watch(window);
        watch.Restart(3);

        Drop(window, {path});
        QVERIFY2(watch.served >= 3, qPrintable(watch.counts.join(u' ')));
        QVERIFY(watch.counts[0].endsWith(QStringLiteral("/30000")));
        QCOMPARE(PartNos(window->List(1)), shown.before);
        QCOMPARE(window->TabName(1), shown.name);
        QVERIFY(watch.panel->isHidden());

        watch.Restart(0);
        Drop(window, {path});
        QVERIFY2(watch.served > 10, qPrintable(watch.counts.join(u' ')));
        // The counter goes up through the run: seen in both halves of the file, never back.
        const QString notUp = watch.NotGoingUpThrough(count);
        QVERIFY2(notUp.isEmpty(), qPrintable(notUp));
        QCOMPARE(window->List(1).lines.size(), count);
        QCOMPARE(window->TabName(1), QStringLiteral("Long"));
        QVERIFY(watch.panel->isHidden());
        QVERIFY(shown.started.errors.isEmpty());
    }

    // Every line of a long list (a click on the last, Shift+Home) copied to another list from the
    // list's menu: the copy runs behind the progress panel, which names the target and counts the
    // lines while the window handles events. Its Cancel copies nothing and leaves both lists, and
    // their tabs, as they were; a copy run to its end appends every line to the target.
    void longListCopyToAnotherListCancels() {
        OneLineList shown;
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        QList<PartsListLine> lines;
        for (int i = 0; i < 120000; ++i)
            lines << test::LineOf(QString::number(700000 + i));
        window->AddLines(1, lines, TAddPlacement::Append);
        window->AddLines(2, {test::LineOf(QStringLiteral("300006"))}, TAddPlacement::Append);
        const int count = int(window->List(1).lines.size());
        QVERIFY(shown.started.ShowPartsList());
        TListView* view = window->ListView(1);
        // The list shows its last line, where the lines were added: a click there, Shift+Home.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(count - 1, PLC::ColPartNo)).center());
        QTest::keyClick(view, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(view->SelectedCount(), count);
        const QList<PartsListLine> target = window->List(2).lines;
        const QList<PartsListLine> source = window->List(1).lines;
        const auto tabs = window->CaptionTexts().TabTexts;
        ProgressPanelWatch watch(window);
        QString headerShown;
        QObject::connect(&watch.timer, &QTimer::timeout, [&] {
            if (watch.panel->isVisible())
                headerShown =
                    watch.panel->findChild<QLabel*>(QStringLiteral("QuickAddInProgessHeader"))->text();
        });
        const QStringList copyTo2{QStringLiteral("CopyToList"), QStringLiteral("CopyToList2")};

        watch.Restart(3);
        QVERIFY(test::ChooseFromContextMenu(view, copyTo2));
        QCOMPARE(watch.served, 3);
        QVERIFY2(watch.counts[0].endsWith(QStringLiteral("/120001")), qPrintable(watch.counts[0]));
        QCOMPARE(headerShown, QStringLiteral("Copy > ") + tabs[1]);
        QVERIFY(window->List(1).lines == source);
        QVERIFY(window->List(2).lines == target);
        QCOMPARE(window->CaptionTexts().TabTexts, tabs);
        QVERIFY(watch.panel->isHidden());
        QVERIFY(!window->ListsLocked());

        watch.Restart(0);
        QVERIFY(test::ChooseFromContextMenu(view, copyTo2));
        QVERIFY2(watch.served > 3, qPrintable(QString::number(watch.served)));
        QVERIFY(window->List(1).lines == source);
        QVERIFY(window->List(2).lines == target + source);
        QCOMPARE(window->CaptionTexts().TabTexts[1], window->TabName(2) + QStringLiteral("[120002]"));
        QVERIFY(watch.panel->isHidden());
        QVERIFY(!window->ListsLocked());
        QVERIFY2(shown.started.errors.isEmpty(), qPrintable(shown.started.errors.join(u'\n')));
    }

    // A long list put in order by a click on a column header: on a worker behind the progress
    // panel, whose Cancel keeps the order as it was (and the next click sorts as the first would
    // have); run to its end, the lines stand in order with the selected line still selected.
    void longListSortCancels() {
        OneLineList shown;
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        QList<PartsListLine> lines;
        for (int i = 0; i < 120000; ++i)
            lines << test::LineOf(QString::number(820000 - i));
        window->AddLines(1, lines, TAddPlacement::Append);
        QVERIFY(shown.started.ShowPartsList());
        TListView* view = window->ListView(1);
        const int count = int(window->List(1).lines.size());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(count - 1, PLC::ColPartNo)).center());
        const PartsListLine chosen = window->List(1).lines[count - 1];
        const QList<PartsListLine> source = window->List(1).lines;
        QHeaderView* header = view->header();
        const QPoint at(header->sectionViewportPosition(PLC::ColPartNo) +
                            header->sectionSize(PLC::ColPartNo) / 2,
                        header->height() / 2);
        SetChoiceSink([](const QStringList&) { return 0; }); // "Yes" to the question before a sort
        const auto noChoices = qScopeGuard([] { SetChoiceSink({}); });
        ProgressPanelWatch watch(window);

        watch.Restart(1);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(watch.panel->isHidden());
        QVERIFY(watch.served >= 1); // the panel shown, its Cancel clicked
        QVERIFY(window->List(1).lines == source);
        QVERIFY(!window->ListsLocked());

        watch.Restart(0);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(watch.panel->isHidden());
        QVERIFY(watch.served > 0);
        const QList<PartsListLine>& sorted = window->List(1).lines;
        QCOMPARE(sorted.size(), count);
        for (qsizetype i = 1; i < sorted.size(); ++i)
            if (sorted[i - 1].Column(PLC::ColPartNo).toInt() > sorted[i].Column(PLC::ColPartNo).toInt())
                QFAIL(qPrintable(QStringLiteral("out of order at line %1").arg(i + 1)));
        QCOMPARE(view->SelectedCount(), 1);
        QCOMPARE(sorted[view->FirstSelected()], chosen);
        QVERIFY(!window->ListsLocked());
    }

    // The SAP import file of a long list whose designations the file's code page lacks ("Ω"): the
    // file holds every line with "?" in its place, read back by Python in that code page, and the
    // warning names the first lines and counts the rest, whole within what its box shows. It
    // named every line, so the box showed a run of numbers cut off before its reason.
    void sapFileOfALongLossyList() {
        test::StartedMainForm started({}, {}, test::FixtureCatalogueFolder(), QStringLiteral("en_GB"),
                                      DemoUser(true));
        QList<PartsListLine> lines;
        for (int i = 0; i < 1500; ++i) {
            PartsListLine line = test::LineOf(QString::number(700000 + i));
            line.Column(PLC::ColDesignation) = QStringLiteral("Resistor 10 \u03a9");
            lines << line;
        }
        TPartListForm* window = ShownWithLines(started, lines);
        QVERIFY(window);
        const QString folder = dir_.filePath(QStringLiteral("lossy sap"));
        QVERIFY(QDir().mkpath(folder));
        const test::SaveDialogAnswer answer(folder, QStringLiteral("Lossy.xls"));
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("SAPXLS_Export")), Qt::LeftButton);
        QTRY_COMPARE(started.errors.size(), 1);
        const QString message = started.errors.constFirst();
        QCOMPARE(message,
                 QStringLiteral("Lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and %1 more hold characters the SAP "
                                "file cannot keep; they were written as \"?\".")
                     .arg(QLocale().toString(1490)));
        QCOMPARE(BriefMessage(message), message);
        const test::ToolResult read = test::RunTool(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "import sys; rows=open(sys.argv[1],'rb').read().decode('cp1252').split('\\r\\n'); "
                 "assert rows.pop() == ''; print(len(rows), len({r.split('\\t')[5] for r in rows}), "
                 "rows[-1].split('\\t')[5])"),
             QDir(folder).filePath(QStringLiteral("Lossy.xls"))});
        QVERIFY2(read.ok, read.err.constData());
        QCOMPARE(QString::fromUtf8(read.out).trimmed(), QStringLiteral("1500 1 Resistor 10 ?"));
    }

    // A long list written as a file by the window's buttons (the list's own file, the CSV list,
    // the SAP import file), each over an older file: the file's bytes are made while the window
    // handles events, the progress panel naming the file and counting the lines; Cancel leaves
    // the old file as it was, with nothing beside it. A save run to its end writes the list's
    // lines; the list's own file keeps the width of the "#" column in the settings file.
    void longListFilesShowProgressAndCancel_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("file");
        QTest::newRow("parts list") << QStringLiteral("ButtonSavePL") << QStringLiteral("Long.ZB+");
        QTest::newRow("CSV list") << QStringLiteral("ButtonSaveKavloFormat") << QStringLiteral("Long.csv");
        QTest::newRow("SAP import file") << QStringLiteral("SAPXLS_Export") << QStringLiteral("Long.xls");
    }
    void longListFilesShowProgressAndCancel() {
        QFETCH(QString, button);
        QFETCH(QString, file);
        // An internal user, who has the SAP import file.
        test::StartedMainForm started({}, {}, test::FixtureCatalogueFolder(), QStringLiteral("en_GB"),
                                      DemoUser(true));
        QList<PartsListLine> lines;
        for (int i = 0; i < 120000; ++i)
            lines << test::LineOf(QString::number(700000 + i));
        TPartListForm* window = ShownWithLines(started, lines);
        QVERIFY(window);
        const int count = int(window->List(1).lines.size());
        QCOMPARE(count, 120000);
        window->ListView(1)->setColumnWidth(PLC::ColLineNo, 61); // as a drag of its border leaves it
        const QString folder =
            dir_.filePath(QStringLiteral("long ") + QLatin1String(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(file);
        const QByteArray old("a good old file\n");
        QVERIFY(test::WriteFile(path, old));
        const test::SaveDialogAnswer answer(folder, file);
        ProgressPanelWatch watch(window);
        watch.Restart(3);
        auto* save = window->findChild<QToolButton*>(button);
        QVERIFY(save->isVisible());
        const QString header = save->text() + QStringLiteral(": Long");
        QString headerShown;
        QObject::connect(&watch.timer, &QTimer::timeout, [&] {
            if (watch.panel->isVisible())
                headerShown =
                    watch.panel->findChild<QLabel*>(QStringLiteral("QuickAddInProgessHeader"))->text();
        });

        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(watch.served, 3);
        QVERIFY2(watch.counts[0].endsWith(QStringLiteral("/120000")), qPrintable(watch.counts[0]));
        QCOMPARE(headerShown, header);
        QCOMPARE(test::ReadFile(path), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{file});
        QVERIFY(watch.panel->isHidden());
        QVERIFY(!window->ListsLocked());

        watch.Restart(0);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY2(watch.served > 10, qPrintable(QString::number(watch.served)));
        // The counter goes up through the run: seen in both halves of the list, never back.
        const QString notUp = watch.NotGoingUpThrough(count);
        QVERIFY2(notUp.isEmpty(), qPrintable(notUp));
        const PartsListContent& list = window->List(1);
        const QByteArray written = test::ReadFile(path);
        if (file.endsWith(QStringLiteral(".ZB+"))) {
            QCOMPARE(written, PartsListFileBytes(list));
            QVERIFY(test::ReadFile(started.State().Settings->FilePath()).contains("\n1ColW20=I:61"));
        } else if (file.endsWith(QStringLiteral(".csv"))) {
            QCOMPARE(written, BuildPartsListCsv(list.lines, window->ColumnCaptions()));
        } else {
            QCOMPARE(written, BuildSapImportFile(list.lines).bytes);
        }
        QVERIFY(watch.panel->isHidden());
        QVERIFY(!window->ListsLocked());
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
    }

    // A list named with an "&" (its file's name) is drawn as named on the parts-list button and in
    // the lists' menu it drops down, the delete sub-menu included.
    void nameWithAnAmpersandDrawnAsNamed() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100001"));
        const QString path = dir_.filePath(QStringLiteral("R&D.ZB+"));
        QVERIFY(window->SaveCurrentListTo(path));
        Drop(window, {path});
        QCOMPARE(window->TabName(1), QStringLiteral("R&D"));
        auto* button = started.Find<QToolButton>(QStringLiteral("ShowPartslist"));
        QVERIFY(button->isVisible());
        QCOMPARE(test::DrawnMnemonicText(button->text()), QStringLiteral("R&D[1]"));
        QCOMPARE(test::DrawnMnemonicText(test::ShownItemsOfDropDown(button).value(QStringLiteral("PL1"))),
                 QStringLiteral("R&D[1]"));
        const QMap<QString, QString> deleteItems =
            test::ShownItemsOfOpenedMenu(test::ArrowClick(button), {QStringLiteral("DelAllPL")});
        QCOMPARE(test::DrawnMnemonicText(deleteItems.value(QStringLiteral("DelAllPL1"))),
                 QStringLiteral("R&D[1]"));
        // The Excel export's choice of lists, in the dialog its button opens.
        QString exportChoice;
        QVERIFY(started.ShowPartsList());
        QVERIFY(test::WithDialogOpened(
            window->ExportForm(),
            [&] { QVERIFY(test::ClickToolButton(started.Find<QToolButton>(QStringLiteral("ExcelRun")))); },
            [&] {
                exportChoice = test::DrawnMnemonicText(
                    window->ExportForm()->findChild<QCheckBox*>(QStringLiteral("CBPartslist1"))->text());
            }));
        QCOMPARE(exportChoice, QStringLiteral("R&D[1]"));
    }

    // Damaged list files through the Load button's file dialog and through a drop: the list and
    // its tab name stay, and the one message names the file.
    void damagedFilesLeaveTheList_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good =
            ListFileOf({QStringLiteral("770"), QStringLiteral("771"), QStringLiteral("772")});
        for (int cut : {2, 7, 30, int(good.size()) - 5})
            QTest::newRow(qPrintable(QStringLiteral("truncated at %1").arg(cut))) << good.left(cut);
        QTest::newRow("negative count") << QByteArray("\x01\x00\x00\x80 rest of the file");
        QTest::newRow("text, fourth byte in a letter") << QByteArray("Gr\xC3\xBC\xC3\x9F Gott, eine Liste");
        QByteArray random(4096, Qt::Uninitialized);
        for (int i = 0; i < random.size(); ++i)
            random[i] = char((i * 7919 + 13) * 31 % 251);
        QTest::newRow("random bytes") << random;
        QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR\x00\x00\x00\x10", 20);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("huge count") << QByteArray("\xFF\xFF\xFF\x7F\x01\x00\x00\x00" "1", 9);
    }
    void damagedFilesLeaveTheList() {
        QFETCH(QByteArray, bytes);
        OneLineList shown;
        QVERIFY(shown.Start());
        TPartListForm* window = shown.window;
        const QString path = dir_.filePath(QStringLiteral("damaged.ZB+"));
        QVERIFY(test::WriteFile(path, bytes));
        WithFileDialog(dir_.path(), QStringLiteral("damaged.ZB+"), [&] {
            window->findChild<QToolButton*>(QStringLiteral("ButtonLoadPL"))->click();
        });
        Drop(window, {path});
        QCOMPARE(shown.started.errors.size(), 2);
        for (const QString& error : std::as_const(shown.started.errors))
            QVERIFY2(error.contains(QStringLiteral("damaged.ZB+")) &&
                         error.contains(QStringLiteral("not a parts-list file or is damaged")),
                     qPrintable(error));
        QCOMPARE(PartNos(window->List(1)), shown.before);
        QCOMPARE(window->TabName(1), shown.name);
    }

    // Over a good file on a full disk, the ".ZB+", CSV and SAP saves fail with the file's name
    // and leave the old file byte for byte; a name typed without extension over an existing
    // file asks before it replaces it.
    void savesOverGoodFiles() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        window->show();
        for (int i = 0; i < 40; ++i)
            AddShown(started, QStringLiteral("100001"));
        const QString folder = dir_.filePath(QStringLiteral("saves"));
        QVERIFY(QDir().mkpath(folder));
        struct Case {
            const char* file;
            std::function<bool(const QString&)> save;
            const char* button;
        };
        const QList<Case> cases = {
            {"Good.ZB+", [window](const QString& p) { return window->SaveCurrentListTo(p); }, "ButtonSavePL"},
            {"Good.csv", [window](const QString& p) { return window->WriteCsvTo(p); }, "ButtonSaveKavloFormat"},
            {"Good.xls", [window](const QString& p) { return window->WriteSapFileTo(p); }, "SAPXLS_Export"},
        };
        const QByteArray old("a good old file\n");
        for (qsizetype k = 0; k < cases.size(); ++k) {
            const Case& c = cases[k];
            const QString path = QDir(folder).filePath(QLatin1String(c.file));
            QVERIFY(test::WriteFile(path, old));
            started.errors.clear();
            {
                test::FileSizeLimit full(64);
                QVERIFY2(!c.save(path), c.file);
            }
            QCOMPARE(started.errors.size(), 1);
            QVERIFY2(started.errors[0].contains(QLatin1String(c.file)), qPrintable(started.errors[0]));
            QCOMPARE(test::ReadFile(path), old);
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), k + 1);

            // The name typed without its extension: the replace question comes first (answered No).
            auto* button = window->findChild<QToolButton*>(QLatin1String(c.button));
            if (!button->isVisible())
                continue; // the SAP file is for internal users only
            const int asked = WithFileDialog(folder, QFileInfo(path).completeBaseName(), [button] { button->click(); });
            QVERIFY2(asked == 1, c.file);
            QCOMPARE(test::ReadFile(path), old);
        }
    }

    // An internal user (of the maker's domain) reaches the SAP import file from the window's
    // button and from the lists' context menu; the file holds a line a list line. Other users
    // see neither.
    void sapImportFileForInternalUsers() {
        for (const bool internal : {true, false}) {
            test::StartedMainForm started({}, {}, test::FixtureCatalogueFolder(), QStringLiteral("en_GB"),
                                          DemoUser(internal));
            QVERIFY(started.Start());
            QCOMPARE(started.State().IsInternalUser(), internal);
            TPartListForm* window = started.form->PartListForm();
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            AddShown(started, QStringLiteral("100001"));
            AddShown(started, QStringLiteral("100001"));
            auto* button = window->findChild<QToolButton*>(QStringLiteral("SAPXLS_Export"));
            QCOMPARE(button->isVisible(), internal);
            TListView* view = window->ListView(window->CurrentListNumber());
            const auto items =
                test::ShownItemsOfOpenedMenu(test::RightClick(view->viewport(), QPoint(20, 8)));
            QVERIFY(items.contains(QStringLiteral("PartsListExporttoExcel")));
            QCOMPARE(items.contains(QStringLiteral("PartsListExportToSap")), internal);
            // The SAP copy of the copy button's drop-down likewise.
            const auto copies =
                test::ShownItemsOfDropDown(window->findChild<QToolButton*>(QStringLiteral("Copy_Image")));
            QVERIFY(copies.contains(QStringLiteral("PartListCopyForSAP")));
            QCOMPARE(copies.contains(QStringLiteral("PartListCopyForSAPStar")), internal);
            if (!internal)
                continue;
            const QString folder = dir_.filePath(QStringLiteral("sap"));
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(WithFileDialog(folder, QStringLiteral("Order"), [button] { button->click(); }), 0);
            const QList<QByteArray> lines =
                test::ReadFile(QDir(folder).filePath(QStringLiteral("Order.xls"))).split('\n');
            QCOMPARE(lines.size(), 3); // two lines, each ended by CR LF
            QVERIFY2(lines[0].startsWith("17\t0\t10\t100001\t") && lines[0].endsWith('\r'),
                     lines[0].constData());
            QVERIFY2(lines[1].startsWith("17\t0\t20\t100001\t"), lines[1].constData());
            QCOMPARE(lines[0].count('\t'), 13);
            QVERIFY(started.errors.isEmpty());
        }
    }

    // With the CPQ cart chosen as the basket, the hand-over of a list asks about rounding under
    // a title that names the cart and the user.
    void cpqBasketTitleNamesTheCart() {
        test::StartedMainForm started(StoredBasketTarget(ShopTarget::Cpq), {}, test::FixtureCatalogueFolder(),
                                      QStringLiteral("en_GB"), DemoUser(true));
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        AddShown(started, QStringLiteral("100001"));
        QString title;
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&title] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->text();
                box->reject();
            }
        });
        answer.start(20);
        QVERIFY(test::ClickToolButton(
            window->findChild<QToolButton*>(QStringLiteral("BtnAddPartslistToOnlineBasket"))));
        QTRY_VERIFY(!title.isEmpty());
        QCOMPARE(title, QStringLiteral("Transfer 1 positions to CPQ basket of DEMOUSER"));
    }

    // The list's basket button names the target its hand-over goes to. A customer, who is offered
    // no choice, hands over to the public shop, whatever an earlier profile stored; an internal
    // user's hand-over follows the choice made in the settings dialog at once, the basket page
    // going to the shop chosen now, not to the one of the product shown before.
    void basketCaptionNamesTheTargetOfTheHandOver_data() {
        QTest::addColumn<bool>("internal");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("chosen"); // in the settings dialog, after the start
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("destination");
        QTest::newRow("customer, CPQ cart stored") << false << int(ShopTarget::Cpq) << ""
                                                   << "Add to Online Basket"
                                                   << "public shop";
        QTest::newRow("internal user, CPQ cart chosen") << true << int(ShopTarget::Ols) << "RB_CPQ"
                                                        << "Add to Online Basket (CPQ)"
                                                        << "cart";
        QTest::newRow("internal user, internal shop stored") << true << int(ShopTarget::Osp) << ""
                                                             << "Add to Online Basket (OSP)"
                                                             << "internal shop";
        QTest::newRow("internal user, public shop chosen") << true << int(ShopTarget::Osp) << "RB_OLS"
                                                           << "Add to Online Basket"
                                                           << "public shop";
    }
    void basketCaptionNamesTheTargetOfTheHandOver() {
        QFETCH(bool, internal);
        QFETCH(int, stored);
        QFETCH(QString, chosen);
        QFETCH(QString, caption);
        QFETCH(QString, destination);
        CartScene scene(ShopTarget(stored), internal);
        QVERIFY(scene.Start());
        test::StartedMainForm& started = scene.started;
        TPartListForm* window = scene.Window();
        const test::TestHttpServer& cart = scene.cart;
        const test::RecordingLauncher* launcher = scene.launcher;
        AddShown(started, QStringLiteral("100001"));
        // The choice made while the product's details show the target chosen before.
        if (!chosen.isEmpty()) {
            QTimer::singleShot(0, started.form.get(), [&started, chosen] {
                TSettings* d = started.form->Settings();
                d->findChild<QRadioButton*>(chosen)->click();
                d->close();
            });
            started.Find<QToolButton>(QStringLiteral("BtnSettings"))->click();
        }
        // A window too narrow for the button: it stands in the tool bar's overflow menu.
        window->resize(260, window->height());
        auto* basket = window->findChild<QToolButton*>(QStringLiteral("BtnAddPartslistToOnlineBasket"));
        QToolButton* overflow = nullptr;
        QTRY_VERIFY((overflow = test::OverflowButtonHolding(basket)) != nullptr);
        const QMap<QString, QString> items = test::ShownItemsOfOpenedMenu(test::ArrowClick(overflow));
        QCOMPARE(items.value(QStringLiteral("BtnAddPartslistToOnlineBasket")), caption);

        // The question about rounding (cart and internal shop), answered with OK.
        QTimer answer;
        AnswerRoundingWithOk(answer);
        answer.start(20);
        QVERIFY(test::ClickToolButton(basket));
        if (destination == QLatin1String("cart")) {
            QCOMPARE(started.errors,
                     QStringList{"1 position(s) successfully transferred to CPQ basket of DEMOUSER"});
            QCOMPARE(cart.RequestCount(), 1);
            QVERIFY(launcher->calls.isEmpty());
            return;
        }
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
        QCOMPARE(cart.RequestCount(), 0);
        QCOMPARE(launcher->calls.size(), 1);
        QFile page(QUrl(launcher->calls[0]).toLocalFile());
        QVERIFY2(page.fileName().endsWith(QStringLiteral("Export.html")) && page.open(QIODevice::ReadOnly),
                 qPrintable(launcher->calls[0]));
        const QString text = QString::fromUtf8(page.readAll());
        const QRegularExpressionMatch action =
            QRegularExpression(QStringLiteral("<form method=\"GET\" action=\"([^\"]*)\">")).match(text);
        QVERIFY(action.hasMatch());
        const QString internalShop = started.State().Services().InternalShop;
        if (destination == QLatin1String("internal shop"))
            QVERIFY2(action.captured(1).startsWith(internalShop), qPrintable(action.captured(1)));
        else
            QVERIFY2(action.captured(1).endsWith(QStringLiteral("/ols/addtobasket/wrap")) &&
                         !action.captured(1).startsWith(internalShop),
                     qPrintable(action.captured(1)));
    }

    // The cart service cuts its answer off: the list's transfer is reported as failed, with what
    // happened, and never as done.
    void cpqTransferCutOffIsReportedAsFailed() {
        test::StartedMainForm started(StoredBasketTarget(ShopTarget::Cpq), {}, test::FixtureCatalogueFolder(),
                                      QStringLiteral("en_GB"), DemoUser(true));
        QVERIFY(started.Start());
        test::TestHttpServer cart;
        cart.SetResponse(
            test::CannedResponse::CutOff("HTTP/1.1 201 Created\r\nContent-Length: 90\r\n\r\n{\"c", true));
        started.State().Installation.Services.CpqCart = cart.Url(QStringLiteral("/"));
        TPartListForm* window = started.form->PartListForm();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        AddShown(started, QStringLiteral("100001"));
        QTimer answer;
        AnswerRoundingWithOk(answer);
        answer.start(20);
        QVERIFY(test::ClickToolButton(
            window->findChild<QToolButton*>(QStringLiteral("BtnAddPartslistToOnlineBasket"))));
        QTRY_COMPARE(started.errors.size(), 1);
        QVERIFY2(started.errors[0].startsWith(QStringLiteral("Transfer to CPQ shopping cart failed:\r\n")) &&
                     started.errors[0].endsWith(QStringLiteral("\r\nUser name: DEMOUSER")),
                 qPrintable(started.errors[0]));
        QCOMPARE(cart.RequestCount(), 1);
    }

    // A list of 65,536 lines handed to the basket: the public shop's page, or the CPQ cart's
    // request, is built while the window serves, and it holds every line.
    void basketOfALongListWhileTheWindowServes_data() {
        QTest::addColumn<bool>("cpq");
        QTest::newRow("public shop's page") << false;
        QTest::newRow("CPQ cart") << true;
    }

    void basketOfALongListWhileTheWindowServes() {
        QFETCH(bool, cpq);
        const int count = 65536; // as many as QuickAdd takes
        // An internal user, whom the CPQ cart serves.
        CartScene scene(cpq ? ShopTarget::Cpq : ShopTarget::Ols, true);
        QVERIFY(scene.Start());
        test::StartedMainForm& started = scene.started;
        TPartListForm* window = scene.Window();
        const test::TestHttpServer& cart = scene.cart;
        const test::RecordingLauncher* launcher = scene.launcher;
        PartsListLine line;
        line.Column(PLC::ColQuantity) = QStringLiteral("2");
        line.Column(PLC::ColPartNo) = QStringLiteral("100001");
        line.Column(PLC::ColType) = QStringLiteral("ALPH-10-25-A");
        window->AddLines(1, QList<PartsListLine>(count, line), TAddPlacement::Append);
        // The cart's question about rounding, answered with OK.
        QTimer answer;
        AnswerRoundingWithOk(answer);
        if (cpq)
            answer.start(20);
        stall_watch::Start(std::chrono::milliseconds(1000));
        QVERIFY(test::ClickToolButton(
            window->findChild<QToolButton*>(QStringLiteral("BtnAddPartslistToOnlineBasket"))));
        QTest::qWait(1500); // a stall is noted once it has ended
        const QStringList reports = stall_watch::Reports();
        stall_watch::Stop();
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join(u'\n')));
        if (cpq) {
            QVERIFY(!answer.isActive());
            QCOMPARE(started.errors,
                     QStringList{"65536 position(s) successfully transferred to CPQ basket of DEMOUSER"});
            QCOMPARE(cart.RequestCount(), 1);
            const QJsonDocument sent = QJsonDocument::fromJson(cart.LastRequest().body);
            const QJsonArray items = sent.object().value(QStringLiteral("items")).toArray();
            QCOMPARE(items.size(), count);
            QCOMPARE(items.last().toObject().value(QStringLiteral("materialNumber")).toString(),
                     QStringLiteral("100001"));
            QVERIFY(launcher->calls.isEmpty());
            return;
        }
        QVERIFY2(started.errors.isEmpty(), qPrintable(started.errors.join(u'\n')));
        QCOMPARE(launcher->calls.size(), 1);
        QVERIFY2(launcher->calls[0].startsWith(QStringLiteral("file:")), qPrintable(launcher->calls[0]));
        const QByteArray page = test::ReadFile(launcher->calls[0].mid(5));
        QCOMPARE(int(page.count("<input name=\"m_")), count);
        QVERIFY(page.contains("<input name=\"m_65536\" value=\"100001\" type=\"hidden\">"));
        QVERIFY(page.trimmed().endsWith("</html>"));
    }

    // A save that cannot write says so; cancelling the CSV or SAP file's dialog keeps the
    // export folder; neither touches the list.
    void failedSaveAndCancelledExportsKeepTheFolder() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100001"));
        const QString folder = dir_.path();
        started.State().Folders.ExportPath = folder;
        const QString plainFile = dir_.filePath(QStringLiteral("plain"));
        QVERIFY(test::WriteFile(plainFile, "x"));
        QVERIFY(!window->SaveCurrentListTo(plainFile + QStringLiteral("/Pumps.ZB+")));
        QCOMPARE(started.errors.size(), 1);
        QCOMPARE(started.State().Folders.ExportPath, folder);

        for (const char* button : {"ButtonSaveKavloFormat", "SAPXLS_Export"}) {
            bool asked = false;
            QTimer closer;
            connect(&closer, &QTimer::timeout, [&asked] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    asked = true;
                    dialog->reject();
                }
            });
            closer.start(10);
            window->findChild<QToolButton*>(QString::fromLatin1(button))->click();
            QVERIFY2(asked, button);
            QCOMPARE(started.State().Folders.ExportPath, folder);
        }
        QCOMPARE(window->List(1).lines.size(), 1);
        QCOMPARE(started.errors.size(), 1);
    }

    // Lists, names, the current list and the window's size survive a restart; a second restart
    // changes nothing.
    void workingStateSurvivesRestart() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        window->SelectList(3);
        AddShown(started, QStringLiteral("500008"));
        AddShown(started, QStringLiteral("100001"));
        window->ListView(3)->SelectOnly(0);
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("SortLast")), Qt::LeftButton);
        const PartsListContent before = window->List(3);
        window->resize(640, 300);
        for (int start = 0; start < 2; ++start) {
            QVERIFY(started.Restart());
            window = started.form->PartListForm();
            QCOMPARE(window->CurrentListNumber(), 3);
            QCOMPARE(PartNos(window->List(3)), PartNos(before));
            QCOMPARE(window->List(3).lines[1].onlineLinks, before.lines[1].onlineLinks);
            QCOMPARE(window->size(), QSize(640, 300));
            QVERIFY(window->List(1).lines.isEmpty());
            // The first refresh after the restore shows every list's name and count.
            QCOMPARE(window->CaptionTexts().TabTexts[2], window->TabName(3) + QStringLiteral("[2]"));
            QCOMPARE(window->CaptionTexts().TabTexts[0], window->TabName(1) + QStringLiteral("[0]"));
        }
    }

    // The export dialog's choices survive restarts, also a run that never opens the dialog; the
    // next run that opens it shows them.
    void exportChoicesSurviveRestarts() {
        test::StartedMainForm started;
        QVERIFY(started.Start());
        AddShown(started, QStringLiteral("500008"));
        // Opens the workbook export with the tool button; the dialog's photo box is read, set
        // and the dialog left with Escape.
        const auto exportDialog = [&started](bool photo) {
            bool shown = false;
            QTimer::singleShot(0, [photo, &shown] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto* box = dialog->findChild<QCheckBox*>(QStringLiteral("CB_Photo_BIG"));
                shown = box->isChecked();
                if (box->isChecked() != photo)
                    box->click();
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            QTest::mouseClick(started.form->PartListForm()->findChild<QToolButton*>(QStringLiteral("ExcelRun")),
                              Qt::LeftButton);
            return shown;
        };
        const bool initial = exportDialog(false);
        exportDialog(!initial);
        QVERIFY(started.Restart());
        QVERIFY(started.Restart());
        QCOMPARE(exportDialog(initial), !initial);
    }
};

QTEST_MAIN(TestPartsListWindow)
#include "tst_parts_list_window.moc"
