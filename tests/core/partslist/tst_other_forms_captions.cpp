// The captions of the other windows of a language, and the lines' designations after a switch.
#include "core/partslist/other_forms_captions.h"

#include <QTest>

using namespace zembrix;
namespace PLC = zembrix::PartsListColumns;

namespace {

// Entry i of a language is "T" + i.
QString Entry(int i) {
    // A caption such as T151 thus shows directly which entry of the language it was taken from,
    // and a wrong index is readable in the failure message.
    return QStringLiteral("T%1").arg(i);
}

// Only the user kind and the main captions vary; the rest is fixed so that each expected text can
// be traced to its input. The main captions are passed by address and must outlive the call.
TOtherFormsCaptions Build(bool internal, const MainCaptions& main) {
    TOtherFormsInput input;
    input.ProgramString = Entry;
    input.Main = &main;
    input.IsInternalUser = internal;
    input.ChromeShown = false;
    input.AddInfoCaptions = {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"};
    input.CustomerKeyCaption = QStringLiteral("ACME no.");
    // Every column starts as "old", so a column the builder does not rename can be recognised
    // afterwards.
    input.CurrentColumns.fill(QStringLiteral("old"));
    return BuildOtherFormsCaptions(input);
}

// The last argument marks a line with an own link, which protects its designation from
// relabelling; 0 is an ordinary catalogue line.
PartsListLine Line(const QString& partNo, const QString& designation, quint8 custom = 0) {
    PartsListLine line;
    line.Column(PLC::ColPartNo) = partNo;
    line.Column(PLC::ColDesignation) = designation;
    line.onlineLinks.IsCustom = custom;
    return line;
}

} // namespace

// The main captions are built once from the same numbered entries and only read by the tests. They
// come first because the other windows' captions are composed from them.
class TestOtherFormsCaptions : public QObject {
    Q_OBJECT
    MainCaptions main_ = BuildMainCaptions(Entry, CaptionContext{});

private Q_SLOTS:
    // An external user's copy-for-list captions have no "SAP-" and "OSP-" and no SAP order-entry
    // item; an internal user gets all three.
    void copyCaptionsByUser() {
        const QString copy = main_.CopyCaption;
        const QString partNo = main_.Text(QStringLiteral("ProductList.Column2"), TextRole::Header);
        const QString quantity = main_.Text(QStringLiteral("EditNo"), TextRole::Hint);
        // The expected texts below are joined from these three parts. If one were empty, the
        // comparisons could pass without proving anything, so that is ruled out first.
        QVERIFY(!copy.isEmpty() && !partNo.isEmpty() && !quantity.isEmpty());
        const auto text = [](const TOtherFormsCaptions& c, const char* name) {
            return c.Text(TOtherForm::PartListForm, QString::fromLatin1(name));
        };
        const TOtherFormsCaptions external = Build(false, main_);
        // <TAB> and <, > are visible text that tells the user which separator is copied, not the
        // separators themselves.
        QCOMPARE(text(external, "PartListCopyForSAP"), copy + ": " + partNo + "<TAB>" + quantity);
        QCOMPARE(text(external, "PartListCopyForOSP"), copy + ": " + partNo + "<, >" + quantity);
        // An item that is not offered has both an empty text and a cleared visibility flag; the
        // two must agree.
        QVERIFY(text(external, "PartListCopyForSAPStar").isEmpty());
        QVERIFY(!external.SapStarVisible);
        QCOMPARE(external.Text(TOtherForm::PartListForm, "Copy_Image", TextRole::Hint), copy);

        const TOtherFormsCaptions internal = Build(true, main_);
        QCOMPARE(text(internal, "PartListCopyForSAP"), "SAP-" + copy + ": " + partNo + "<TAB>" + quantity);
        QCOMPARE(text(internal, "PartListCopyForOSP"), "OSP-" + copy + ": " + partNo + "<, >" + quantity);
        QCOMPARE(text(internal, "PartListCopyForSAPStar"), "SAP =* " + copy + ": " + partNo + "<TAB>" + quantity);
        QVERIFY(internal.SapStarVisible);
        // The internal user's hint announces more choices through the suffix, while the external
        // user's is the bare copy caption.
        QCOMPARE(internal.Text(TOtherForm::PartListForm, "Copy_Image", TextRole::Hint), copy + main_.MoreHintSuffix);
    }

