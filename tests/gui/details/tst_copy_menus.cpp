// The copy menus of the detail panel's labels, opened by a click on the label as a user does:
// what each entry draws and what it copies.
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// A started window on the fixture catalogue with a customer's column 1 ("Customer no.") whose
// value for 100001 is `value`; 100001 is shown with the designation `designation`.
struct MenuForm {
    StartedMainForm started;

    // The callback holds its own copy of `value`, so it doesn't depend on the constructor's
    // argument staying alive. A QVERIFY that fails inside it returns from the callback only, not
    // from this constructor.
    MenuForm(const QByteArray& value, const QString& designation)
        : started({}, [value](TMainForm& form) {
              QVERIFY(WriteFile(form.State().System.ProgramFolder() +
                                    QStringLiteral("AdditionalInformation1.txt"),
                                "[Settings]\r\nAdditionalInformationDescription=Customer no.\r\n"
                                "[Additional_Information]\r\n100001=" +
                                    value + "\r\n"));
          }) {
        // Leaves `shown` false, so a test has to check `shown` before it uses the form.
        if (!started.Start())
            return;
        // The designation is put into the model's node before the search, so that the search shows
        // the changed text. Only top-level rows are looked at.
        TProductListModel& model = started.form->Shown().Model();
        for (int row = 0; row < model.rowCount(); ++row)
            if (TProductNode* node = model.Node(model.index(row, 0)); node && node->Data.PartNo == u"100001")
                node->Data.Designation = designation;
        // The label state is compared with the whole designation, so one in two parts must still
        // hold its "|" here.
        shown = started.form->SearchProduct(QStringLiteral("100001"), true, false) &&
                started.State().Details.LabelDESCRIPTION == designation;
    }

    // The label's menu, opened by a click on the label.
    std::function<void()> OpenMenuOf(const QString& label) const {
        // The returned function keeps a plain pointer to the widget and must not be called after
        // the form is gone.
        QWidget* widget = started.Find(label);
        return [widget] { QTest::mouseClick(widget, Qt::LeftButton); };
    }

    bool shown = false;
};

} // namespace

class TestCopyMenus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row clicks the same label twice, and two presses within this interval can count as a
    // double click.
    void initTestCase() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(150); }

    // Product texts that hold "&" (a customer's value, a designation, a designation's parts)
    // are drawn in the previews as they are copied: the "&" is no mnemonic that vanishes and
    // underlines the next letter.
    void ampersandsDrawnAsCopied_data() {
        // The names and types here must match the QFETCH lines, and each row streams its values in
        // this column order.
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("copied");
        const QString plain = QStringLiteral("Nut & bolt");
        // The "|" parts the two texts. The second holds a doubled "&", which must stay doubled
        // both drawn and copied.
        const QString parts = QStringLiteral("Nut & bolt|Screw && washer");
        QTest::newRow("customer value") << plain << "Label_Add_Info1"
                                        << "MenuItemCopyAddInfo"
                                        << "Copy: 'Customer no. Smith & Sons'"
                                        << "Customer no. Smith & Sons";
        QTest::newRow("designation") << plain << "LabelDESCRIPTION"
                                     << "CopyDescriptionToClipboard"
                                     << "Copy: 'Nut & bolt'"
                                     << "Nut & bolt";
        // The copy puts tabs between the fields where the preview draws blanks, so the two
        // expected texts differ.
        QTest::newRow("designation with type") << plain << "LabelDESCRIPTION"
                                               << "CopyDescrAndTypeAndPartNoToClipboard"
                                               << "Copy: 'Nut & bolt  ALPH-10-25-A  100001'"
                                               << "Nut & bolt\tALPH-10-25-A\t100001";
        QTest::newRow("part number and rest") << plain << "LabelPartNo"
                                              << "CopyPartNoandTypeAndRestToClipboard"
                                              << "Copy: '100001 ALPH-10-25-A Nut & bolt'"
                                              << "100001\tALPH-10-25-A\tNut & bolt";
        QTest::newRow("type and rest") << plain << "LabelTypeCode"
                                       << "CopyTypeAndPartNoAndRestToClipboard"
                                       << "Copy: 'ALPH-10-25-A  100001 Nut & bolt'"
                                       << "ALPH-10-25-A\t100001\tNut & bolt";
        // With a designation in two parts the same entry draws another caption than in the
        // "designation" row, and copies the first part only.
        QTest::newRow("designation's first part") << parts << "LabelDESCRIPTION"
                                                  << "CopyDescriptionToClipboard"
                                                  << "Show Kavlo Product: 'Nut & bolt'"
                                                  << "Nut & bolt";
        QTest::newRow("designation's second part") << parts << "LabelDESCRIPTION"
                                                   << "CopySMC2"
                                                   << "Show Kavlo Product: 'Screw && washer'"
                                                   << "Screw && washer";
    }
    void ampersandsDrawnAsCopied() {
        QFETCH(QString, designation);
        QFETCH(QString, label);
        QFETCH(QString, item);
        QFETCH(QString, drawn);
        QFETCH(QString, copied);
        MenuForm f("Smith & Sons", designation);
        QVERIFY(f.shown);
        const QMap<QString, QString> items = ShownItemsOfOpenedMenu(f.OpenMenuOf(label));
        // Without this check a missing entry would give an empty text below and hide the cause.
        QVERIFY2(items.contains(item), qPrintable(QStringList(items.keys()).join(u' ')));
        // Qt takes a single "&" in a menu text as a mnemonic and draws "&&" as one "&". To be
        // drawn as expected, "Nut & bolt" has to reach the menu as "Nut && bolt", and "Screw &&
        // washer" with four.
        QCOMPARE(DrawnMnemonicText(items.value(item)), drawn);
        // The menu is opened a second time, as the first opening only read its entries.
        QVERIFY(ClickItemOfOpenedMenu(f.OpenMenuOf(label), item));
        // The copied text ends with a line break that the rows leave out: "Nut & bolt" is expected
        // as "Nut & bolt\r\n".
        QCOMPARE(f.started.State().Clipboard.LastText(), copied + QStringLiteral("\r\n"));
    }
};

QTEST_MAIN(TestCopyMenus)
#include "tst_copy_menus.moc"
