// The export options dialog driven through its own widgets: the first start, disabled columns,
// moving entries, the "all" box, the rules between the boxes, both adaptations and a click on
// a link entry's text.
#include "core/partslist/export_options.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"
#include "gui/partslist/export_form.h"
#include "support/drawable_texts.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace zembrix;

namespace {

struct Dialog {
    TExportForm form;
    template <typename W = QCheckBox> W* Find(const char* name) {
        auto* w = form.findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    QListWidget* Columns() { return Find<QListWidget>("CBExport"); }
    QListWidget* Links() { return Find<QListWidget>("CBExportLinks"); }
    // Clicks a box as the user does.
    void Click(const char* name) { Find(name)->click(); }
    bool On(const char* name) { return Find(name)->isChecked(); }
};

// Captions with the additional-information and search-key columns not loaded.
TExportFormCaptions Captions() {
    TExportFormCaptions c;
    const char* captions[ExportColumnCount] = {"Quantity", "Part no.", "Type", "Designation", "ID1", "ID2", " Stroke ",
                                               "Remarks", "Shipping date", "", "", "", "PU"};
    for (int id = 0; id < ExportColumnCount; ++id)
        c.ColumnCaptions[id] = QString::fromLatin1(id < 13 ? captions[id] : "");
    for (int k = 0; k < ExportLinkKindCount; ++k)
        c.LinkCaptions[k] = QStringLiteral("Link %1").arg(k);
    return c;
}

std::array<bool, ExportColumnCount> Enabled(const TExportFormCaptions& c) {
    std::array<bool, ExportColumnCount> enabled{};
    for (int id = 0; id < ExportColumnCount; ++id)
        enabled[id] = !c.ColumnCaptions[id].isEmpty();
    return enabled;
}

} // namespace

class TestExportForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First start: the stored defaults; columns not loaded are disabled and stay unchecked
    // whatever is stored; the choices are stored again at close.
    void firstStart() {
        test::FakeSystemInfo system;
        SettingsStore store(system.SettingsFilePath());
        WriteSetting(store, Setting::Exp, 9, true);
        Dialog d;
        d.form.SetCaptions(Captions());
        d.form.SetOptions(ReadExportOptions(store, Enabled(Captions())));
        QListWidget* columns = d.Columns();
        QCOMPARE(test::UndrawableButtonTexts(d.form), QStringList());
        QCOMPARE(columns->count(), 20);
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(columns->item(i)->data(Qt::UserRole).toInt(), i);
            QCOMPARE(columns->item(i)->checkState() == Qt::Checked, i < 5);
            const bool loaded = i < 9 || i == 12;
            QCOMPARE(bool(columns->item(i)->flags() & Qt::ItemIsEnabled), loaded);
        }
        for (int k = 0; k < 12; ++k)
            QCOMPARE(d.Links()->item(k)->checkState(), Qt::Unchecked);
        QVERIFY(!d.On("CB_Photo_BIG") && d.On("CB_Photo_SMALL") && d.On("CB_Symbol"));
        QVERIFY(d.On("CBWithTableHeader") && d.On("CBBasketLink"));
        QVERIFY(!d.On("CBWithLineNumbers") && !d.On("CB_ColourCodes"));
        const int items[4] = {5, 6, 9, 10};
        for (int m = 0; m < 4; ++m) {
            auto* combo = d.form.findChild<QComboBox*>(QStringLiteral("AddLinkLanguage%1").arg(m + 1));
            QCOMPARE(combo->currentIndex(), items[m]);
            QVERIFY(!combo->isEnabled());
        }
        // Checking a language box enables its combo only.
        d.form.findChild<QCheckBox*>(QStringLiteral("CBAddLinkLanguage2"))->click();
        QVERIFY(d.form.findChild<QComboBox*>(QStringLiteral("AddLinkLanguage2"))->isEnabled());
        QVERIFY(!d.form.findChild<QComboBox*>(QStringLiteral("AddLinkLanguage1"))->isEnabled());