    // Texts built of earlier steps, the browser items, the lists' columns and the dialog labels.
    void composedTextsAndColumns() {
        const TOtherFormsCaptions c = Build(false, main_);
        QCOMPARE(c.Text(TOtherForm::PartListForm, "SortFirst", TextRole::Hint), QStringLiteral("T151"));
        QCOMPARE(c.Text(TOtherForm::PartListForm, "First"), QStringLiteral("T151"));
        QCOMPARE(c.Text(TOtherForm::PartListForm, "PartsListDeleteAll"), QStringLiteral("T45"));
        QCOMPARE(c.Text(TOtherForm::PartListForm, "ConsolidateSameItems"), QStringLiteral("T171"));
        QCOMPARE(c.Text(TOtherForm::PartListForm, "FFProductCompare"), main_.CompareCaption + " -> Firefox");
        QCOMPARE(c.Text(TOtherForm::QuickAddForm, "RBTAB"), QStringLiteral("<T204>"));
        // Numbered labels are composed from one entry plus their number and a colon, and the hint
        // below joins two entries with a blank, so a change of entry 115 shows in both.
        QCOMPARE(c.Text(TOtherForm::SearchKeyForm, "LabelExample2"), QStringLiteral("T115 2:"));
        QCOMPARE(c.Text(TOtherForm::QuickAddForm, "ButtonExample", TextRole::Hint), QStringLiteral("T105 T115"));
        QCOMPARE(c.Text(TOtherForm::ExportForm, "GBLinks"), "        " + main_.LnkLabelAccessories);
        // The Chrome items follow ChromeShown, which Build sets to false.
        QVERIFY(c.FirefoxItemsVisible && !c.ChromeItemsVisible);

        QCOMPARE(c.ListColumns[PLC::ColRemarks], QStringLiteral("T206"));
        QCOMPARE(c.ListColumns[PLC::ColDelTime], QStringLiteral("T117"));
        // The additional captions are matched by position: the first goes to ColAddInfo and the
        // third to ColAddInfo3.
        QCOMPARE(c.ListColumns[PLC::ColAddInfo], QStringLiteral("A1"));
        QCOMPARE(c.ListColumns[PLC::ColAddInfo3], QStringLiteral("A3"));
        QCOMPARE(c.ListColumns[PLC::ColCustPartNo], QStringLiteral("ACME no."));
        QCOMPARE(c.ListColumns[PLC::ColStroke], main_.StrokeCaption);
        // These columns have no caption of their own in the language, so they must keep what
        // CurrentColumns held.
        for (PartsListColumn kept : {PLC::ColID1, PLC::ColID2, PLC::ColLineNo})
            QCOMPARE(c.ListColumns[kept], QStringLiteral("old"));
        QCOMPARE(c.Text(TOtherForm::EditForm, "LabelEdiRemarks"), QStringLiteral("T206"));
        QCOMPARE(c.Text(TOtherForm::EditForm, "LabelEditDES"),
                 main_.Text(QStringLiteral("ProductList.Column3"), TextRole::Header));
    }

    // Only a catalogue line whose designation is empty, "XXX" or one of its row's takes the new
    // language's; hand edits, own-link lines and products the rows lack keep theirs.
    void designationsAfterASwitch() {
        // Part 1 covers the replaceable designations, a hand edit and an own-link line. Part 2 is
        // unknown to the lookup, and part 3 is known but has no usable name.
        QList<PartsListLine> lines{Line("1", ""),          Line("1", "XXX"),         Line("1", "Magnetventil"),
                                   Line("1", "my valve"),  Line("1", "Magnetventil", 1), Line("2", "Zylinder"),
                                   Line("3", "Zylinder")};
        QList<PartsListLine> second{Line("2", "Zylinder"), Line("1", "")};
        // Both lists go through one call and are changed in place, so that answers can be shared
        // between them.
        QList<PartsListLine>* const both[] = {&lines, &second};
        int asked = 0;
        RelabelLineDesignations(both, [&asked](const QString& partNo) -> std::optional<TRowDesignations> {
            ++asked;
            // The first member is the name to write; the list holds the names that count as
            // unedited. Magnetventil is in it and is replaced, whereas "my valve" is not and
            // stays.
            if (partNo == u"1")
                return TRowDesignations{QStringLiteral("Solenoid valve"),
                                        {QStringLiteral("Magnetventil"), QStringLiteral("Solenoid valve")}};
            // Zylinder is not among this row's names, so the line keeps it and is not overwritten
            // with XXX.
            if (partNo == u"3")
                return TRowDesignations{QStringLiteral("XXX"), {QStringLiteral("XXX")}};
            return std::nullopt; // another region's product
        });
        QStringList designations;
        for (const PartsListLine& line : lines)
            designations << line.Column(PLC::ColDesignation);
        QCOMPARE(designations, (QStringList{"Solenoid valve", "Solenoid valve", "Solenoid valve", "my valve",
                                            "Magnetventil", "Zylinder", "Zylinder"}));
        QCOMPARE(second[0].Column(PLC::ColDesignation), QStringLiteral("Zylinder"));
        QCOMPARE(second[1].Column(PLC::ColDesignation), QStringLiteral("Solenoid valve"));
        // Nine lines hold three different part numbers. Part 2 occurs in both lists and has no
        // answer, so an empty result has to be remembered too.
        QCOMPARE(asked, 3); // once per part number, across the lists
    }
};

// No application object is created, as these tests work on plain values and need no event loop.
QTEST_APPLESS_MAIN(TestOtherFormsCaptions)
#include "tst_other_forms_captions.moc"
