// Editing the lines of the parts-list window, driven through its own widgets inside a started
// main window. The line dialog: the column of the double click, Return to the next edit,
// stepping, the fetch that changes the line at once, a protected additional product,
// "Configure again" and the place beside the integrated lists. The cell editor: the quantity
// rule, Esc, Del while it is open. The delete-all dialog.
#include "core/settings/value_table.h"
#include "gui/partslist/delete_all_dialog.h"
#include "gui/partslist/parts_list_edit_form.h"
#include "gui/partslist/parts_list_form.h"
#include "gui/partslist/parts_list_view.h"
#include "gui/services/configurator_actions.h"
#include "support/fake_offline_configurator.h"
#include "support/main_form_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

using namespace zembrix;
using namespace zembrix::test;
namespace PLC = zembrix::PartsListColumns;

namespace {

void AddShown(StartedMainForm& started, const QString& partNo) {
    QVERIFY(started.form->SearchProduct(partNo, true, false));
    QTest::mouseClick(started.Find<QToolButton>(QStringLiteral("BtnAddToPartsList")), Qt::LeftButton);
}

// Double-clicks a cell of list 1 and runs `inside` while the dialog is open; the dialog is
// closed by its close box afterwards unless `inside` closed it.
void WithDialog(TPartListForm* window, int row, int column, const std::function<void(TPartsListEditForm*)>& inside) {
    TListView* view = window->ListView(1);
    view->SelectOnly(row);
    TPartsListEditForm* dialog = window->EditForm();
    bool ran = false;
    QTimer::singleShot(0, dialog, [&] {
        ran = true;
        inside(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    const QRect cell = view->visualRect(view->model()->index(row, column));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QVERIFY(ran);
}

// The parts-list window shown with lines of 100001, 300006 and 500008 in list 1.
TPartListForm* ShownWithThreeLines(StartedMainForm& started) {
    for (const char* partNo : {"100001", "300006", "500008"})
        AddShown(started, QString::fromLatin1(partNo));
    TPartListForm* window = started.form->PartListForm();
    window->show();
    return window;
}

// Gives the window the keyboard; false when it does not get it.
bool WithTheKeyboard(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QLineEdit* Edit(TPartsListEditForm* dialog, TPartsListEditForm::Edit edit) {
    return dialog->LineEdit(edit);
}

template <typename B = QAbstractButton> void Click(TPartsListEditForm* dialog, const char* name) {
    auto* button = dialog->findChild<B*>(QString::fromLatin1(name));
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Every article of the catalogue.
void WorldWide(SettingsStore& store) {
    WriteSetting(store, Setting::ProductRange, 2);
}

} // namespace

class TestPartsListEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The designation cell opens the dialog on the designation; Return moves to the next edit;
    // "<" on the first line and ">" on the last do nothing; ">" stores the line, steps and
    // shows the next line's product; a quantity that is no whole number above 0 is refused and
    // the dialog stays on its line.
    void openStepAndStore() {
        StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = ShownWithThreeLines(started);
        const PartsListLine first = window->List(1).lines[0];
        WithDialog(window, 0, PLC::ColDesignation, [&](TPartsListEditForm* dialog) {
            QCOMPARE(dialog->focusWidget(), Edit(dialog, TPartsListEditForm::EditDES));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("#1# 100001 ALPH-10-25-A ") +
                                                first.Column(PLC::ColDesignation));
            QVERIFY(!dialog->findChild<QToolButton*>(QStringLiteral("BtnGetDataForPartNo"))->isEnabled());
            QTest::keyClick(Edit(dialog, TPartsListEditForm::EditDES), Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->focusWidget(), Edit(dialog, TPartsListEditForm::EditID1));
            Click(dialog, "ButtonLeft"); // first line: nothing
            QCOMPARE(window->ListView(1)->FirstSelected(), 0);
            Edit(dialog, TPartsListEditForm::EditRemarks)->setText(QStringLiteral("left side"));
            // A quantity that is no whole number above 0 is refused: the dialog stays on the line.
            // The message names the numbers taken, which a number too large to keep is not.
            for (const QString& refused : {QStringLiteral("abc"), QStringLiteral("99999999999")}) {
                Edit(dialog, TPartsListEditForm::EditNo)->setText(refused);
                Click(dialog, "ButtonEditNextItem");
                QCOMPARE(window->ListView(1)->FirstSelected(), 0);
                QCOMPARE(started.errors.size(), 1);
                QVERIFY2(started.errors.first().contains(QStringLiteral("from 1 to 2147483647")),
                         qPrintable(started.errors.first()));
                started.errors.clear();
            }
            Edit(dialog, TPartsListEditForm::EditNo)->setText(QStringLiteral("12"));
            Click(dialog, "ButtonEditNextItem");
            QCOMPARE(window->ListView(1)->FirstSelected(), 1);
            QCOMPARE(started.Focused(), QStringLiteral("300006"));
            QCOMPARE(Edit(dialog, TPartsListEditForm::EditPTN)->text(), QStringLiteral("300006"));
            QCOMPARE(dialog->focusWidget(), Edit(dialog, TPartsListEditForm::EditDES));
            QVERIFY(dialog->windowTitle().startsWith(QStringLiteral("300006 DELT-20-100 ")));
            Click(dialog, "ButtonEditNextItem");
            Click(dialog, "ButtonEditNextItem"); // last line: nothing
            QCOMPARE(window->ListView(1)->FirstSelected(), 2);
        });
        const PartsListLine& stored = window->List(1).lines[0];
        QCOMPARE(stored.Column(PLC::ColRemarks), QStringLiteral("left side"));
        QCOMPARE(stored.caption, QStringLiteral("12"));
        QCOMPARE(stored.onlineLinks, first.onlineLinks);
        QVERIFY(started.errors.isEmpty());
    }

    // A fetch by type changes the line at once (closing without OK keeps it): part number, type,
    // designation, ident code 1 the type, ident code 2 and customer part number empty, quantity
    // and remark kept. Nothing found, or a protected additional product: the dialog's product
    // fields empty, the line intact.
    void fetchChangesTheLineAtOnce() {
        StartedMainForm started(WorldWide);
        QVERIFY(WriteFile(started.system.programFolder + "/AdditionalProducts.txt",
                          "[Settings]\nDescription=Own valves\n[Additional_Products]\n900001;OWN-1;Own "
                          "valve;;1;;;K-1|3,4711;\n"));
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100003"));
        window->show();
        PartsListContent& list = const_cast<PartsListContent&>(window->List(1));
        list.lines[0].Column(PLC::ColRemarks) = QStringLiteral("keep me");
        list.lines[0].Column(PLC::ColCustPartNo) = QStringLiteral("C-7");
        list.lines[0].Column(PLC::ColID2) = QStringLiteral("X2");
        list.lines[0].caption = QStringLiteral("4");
        WithDialog(window, 0, PLC::ColType, [&](TPartsListEditForm* dialog) {
            QLineEdit* type = Edit(dialog, TPartsListEditForm::EditTYP);
            type->selectAll();
            QTest::keyClicks(type, QStringLiteral("DELT-20-100"));
            Click<QToolButton>(dialog, "BtnGetDataForType");
            QCOMPARE(Edit(dialog, TPartsListEditForm::EditPTN)->text(), QStringLiteral("300006"));
            QCOMPARE(Edit(dialog, TPartsListEditForm::EditID1)->text(), QStringLiteral("DELT-20-100"));
            QVERIFY(Edit(dialog, TPartsListEditForm::EditID2)->text().isEmpty());
        });
        const PartsListLine& line = window->List(1).lines[0];
        QCOMPARE(line.Column(PLC::ColPartNo), QStringLiteral("300006"));
        QCOMPARE(line.Column(PLC::ColID1), QStringLiteral("DELT-20-100"));
        QVERIFY(line.Column(PLC::ColID2).isEmpty());
        QVERIFY(line.Column(PLC::ColCustPartNo).isEmpty());
        QVERIFY(line.Column(PLC::ColDelTime).isEmpty());
        QCOMPARE(line.Column(PLC::ColRemarks), QStringLiteral("keep me"));
        QCOMPARE(line.caption, QStringLiteral("4"));
        QCOMPARE(line.Column(PLC::ColPU), started.State().SearchIndex().PartNos().Exact(QStringLiteral("300006"))->Data.PackingUnit);

        const PartsListLine before = line;
        started.State().Customer.AdditionalProducts.ProtectedAddProducts = true;
        for (const QString& text : {QStringLiteral("NOPE-1"), QStringLiteral("900001")}) {
            WithDialog(window, 0, PLC::ColPartNo, [&](TPartsListEditForm* dialog) {
                QLineEdit* partNo = Edit(dialog, TPartsListEditForm::EditPTN);
                partNo->selectAll();
                QTest::keyClicks(partNo, text);
                Click<QToolButton>(dialog, "BtnGetDataForPartNo");
                for (auto edit : {TPartsListEditForm::EditPTN, TPartsListEditForm::EditTYP,
                                  TPartsListEditForm::EditDES, TPartsListEditForm::EditID1})
                    QVERIFY(Edit(dialog, edit)->text().isEmpty());
                QCOMPARE(Edit(dialog, TPartsListEditForm::EditRemarks)->text(), QStringLiteral("keep me"));
            });
            QCOMPARE(window->List(1).lines[0], before);
        }
    }

    // Integrated, the lists get 300 pixels and the dialog opens at their corner; "Configure
    // again" shows the configured product, which the line takes only at OK.
    void configureAgainBesideTheIntegratedLists() {
        StartedMainForm started(WorldWide);
        QVERIFY(started.Start());
        ProgramState& state = started.State();
        int askedHeight = 0;
        state.Hooks.PartsList.IntegratedRoomAtLeast = [&askedHeight](int height) {
            askedHeight = height;
            return std::optional<QRect>(QRect(100, 120, 800, height));
        };
        ShownProduct& shown = started.form->Shown();
        state.Hooks.PartsList.ConfigureAgain = [&shown] {
            shown.SetEditID1(QStringLiteral("BETA-M5-24DC-Q"));
            shown.SetEditID2(QStringLiteral("77"));
        };
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100003"));
        QVERIFY(state.Details.Controls.BtnConfigure.Visible);
        window->show();
        WithDialog(window, 0, PLC::ColID1, [&](TPartsListEditForm* dialog) {
            QCOMPARE(askedHeight, 300);
            QCOMPARE(dialog->pos(), QPoint(120, 140));
            QCOMPARE(dialog->focusWidget(), Edit(dialog, TPartsListEditForm::EditID1));
            Click<QToolButton>(dialog, "BtnConfigureAgain");
            QCOMPARE(Edit(dialog, TPartsListEditForm::EditID1)->text(), QStringLiteral("BETA-M5-24DC-Q"));
            QCOMPARE(Edit(dialog, TPartsListEditForm::EditID2)->text(), QStringLiteral("77"));
            QCOMPARE(Edit(dialog, TPartsListEditForm::EditPTN)->text(), state.Details.LabelPartNo);
            QCOMPARE(window->List(1).lines[0].Column(PLC::ColID2), QString());
            Click(dialog, "ButtonOK");
        });
        QCOMPARE(window->List(1).lines[0].Column(PLC::ColID1), QStringLiteral("BETA-M5-24DC-Q"));
        QCOMPARE(window->List(1).lines[0].Column(PLC::ColID2), QStringLiteral("77"));
    }

    // "Configure again" runs the main window's configure action (here its offline road on a
    // faked configurator): the dialog's edits take the configured codes and the product.
    void configureAgainThroughTheMainWindow() {
        FakeOfflineConfigurator* server = nullptr;
        StartedMainForm started(WorldWide, [&server](TMainForm& form) {
            auto fake = std::make_unique<FakeOfflineConfigurator>();
            fake->answer = OfflineAnswer(0, Items(QStringLiteral("100003"), QStringLiteral("CFG-NEW-7"), QStringLiteral("42")));
            server = fake.get();
            form.SetOfflineConfiguratorServer(std::move(fake));
        });
        QVERIFY(started.Start());
        auto* offline = started.Find<QToolButton>(QStringLiteral("BtnOffline"));
        offline->show();
        offline->click();
        QVERIFY(offline->isChecked());
        TPartListForm* window = started.form->PartListForm();
        AddShown(started, QStringLiteral("100003"));
        window->show();
        WithDialog(window, 0, PLC::ColID1, [&](TPartsListEditForm* dialog) {
            Click<QToolButton>(dialog, "BtnConfigureAgain");
            QCOMPARE(server->calls.value(0), QStringLiteral("Configure"));
            QCOMPARE(Edit(dialog, TPartsListEditForm::EditID1)->text(), QStringLiteral("CFG-NEW-7"));
            QCOMPARE(Edit(dialog, TPartsListEditForm::EditID2)->text(), QStringLiteral("42"));
            QCOMPARE(Edit(dialog, TPartsListEditForm::EditPTN)->text(), QStringLiteral("100003"));
            QVERIFY(window->List(1).lines[0].Column(PLC::ColID1) != u"CFG-NEW-7"); // only at OK
            Click(dialog, "ButtonOK");
        });
        QCOMPARE(window->List(1).lines[0].Column(PLC::ColID1), QStringLiteral("CFG-NEW-7"));
        QCOMPARE(window->List(1).lines[0].Column(PLC::ColID2), QStringLiteral("42"));
        QCOMPARE(started.form->Configurator()->Status(), TConfigurationStatus::Confirmed);
        QVERIFY(started.errors.isEmpty());
    }

    // A middle press opens the cell editor: a committed quantity that is no positive number
    // becomes "1"; Del while it is open empties it and deletes no line; Esc stores nothing.
    void cellEditor() {
        StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = ShownWithThreeLines(started);
        QVERIFY(WithTheKeyboard(window));
        TListView* view = window->ListView(1);
        const auto openAt = [view](int row, int column) {
            const QRect cell = view->visualRect(view->model()->index(row, column));
            QTest::mouseClick(view->viewport(), Qt::MiddleButton, Qt::NoModifier, cell.center());
            return qobject_cast<QLineEdit*>(QApplication::focusWidget());
        };
        for (const char* typed : {"-3", "0", "abc", "12"}) {
            QLineEdit* editor = openAt(0, PLC::ColQuantity);
            QVERIFY(editor && view->FEditing());
            editor->setText(QString::fromLatin1(typed));
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(!view->FEditing()); // the editor closes right after the key
            QCOMPARE(window->List(1).lines[0].caption,
                     QString::fromLatin1(typed) == u"12" ? QStringLiteral("12") : QStringLiteral("1"));
        }
        view->SelectOnly(1);
        QLineEdit* editor = openAt(1, PLC::ColRemarks);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("note"));
        QTest::keyClick(editor, Qt::Key_Delete); // the menu's Del
        QVERIFY(view->FEditing());
        QVERIFY(editor->text().isEmpty());
        QCOMPARE(window->List(1).lines.size(), 3);
        QTest::keyClicks(editor, QStringLiteral("gone"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!view->FEditing());
        QVERIFY(window->List(1).lines[1].Column(PLC::ColRemarks).isEmpty());
    }

    // Return on a focused button of the line dialog presses it, as Space does: Tab to ">" and
    // Return steps to the next line; a remark typed, Tab to "OK" and Return store it and close.
    void dialogButtonsByReturn() {
        StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = ShownWithThreeLines(started);
        WithDialog(window, 0, PLC::ColRemarks, [&](TPartsListEditForm* dialog) {
            QVERIFY(WithTheKeyboard(dialog));
            const auto tabTo = [dialog](const char* name) {
                for (int i = 0; i < 30 && dialog->focusWidget()->objectName() != QLatin1String(name); ++i)
                    QTest::keyClick(dialog->windowHandle(), Qt::Key_Tab);
                return dialog->focusWidget()->objectName() == QLatin1String(name);
            };
            QVERIFY(tabTo("ButtonEditNextItem"));
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            QCOMPARE(window->ListView(1)->FirstSelected(), 1);
            QCOMPARE(dialog->focusWidget(), Edit(dialog, TPartsListEditForm::EditRemarks));
            QTest::keyClicks(Edit(dialog, TPartsListEditForm::EditRemarks), QStringLiteral("by keys"));
            QVERIFY(tabTo("ButtonOK"));
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
            QTRY_VERIFY(!dialog->isVisible());
        });
        QCOMPARE(window->List(1).lines[1].Column(PLC::ColRemarks), QStringLiteral("by keys"));
        QVERIFY(window->List(1).lines[0].Column(PLC::ColRemarks).isEmpty());
    }

    // Without the mouse: the arrows to the second line, then Ctrl+A, or Shift+F10 and "Edit" in
    // the menu it opens there, start the cell editor on that line; typed and Return, it is stored.
    void cellEditorByKeyboard_data() {
        QTest::addColumn<bool>("menu");
        QTest::newRow("Ctrl+A") << false;
        QTest::newRow("Shift+F10, Edit") << true;
    }
    void cellEditorByKeyboard() {
        QFETCH(bool, menu);
        StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = ShownWithThreeLines(started);
        QVERIFY(WithTheKeyboard(window));
        TListView* view = window->ListView(1);
        view->setFocus();
        QWindow* keys = window->windowHandle();
        QTest::keyClick(keys, Qt::Key_Down);
        QTest::keyClick(keys, Qt::Key_Down);
        QCOMPARE(view->FirstSelected(), 1);
        if (menu) {
            QTest::keyClick(keys, Qt::Key_F10, Qt::ShiftModifier);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QWidget* popup = QApplication::activePopupWidget();
            QCOMPARE(popup->objectName(), QStringLiteral("PopupMenuPartsList"));
            // Auto-fit, then "Edit".
            QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
            QTest::keyClick(popup->windowHandle(), Qt::Key_Down);
            QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
        } else {
            QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        }
        QTRY_VERIFY(view->FEditing());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(view->currentIndex().row(), 1);
        QTest::keyClick(editor, Qt::Key_End);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!view->FEditing());
        QCOMPARE(window->List(1).lines[1].caption, QStringLiteral("7"));
        QCOMPARE(window->List(1).lines[0].caption, QStringLiteral("1"));
    }

    // A cell edit started by a middle press ends stored by Return or the focus moving away, and
    // dropped by Esc, a scroll or the wheel; after a scroll Ctrl opens nothing until the list is
    // clicked again, and then opens the cell under that click.
    void cellEditorEnds_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Return") << QStringLiteral("Return") << true;
        QTest::newRow("focus loss") << QStringLiteral("focus") << true;
        QTest::newRow("Esc") << QStringLiteral("Esc") << false;
        QTest::newRow("scroll") << QStringLiteral("scroll") << false;
        QTest::newRow("wheel") << QStringLiteral("wheel") << false;
    }
    void cellEditorEnds() {
        QFETCH(QString, ending);
        QFETCH(bool, stored);
        StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = ShownWithThreeLines(started);
        TListView* view = window->ListView(1);
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window));
        const QPoint cell = view->visualRect(view->model()->index(1, PLC::ColRemarks)).center();
        QTest::mouseClick(view->viewport(), Qt::MiddleButton, Qt::NoModifier, cell);
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
        QVERIFY(editor && view->FEditing());
        QCOMPARE(QApplication::focusWidget(), editor);
        QTest::keyClicks(editor, QStringLiteral("note"));
        if (ending == u"Return") {
            QTest::keyClick(editor, Qt::Key_Return);
        } else if (ending == u"focus") {
            window->findChild<QWidget*>(QStringLiteral("ToolBar1"))->setFocus();
        } else if (ending == u"Esc") {
            QTest::keyClick(editor, Qt::Key_Escape);
        } else if (ending == u"scroll") {
            view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        } else {
            QWheelEvent wheel(QPointF(cell), view->viewport()->mapToGlobal(QPointF(cell)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &wheel);
        }
        QTRY_VERIFY(!view->FEditing());
        QCOMPARE(window->List(1).lines[1].Column(PLC::ColRemarks), stored ? QStringLiteral("note") : QString());
        if (ending != u"scroll")
            return;
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Control, Qt::ControlModifier);
        QVERIFY(!view->FEditing());
        view->horizontalScrollBar()->setValue(0);
        const QPoint quantity = view->visualRect(view->model()->index(2, PLC::ColQuantity)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, quantity);
        QTest::keyClick(view, Qt::Key_Control, Qt::ControlModifier);
        QVERIFY(view->FEditing());
        QCOMPARE(view->currentIndex(), view->model()->index(2, PLC::ColQuantity));
    }

    // The delete-all dialog opens with the current list ticked; two ticked lists are emptied
    // (and show their first columns), the others kept, and with the reset box they are named
    // label + number again.
    void deleteAllDialog() {
        StartedMainForm started;
        QVERIFY(started.Start());
        TPartListForm* window = started.form->PartListForm();
        for (int n : {1, 3, 7}) {
            window->SelectList(n);
            AddShown(started, QStringLiteral("100001"));
        }
        window->SelectList(1);
        window->show();
        // The list was scrolled to its last columns; emptied, it shows its first ones again.
        QScrollBar* across = window->ListView(1)->horizontalScrollBar();
        QTRY_VERIFY(across->maximum() > 0);
        across->setValue(across->maximum());
        TPartsListFormDeleteAllItems* dialog = window->DeleteAllForm();
        bool ran = false;
        QTimer::singleShot(0, dialog, [&] {
            ran = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Delete all items?"));
            for (int n = 1; n <= 10; ++n)
                QCOMPARE(dialog->ListBox(n)->isChecked(), n == 1);
            QCOMPARE(dialog->ListBox(7)->text(), window->TabName(7) + QStringLiteral("[1]"));
            dialog->ListBox(7)->click();
            dialog->findChild<QCheckBox*>(QStringLiteral("CheckBoxResetSelectedNames"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        });
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("DelAll")), Qt::LeftButton);
        QVERIFY(ran);
        QVERIFY(window->List(1).lines.isEmpty());
        QVERIFY(window->List(7).lines.isEmpty());
        QCOMPARE(across->value(), 0);
        QCOMPARE(window->List(3).lines.size(), 1);
        QCOMPARE(window->TabName(1), QStringLiteral("Parts list1"));
        QCOMPARE(window->TabName(7), QStringLiteral("Parts list7"));
        QCOMPARE(window->CaptionTexts().TabTexts[6], QStringLiteral("Parts list7[0]"));

        // Cancel changes nothing.
        QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
        window->SelectList(3);
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("DelAll")), Qt::LeftButton);
        QCOMPARE(window->List(3).lines.size(), 1);
    }
};

QTEST_MAIN(TestPartsListEdit)
#include "tst_parts_list_edit.moc"