        TExportOptions o = d.form.Options();
        WriteExportOptions(store, o);
        QCOMPARE(ReadExportOptions(store, Enabled(Captions())), o);
    }

    // The arrows wait for the first click on the list; moves at the ends change nothing; a
    // moved entry keeps its check and its column.
    void moves() {
        Dialog d;
        d.form.SetCaptions(Captions());
        d.form.SetOptions(TExportOptions());
        auto* up = d.Find<QPushButton>("ButtonUp");
        auto* down = d.Find<QPushButton>("ButtonDown");
        QVERIFY(!up->isEnabled() && !down->isEnabled());
        QListWidget* columns = d.Columns();
        d.form.show();
        QTest::mouseClick(columns->viewport(), Qt::LeftButton, {}, columns->visualItemRect(columns->item(0)).center());
        QVERIFY(up->isEnabled() && down->isEnabled());
        columns->setCurrentRow(0);
        up->click();
        QCOMPARE(d.form.Options().Columns, TExportOptions::DefaultColumns());
        columns->setCurrentRow(19);
        down->click();
        QCOMPARE(d.form.Options().Columns, TExportOptions::DefaultColumns());
        columns->setCurrentRow(4); // ID1, checked
        down->click();
        QCOMPARE(columns->currentRow(), 5);
        const TExportOptions o = d.form.Options();
        QCOMPARE(o.Columns[5], (TExportColumnEntry{4, true}));
        QCOMPARE(o.Columns[4], (TExportColumnEntry{5, false}));
    }

    // "All" sets exactly its boxes and runs none of their handlers; it leaves a hidden
    // datasheet box alone.
    void allWithoutHandlers() {
        Dialog d;
        d.form.SetCaptions(Captions());
        d.form.SetOptions(TExportOptions());
        d.Click("CB_QuickData_SingleCell");
        d.Click("CheckBoxAllChecked");
        QVERIFY(d.On("CB_QuickData"));
        QVERIFY(d.On("CB_QuickData_SingleCell")); // its handler would have cleared it
        QVERIFY(d.On("CBMultiLine") && d.On("CB_ColourCodes") && d.On("CB_Photo_BIG"));
        QVERIFY(!d.On("CB_AsLinks") && !d.On("CBSelItemsOnly"));
        for (int k = 0; k < 12; ++k)
            QCOMPARE(d.Links()->item(k)->checkState(), Qt::Checked);
        d.Click("CheckBoxAllChecked");
        QVERIFY(!d.On("CB_QuickData") && !d.On("CB_Photo_SMALL"));
        // A list of 100 lines hides the datasheet box; "all" does not check it then.
        d.form.AdaptForCopyAll(100, 0, QRect(0, 0, 800, 400));
        d.Click("CheckBoxAllChecked");
        QVERIFY(!d.On("CB_QuickData"));
        // Unchecking one box unchecks "all", without handlers.
        d.Click("CB_Symbol");
        QVERIFY(!d.On("CheckBoxAllChecked"));
        QVERIFY(d.On("CB_Photo_BIG"));
    }

    // The datasheet, single-cell, all-in-one and name rules.
    void rules() {
        Dialog d;
        d.form.SetCaptions(Captions());
        d.form.SetOptions(TExportOptions());
        std::array<QString, 10> tabs;
        d.form.AdaptForWorkbook(tabs, 0, QRect(0, 0, 800, 400));
        QVERIFY(!d.Find("CheckBoxAllInOneTab")->isEnabled());
        QVERIFY(d.Find("In_Column")->isHidden() && d.Find("In_Row")->isHidden());
        d.Click("CBPartslist3");
        QVERIFY(d.Find("CheckBoxAllInOneTab")->isEnabled());
        QVERIFY(!d.Find("In_Column")->isHidden());
        d.Click("CB_QuickData_SingleCell");
        d.Click("CB_QuickData");
        QVERIFY(!d.On("CB_QuickData_SingleCell"));
        d.Click("CB_QuickData_SingleCell");
        QVERIFY(!d.On("CB_QuickData"));
        d.Click("CB_QuickData");
        d.Click("CheckBoxAllInOneTab");
        QVERIFY(!d.On("CB_QuickData"));
        d.Click("In_Column");
        d.Click("CheckBoxAllInOneTab"); // cannot be cleared while a name box is checked
        QVERIFY(d.On("CheckBoxAllInOneTab"));
        QVERIFY(d.form.Options().AllInOneTab);
        d.Click("CBPartslist3");
        QVERIFY(!d.form.Options().AllInOneTab); // checked while disabled counts as unchecked
    }

    // 99 lines keep the datasheet box as it was, 100 hide and uncheck it, the workbook shows it
    // again; "Select all" in one showing leaves only the current list checked in the next.
    void adaptations() {
        Dialog d;
        d.form.SetCaptions(Captions());
        TExportOptions o;
        o.QuickData = true;
        d.form.SetOptions(o);
        d.form.AdaptForCopyAll(99, 2, QRect(0, 0, 800, 400));
        QVERIFY(!d.Find("CB_QuickData")->isHidden() && d.On("CB_QuickData"));
        // Without the parts lists' column.
        QVERIFY(d.Find<QWidget>("GroupBoxSelAll4Export")->isHidden());
        QVERIFY(d.Find("CBSelItemsOnly")->text().endsWith(u" [2]"));
        QVERIFY(d.Find("CBQRCodeTypeWanted")->isHidden());
        d.form.AdaptForCopyAll(100, 0, QRect(0, 0, 800, 400));
        QVERIFY(d.Find("CB_QuickData")->isHidden() && !d.On("CB_QuickData"));
        std::array<QString, 10> tabs;
        d.form.AdaptForWorkbook(tabs, 4, QRect(0, 0, 800, 400));
        QVERIFY(!d.Find<QWidget>("GroupBoxSelAll4Export")->isHidden());
        // The workbook shows the datasheet box again, as the copy-all export left its state.
        QVERIFY(!d.Find("CB_QuickData")->isHidden() && !d.On("CB_QuickData"));
        QVERIFY(d.Find<QPushButton>("ButtonWord")->isHidden());
        d.Click("CheckBoxSelectAll");
        QVERIFY(d.On("CBPartslist1") && d.On("CBPartslist10"));
        d.form.AdaptForWorkbook(tabs, 4, QRect(0, 0, 800, 400));
        for (int i = 0; i < 10; ++i)
            QCOMPARE(d.form.Options().PartsLists[i], i == 4);
        QVERIFY(!d.On("CheckBoxSelectAll"));
    }

    // A click on a link entry's text toggles it; "all" follows.
    void textClickTogglesLink() {
        Dialog d;
        d.form.SetCaptions(Captions());
        d.form.SetOptions(TExportOptions());
        d.form.show();
        QListWidget* links = d.Links();
        const QRect rect = links->visualItemRect(links->item(2));
        QTest::mouseClick(links->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 80, rect.center().y()));
        QCOMPARE(links->item(2)->checkState(), Qt::Checked);
        QTest::mouseClick(links->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 80, rect.center().y()));
        QCOMPARE(links->item(2)->checkState(), Qt::Unchecked);
        QVERIFY(!d.On("CheckBoxAllChecked"));
    }
};

QTEST_MAIN(TestExportForm)
#include "tst_export_form.moc"
