#include "core/details/details_menu.h"

#include <QTest>

using namespace zembrix;

namespace {

// Every button enabled; `single`: the one product's tool bar is shown.
TDetailsMenuInputs AllEnabled(int selected, bool single) {
    TDetailsMenuInputs in;
    in.FocusedNode = true;
    in.Selected = selected;
    in.Add2KelmoraEnabled = in.Add2BasketEnabled = in.CopyAllEnabled = in.DocumentationEnabled = in.CadEnabled =
        in.DataSheetEnabled = in.UserManualEnabled = in.SparePartsEnabled = in.AccessoriesEnabled = true;
    in.ToolBarMainVisible = single;
    in.CadMultiVisible = true;
    return in;
}

QStringList Shown(const TDetailsMenuInputs& in) {
    QStringList names;
    const auto items = DetailsMenuVisibility(in);
    for (const TMenuItemVisibility& item : *items)
        if (item.Visible)
            names << item.Name;
    return names;
}

QStringList PartsLists() {
    QStringList names;
    for (int n = 1; n <= 10; ++n)
        names << QStringLiteral("DMAdd2Partslist%1").arg(n);
    return names;
}

} // namespace

class TestDetailsMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The single product's entries and the selection's exclude each other; from 100 selected
    // rows on the hand-overs, the comparison and the parts lists go.
    void itemsBySelection_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("shown");
        const QStringList singleItems = {"DMKelmora",      "DMAdd2Basket", "DMCopy",   "DMCAD",
                                         "DMPDM",          "MNU_EPlan",    "DMDocumenation", "DMDatasheet",
                                         "DMManual",       "DMSpareparts", "DMAccessories"};
        QTest::newRow("one product") << 1 << true << singleItems + PartsLists();
        QTest::newRow("99 selected")
            << 99 << false << QStringList{"DMKelmora", "DMAdd2Basket", "DMCopy", "DMCompare", "MnuVorbix"} + PartsLists();
        QTest::newRow("100 selected") << 100 << false << QStringList{"DMCopy", "MnuVorbix"};
        QTest::newRow("250 selected") << 250 << false << QStringList{"DMCopy", "MnuVorbix"};
    }
    void itemsBySelection() {
        QFETCH(int, selected);
        QFETCH(bool, single);
        QFETCH(QStringList, shown);
        QCOMPARE(Shown(AllEnabled(selected, single)), shown);
    }

    // Each entry follows its own button; the basket hides behind the dealer's picture; no
    // focused node leaves the menu as it is.
    void itemsFollowTheirButtons() {
        TDetailsMenuInputs in = AllEnabled(1, true);
        in.DataSheetEnabled = false;
        in.DocumentationEnabled = false;
        in.DealerImageShown = true;
        const QStringList shown = Shown(in);
        for (const char* hidden : {"DMDatasheet", "DMDocumenation", "DMCAD", "DMAdd2Basket"})
            QVERIFY2(!shown.contains(QLatin1String(hidden)), hidden);
        QVERIFY(shown.contains(QStringLiteral("DMManual")));
        in.FocusedNode = false;
        QVERIFY(!DetailsMenuVisibility(in));
    }
};

QTEST_MAIN(TestDetailsMenu)
#include "tst_details_menu.moc"
