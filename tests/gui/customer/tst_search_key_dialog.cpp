// The search-key dialog: what it shows for which product, and what it hands back.
#include "gui/controls/error_report.h"
#include "gui/customer/search_key_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using namespace zembrix;

namespace {

// Drives the search-key dialog through its widgets: a test takes the common values from Inputs,
// changes the few it is about, passes them to Fill and then reads the widgets by object name. Two
// of the tests also show the dialog and send it key and mouse events, then check what KeyEdit and
// FilterStates return or what reaches the error sink. The object names are therefore part of what
// is tested, and renaming a widget in the dialog needs the same change here.
template <typename W = QWidget> W* Child(const QWidget& dialog, const QString& name) {
    // The child must match both the name and the type W, so a wrong type ends in the same qFatal
    // as a wrong name.
    W* widget = dialog.findChild<W*>(name);
    // qFatal ends the whole test program, which is why callers use the result without a null
    // check.
    if (!widget)
        qFatal("no widget %s", qPrintable(name));
    return widget;
}

// The values differ from each other so that a mix-up shows: "TYPE-3" and "ID1-TYPED" tell whether
// the ident-1 edit took the type or the typed text.
TSearchKeyDialogInputs Inputs() {
    TSearchKeyDialogInputs in;
    in.PartNo = QStringLiteral("100003");
    in.TypeCaption = QStringLiteral("TYPE-3");
    in.EditID1 = QStringLiteral("ID1-TYPED");
    in.Legend = QStringLiteral("ACME no.");
    in.OkCaption = QStringLiteral("OK");
    in.Column1Caption = QStringLiteral("Type");
    in.Column2Caption = QStringLiteral("Part no.");
    in.StrokeCaption = QStringLiteral("Stroke");
    for (size_t n = 0; n < 4; ++n) {
        // The captions count from 1 as the widget names do: index 0 gives "Info 1", the caption
        // expected for EditAddInfo1.
        in.AddInfoCaptions[n] = QStringLiteral("Info %1").arg(n + 1);
        in.RowAddInfo[n] = QStringLiteral("row %1").arg(n + 1);
    }
    return in;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name with "_data" adds. QFETCH
// finds a column by its name and type, so both must agree in the two slots.
class TestSearchKeyDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // EditAddInfo n: shown column and (configurable, stroke or editable column); photo and symbol:
    // configurable or stroke; ident 2 as the search field's; the ident-1 caption by the kind.
    void visibility_data() {
        QTest::addColumn<bool>("configurable");
        QTest::addColumn<bool>("stroke");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("allowEdit");
        QTest::addColumn<bool>("id2Visible");
        QTest::addColumn<bool>("infoVisible");
        QTest::addColumn<QString>("id1Caption");
        QTest::addColumn<QString>("id1");
        QTest::newRow("plain, column not editable")
            << false << false << true << false << false << false << "Type"
            << "TYPE-3";
        QTest::newRow("plain, editable") << false << false << true << true << false << true << "Type"
                                         << "TYPE-3";
        // An editable column that is not shown stays hidden: being editable does not replace being
        // shown.
        QTest::newRow("editable, not shown") << false << false << false << true << false << false << "Type"
                                             << "TYPE-3";
        // Only the configurable row expects the typed ident "ID1-TYPED" in the edit; the others
        // expect the type.
        QTest::newRow("configurable") << true << false << true << false << true << true << "Kavlo ID1"
                                      << "ID1-TYPED";
        // The caption is joined from Column1Caption and StrokeCaption: "Type" and "Stroke" give
        // "Type +Stroke".
        QTest::newRow("stroke") << false << true << true << false << false << true << "Type +Stroke"
                                << "TYPE-3";
    }
    void visibility() {
        QFETCH(bool, configurable);
        QFETCH(bool, stroke);
        QFETCH(bool, shown);
        QFETCH(bool, allowEdit);
        QFETCH(bool, id2Visible);
        QFETCH(bool, infoVisible);
        QFETCH(QString, id1Caption);
        QFETCH(QString, id1);
        TAdd2AdditionalSearchKeyForm dialog;
        TSearchKeyDialogInputs in = Inputs();
        in.Configurable = configurable;
        in.Stroke = stroke;
        in.EditID2Visible = id2Visible;
        in.EditID2 = QStringLiteral("ID2");
        // All four columns get the same flags, so the loop below can expect one result for each of
        // them.
        in.AddInfoShown.fill(shown);
        in.AddInfoAllowEdit.fill(allowEdit);
        // Filters counts from 0 and the widgets from 1: entry 0 is Filter1. Entry 1 keeps its
        // default, which is why Filter2 is expected hidden.
        in.Filters[0] = {true, QStringLiteral("Preferred"), QStringLiteral("hint"), Qt::red, true};
        dialog.Fill(in);
        for (int n = 1; n <= 4; ++n) {
            // The dialog is never shown in this test, so isVisible would be false throughout.
            // isVisibleTo tells whether the widget would appear once the dialog is shown.
            QCOMPARE(Child(dialog, QStringLiteral("EditAddInfo%1").arg(n))->isVisibleTo(&dialog),
                     infoVisible);
            QCOMPARE(Child(dialog, QStringLiteral("LabelAddInfo%1").arg(n))->isVisibleTo(&dialog),
                     infoVisible);
        }
        QCOMPARE(Child(dialog, "EditPathToPhoto")->isVisibleTo(&dialog), configurable || stroke);
        QCOMPARE(Child(dialog, "EditPathToSymbol")->isVisibleTo(&dialog), configurable || stroke);
        QCOMPARE(Child(dialog, "EditCustID2")->isVisibleTo(&dialog), id2Visible);
        QCOMPARE(Child<QLabel>(dialog, "LabelCustID1")->text(), id1Caption);
        QCOMPARE(Child<QLineEdit>(dialog, "EditCustID1")->text(), id1);
        QCOMPARE(Child<QLineEdit>(dialog, "EditKavloPartNo")->text(), QStringLiteral("100003"));
        QCOMPARE(Child<QLabel>(dialog, "LabelKavloPartNo")->text(), QStringLiteral("Kavlo Part no."));
        QVERIFY(Child(dialog, "Filter1")->isVisibleTo(&dialog));
        QVERIFY(Child<QCheckBox>(dialog, "Filter1")->isChecked());
        QVERIFY(!Child(dialog, "Filter2")->isVisibleTo(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add ACME no."));
        // No key is selected and nothing is typed, so there is neither a key to add nor a link to
        // test.
        QVERIFY(!Child(dialog, "ButtonAdd")->isEnabled());
        QVERIFY(!Child(dialog, "ButtonTestURL")->isEnabled());
    }

    // A selected key fills the edits; typing a key enables "Add"; a click on a filter label
    // toggles its check box; the edits come back as the key line's fields.
    void selectedKeyAndEditing() {
        TAdd2AdditionalSearchKeyForm dialog;
        TAddSearchKey key;
        key.CustomerKey = QStringLiteral("K-1");
        key.DocLink = QStringLiteral("http://docs/");
        key.AddInfo = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d;e")};
        TSearchKeyDialogInputs in = Inputs();
        // The inputs hold only the address of the key, which lives through all the calls made on
        // the dialog below.
        in.SelectedKey = &key;
        in.Filters[2] = {true, QStringLiteral("Stock"), {}, Qt::blue, false};
        dialog.Fill(in);
        QCOMPARE(Child<QPushButton>(dialog, "ButtonAdd")->text(), QStringLiteral("OK"));
        QCOMPARE(Child<QLineEdit>(dialog, "EditCustPartNo")->text(), QStringLiteral("K-1"));
        QVERIFY(Child(dialog, "ButtonTestURL")->isEnabled());
        // Filling in the selected key "K-1" does not enable the button; it takes an edit by the
        // user.
        QVERIFY(!Child(dialog, "ButtonAdd")->isEnabled());
        dialog.show();
        // End puts the cursor behind the filled text and drops any selection, so the next key
        // makes "K-12" instead of replacing "K-1".
        QTest::keyClick(Child(dialog, "EditCustPartNo"), Qt::Key_End);
        QTest::keyClick(Child(dialog, "EditCustPartNo"), Qt::Key_2);
        QVERIFY(Child(dialog, "ButtonAdd")->isEnabled());
        // Filters[2] started unchecked, so one click on its label must leave Filter3 checked.
        QTest::mouseClick(Child(dialog, "LabelFilter3"), Qt::LeftButton);
        QVERIFY(Child<QCheckBox>(dialog, "Filter3")->isChecked());
        const TSearchKeyEdit edit = dialog.KeyEdit();
        QCOMPARE(edit.Key, QStringLiteral("K-12"));
        QCOMPARE(edit.Fields[0], QStringLiteral("100003"));
        QCOMPARE(edit.Fields[3], QStringLiteral("http://docs/"));
        // The fourth additional info comes back at index 9 with its semicolon: KeyEdit returns the
        // text as it stands and refuses nothing.
        QCOMPARE(edit.Fields[9], QStringLiteral("d;e"));
        QVERIFY(dialog.FilterStates()[2]);
    }

    // A field that cannot be written is named by the caption shown beside it, not by its place
    // in the key line; the dialog stays open for the mend.
    void refusalNamesTheFieldsCaption_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("caption");
        QTest::newRow("key") << "EditCustPartNo"
                             << "ACME no.";
        QTest::newRow("photo") << "EditPathToPhoto"
                               << "Photo";
        QTest::newRow("info 1") << "EditAddInfo1"
                                << "Info 1";
        QTest::newRow("info 3") << "EditAddInfo3"
                                << "Info 3";
        QTest::newRow("ident 1") << "EditCustID1"
                                 << "Type +Stroke";
    }
    void refusalNamesTheFieldsCaption() {
        QFETCH(QString, edit);
        QFETCH(QString, caption);
        QStringList errors;
        // The sink collects the messages, so the test can read what would be reported to the user.
        SetErrorSink([&errors](QWidget*, const QString& message) { errors << message; });
        // A failing QCOMPARE or QVERIFY returns from the slot at once; the guard still removes the
        // sink, which refers to the local list. It is declared after the list and so runs before
        // the list is destroyed.
        const auto noSink = qScopeGuard([] { SetErrorSink({}); });
        TAdd2AdditionalSearchKeyForm dialog;
        TSearchKeyDialogInputs in = Inputs();
        // Stroke makes the photo and, with the columns shown, the info edits visible, and it gives
        // ident 1 the caption "Type +Stroke".
        in.Stroke = true;
        in.AddInfoShown.fill(true);
        dialog.Fill(in);
        dialog.show();
        // A valid key is typed first because the button is disabled without one, and a click on it
        // would then reach no check. In the "key" row this text is cleared again and replaced by
        // "a=b".
        QTest::keyClicks(Child(dialog, "EditCustPartNo"), QStringLiteral("K-1"));
        auto* field = Child<QLineEdit>(dialog, edit);
        field->clear();
        // ";" in a field, "=" in the key.
        QTest::keyClicks(field, edit == u"EditCustPartNo" ? QStringLiteral("a=b") : QStringLiteral("a;b"));
        QTest::mouseClick(Child(dialog, "ButtonAdd"), Qt::LeftButton);
        // Exactly one report is expected, and an empty list stops here before first() is called on
        // it.
        QCOMPARE(errors.size(), 1);
        // The caption must stand in double quotes, so for the photo row the message has to contain
        // "Photo" with its quotes.
        QVERIFY2(errors.first().contains(QStringLiteral("\"%1\"").arg(caption)), qPrintable(errors.first()));
        // The search is for a part of the text, so "field 1" also rules out "field 10" and the
        // like.
        QVERIFY2(!errors.first().contains(QStringLiteral("field 1")) &&
                     !errors.first().contains(QStringLiteral("field 5")) &&
                     !errors.first().contains(QStringLiteral("field 7")) &&
                     !errors.first().contains(QStringLiteral("field 9")),
                 qPrintable(errors.first()));
        QVERIFY(dialog.isVisible());
    }
};

// Supplies the main function, which creates the application object that the widgets need and runs
// the test slots.
QTEST_MAIN(TestSearchKeyDialog)
#include "tst_search_key_dialog.moc"
