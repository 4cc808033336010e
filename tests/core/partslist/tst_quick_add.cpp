// QuickAdd's reading and resolving of one pasted line on the fixture catalogue: quantities, part
// numbers, the layouts and separators, the customer key, the first-line rule, the presets, the
// resolution cascade down to the material-information service, the lines it gives (ident
// codes, colours, no shipping date of another product) and the accessory options.
#include "core/partslist/quick_add.h"
#include "support/panel_state.h"

#include <QTest>

using namespace zembrix;
namespace PLC = zembrix::PartsListColumns;

// QTest::addColumn and QFETCH carry values in a QVariant, so both types need a metatype. The macro
// must stand at global scope, outside the namespaces, and before the first addColumn that uses the
// type.
Q_DECLARE_METATYPE(zembrix::TQuickAddColumns)
Q_DECLARE_METATYPE(zembrix::TQuickAddEntry)

namespace {

// Builds a column choice for one data row. A separator other than TAB has to be passed as the last
// argument; fields not set here keep the defaults of the struct.
TQuickAddColumns Cols(TQuickAddLayout layout, bool quantity, bool partNo, bool type, const char* sep = "\t") {
    TQuickAddColumns c;
    c.Layout = layout;
    c.Quantity = quantity;
    c.PartNo = partNo;
    c.Type = type;
    c.Separator = QString::fromLatin1(sep);
    return c;
}

// Builds the expected result of reading a line. Type and TypeRead are separate facts: a type
// column that is switched on but has no text gives an empty Type with TypeRead true, while a
// column switched off gives TypeRead false. Rows without a type column therefore pass false as the
// last argument.
TQuickAddEntry Entry(const char* quantity, const char* partNo, const char* type = "", const char* id2 = "",
                     bool typeRead = true) {
    TQuickAddEntry e;
    e.Quantity = QString::fromLatin1(quantity);
    e.PartNo = QString::fromLatin1(partNo);
    e.Type = QString::fromLatin1(type);
    e.Id2 = QString::fromLatin1(id2);
    e.TypeRead = typeRead;
    return e;
}

// Takes one column of all lines in their order, so a single comparison with a string list checks
// the number of lines, their order and their texts together.
QStringList Column(const QList<PartsListLine>& lines, PartsListColumn column) {
    QStringList texts;
    for (const PartsListLine& line : lines)
        texts << line.Column(column);
    return texts;
}

// Returns a pointer into the panel state's own row, or null when no row has the number. Writing
// through it changes the catalogue data that a resolver on the same state works with, as
// additionalProducts() does; tests that want a private variant copy the row first. Callers
// dereference the result directly, so they must name a part number that the fixture holds.
TProductNodeData* RowOf(test::PanelState& s, const QString& partNo) {
    for (auto& node : s.state.Products.Rows())
        if (node->Data.PartNo == partNo)
            return &node->Data;
    return nullptr;
}

// The material-information service as a table of answers, counting its requests.
struct FakeMaterialInfo {
    // An ident code without an entry here is still answered, with "ERROR". That differs from
    // silent, where the request itself counts as unanswered.
    QHash<QString, QString> answers; // ident code 1 -> answer
    bool silent = false;             // no answer at all
    // One entry per request, both codes joined by a bar. An empty second code leaves the bar at
    // the end, as in "VT-1|".
    QStringList asked;
    // The returned function holds a pointer to this object, so the service must outlive each
    // resolver that was given it. Functions handed to several resolvers write to the same asked
    // list, which lets a test count requests across runs.
    TQuickAddMaterialInfo Function() {
        return [this](const QString& id1, const QString& id2, bool* unanswered) {
            asked << id1 + u'|' + id2;
            *unanswered = silent;
            return silent ? QStringLiteral("ERROR") : answers.value(id1, QStringLiteral("ERROR"));
        };
    }
};

// Wraps a part number in the XML answer the resolver has to parse. The number goes in as given, so
// a leading zero reaches the resolver and tests that it is removed there.
QString Optimal(const char* partNo) {
    return QStringLiteral("<Response>\n  <Optimal>%1</Optimal>\n</Response>").arg(QLatin1String(partNo));
}

} // namespace

// Slots run in the order of their declaration, and one with a _data partner runs once per data
// row. Tests that need catalogue data build their own PanelState, so rows edited in one test do
// not reach the next.
class TestQuickAdd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsQuantities_data();
    void readsQuantities();
    void readsPartNumbers();
    void readsLinesByLayout_data();
    void readsLinesByLayout();
    void readsCustomerKeys();
    void firstLineRule_data();
    void firstLineRule();
    void presetsOfTheQuickActions();
    void resolutionCascade_data();
    void resolutionCascade();
    void silentServiceIsAskedOncePerRun();
    void foundLinesColumnsAndColours();
    void accessoryOptions_data();
    void accessoryOptions();
    void additionalProducts();
    void largeRunNote();
    void linesCountedAsTheMemoSplitsThem_data();
    void linesCountedAsTheMemoSplitsThem();
};

// The rows keep three outcomes apart. A readable number is cut at the first comma or point, so
// "1.000,5" gives 1 and not 1000. A text that is no 32-bit integer falls back to "1", as "abc" and
// 99999999999 (above 2147483647) do. An empty or blank field stays empty and does not become "1".
void TestQuickAdd::readsQuantities_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("quantity");
    QTest::newRow("integer") << "7" << "7";
    QTest::newRow("blanks removed") << " 1 2 " << "12";
    QTest::newRow("comma decimal") << "2,5" << "2";
    QTest::newRow("point decimal") << "3.0" << "3";
    QTest::newRow("thousands then decimal") << "1.000,5" << "1";
    QTest::newRow("letters") << "abc" << "1";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only blanks") << "  " << "";
    QTest::newRow("beyond 32 bits") << "99999999999" << "1";
    QTest::newRow("negative") << "-4" << "-4";
}

void TestQuickAdd::readsQuantities() {
    QFETCH(QString, field);
    QFETCH(QString, quantity);
    QCOMPARE(QuickAddReadQuantity(field), quantity);
}

// Blanks go wherever they stand, then leading zeros: " 00 100 001 " becomes 100001. A lone "0"
// must survive the stripping, and a blank field gives an empty text.
void TestQuickAdd::readsPartNumbers() {
    QCOMPARE(QuickAddReadPartNo(QStringLiteral(" 00 100 001 ")), QStringLiteral("100001"));
    QCOMPARE(QuickAddReadPartNo(QStringLiteral("0")), QStringLiteral("0"));
    QCOMPARE(QuickAddReadPartNo(QStringLiteral(" ")), QString());
}

// The expected entries also fix the default quantity: without a quantity column it is "1", but a
// quantity column whose field is empty or missing gives an empty text.
void TestQuickAdd::readsLinesByLayout_data() {
    using L = TQuickAddLayout;
    QTest::addColumn<QString>("line");
    QTest::addColumn<TQuickAddColumns>("columns");
    QTest::addColumn<TQuickAddEntry>("entry");
    QTest::newRow("layout 1, all") << "5\t100001\tALPH-10-25-A" << Cols(L::QuantityPartNoType, true, true, true)
                                   << Entry("5", "100001", "ALPH-10-25-A");
    QTest::newRow("layout 2, all") << "100001\t5\tALPH" << Cols(L::PartNoQuantityType, true, true, true)
                                   << Entry("5", "100001", "ALPH");
    QTest::newRow("no quantity column") << "0100001\tALPH" << Cols(L::QuantityPartNoType, false, true, true)
                                        << Entry("1", "100001", "ALPH");
    QTest::newRow("part number only") << "100001\tALPH" << Cols(L::QuantityPartNoType, false, true, false)
                                      << Entry("1", "100001", "", "", false);
    QTest::newRow("empty quantity field") << "\t100001" << Cols(L::QuantityPartNoType, true, true, false)
                                          << Entry("", "100001", "", "", false);
    // With the type column alone, the first field is ident code 1 and the second is ident code 2,
    // both trimmed. The third field, "x", is dropped.
    QTest::newRow("codes in two fields") << " VT-1 \t K5 \tx" << Cols(L::QuantityPartNoType, false, false, true)
                                         << Entry("1", "", "VT-1", "K5");
    // A bar inside the type field splits it into both codes, and the next field is then not used:
    // ident code 2 is K5, not K9.
    QTest::newRow("codes joined by bar") << "VT-1 | K5\tK9" << Cols(L::QuantityPartNoType, false, false, true)
                                         << Entry("1", "", "VT-1", "K5");
    // A semicolon joins two codes only while it is not the separator itself. In the next row it is
    // the separator, and the codes arrive as two ordinary fields with the same result.
    QTest::newRow("codes joined by semicolon, TAB separator")
        << "VT-1;K5" << Cols(L::QuantityPartNoType, false, false, true) << Entry("1", "", "VT-1", "K5");
    QTest::newRow("semicolon separator") << "2;100001;VT-1;K5" << Cols(L::QuantityPartNoType, true, true, true, ";")
                                         << Entry("2", "100001", "VT-1", "K5");
    // A missing quantity field reads as an empty one.
    QTest::newRow("fewer fields than columns") << "3" << Cols(L::PartNoQuantityType, true, true, true)
                                               << Entry("", "3", "", "");
}

// Compares whole entries. The key list is null because none of these rows uses the customer key
// layout.
void TestQuickAdd::readsLinesByLayout() {
    QFETCH(QString, line);
    QFETCH(TQuickAddColumns, columns);
    QFETCH(TQuickAddEntry, entry);
    QCOMPARE(QuickAddReadLine(line, columns, nullptr), entry);
}

// In this layout the line holds a quantity, if chosen, and a key; part number and both ident codes
// come from the key list, although their columns are switched off.
void TestQuickAdd::readsCustomerKeys() {
    TAddSearchKeyList keys;
    TAddSearchKey k1, k2;
    k1.CustomerKey = QStringLiteral("C-7");
    k1.PartNo = QStringLiteral("100003");
    k1.Ident1 = QStringLiteral("BETA-M5-24DC");
    k1.Ident2 = QStringLiteral("K2");
    // A second key of the same name that differs only in its part number, so the result shows
    // which of two duplicates is taken.
    k2 = k1;
    k2.PartNo = QStringLiteral("100001");
    keys.SetKeys({k1, k2});
    const TQuickAddColumns withQuantity = Cols(TQuickAddLayout::CustomerKey, true, false, false);
    TQuickAddEntry e = QuickAddReadLine(QStringLiteral("4\tC-7"), withQuantity, &keys);
    QCOMPARE(e.Quantity, QStringLiteral("4"));
    QCOMPARE(e.PartNo, QStringLiteral("100003")); // the first key of that name
    QCOMPARE(e.Type, QStringLiteral("BETA-M5-24DC"));
    QCOMPARE(e.Id2, QStringLiteral("K2"));
    // Blanks and tabs pasted around the key are not part of it.
    e = QuickAddReadLine(QStringLiteral("4\t C-7 "), withQuantity, &keys);
    QCOMPARE(e.PartNo, QStringLiteral("100003"));
    QCOMPARE(e.CustomerKey, QStringLiteral("C-7"));
    // Without a quantity column the key is the first field, and the TAB after it must not shift or
    // spoil it.
    e = QuickAddReadLine(QStringLiteral("C-7 \t"), Cols(TQuickAddLayout::CustomerKey, false, false, false),
                         &keys);
    QCOMPARE(e.PartNo, QStringLiteral("100003"));
    // Compared exactly: another case names no key; the grey line keeps the key.
    e = QuickAddReadLine(QStringLiteral("c-7"), Cols(TQuickAddLayout::CustomerKey, false, false, false), &keys);
    QCOMPARE(e.PartNo, QString());
    // The typed key lands in the customer part number column of the line for entries not found, so
    // the user can still see what was pasted.
    QCOMPARE(QuickAddNotFoundLine(e).Column(PLC::ColCustPartNo), QStringLiteral("c-7"));
}

// At most one of the two flags is expected per row. A line that holds the chosen separator has
// several fields and sets neither. Otherwise an integer suggests part numbers, and other text
// suggests types.
void TestQuickAdd::firstLineRule_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("partNosOnly");
    QTest::addColumn<bool>("typesOnly");
    QTest::newRow("integer") << "100001" << "\t" << true << false;
    QTest::newRow("letters") << "ALPH-10" << "\t" << false << true;
    QTest::newRow("holds the separator") << "1\t100001" << "\t" << false << false;
    // The TAB is plain text here because the separator is a semicolon. "1\t2" is thus one field,
    // and since it is no integer it counts as a type.
    QTest::newRow("semicolon chosen, TAB in line") << "1\t2" << ";" << false << true;
}

void TestQuickAdd::firstLineRule() {
    QFETCH(QString, line);
    QFETCH(QString, separator);
    QFETCH(bool, partNosOnly);
    QFETCH(bool, typesOnly);
    const TQuickAddFirstLine rule = QuickAddFirstLineRule(line, separator);
    QCOMPARE(rule.UncheckQuantityAndType, partNosOnly);
    QCOMPARE(rule.UncheckQuantityAndPartNo, typesOnly);
}

// The preset None must hand the boxes back unchanged, which the uneven pair in mixed makes
// visible. The other presets set both elements of each pair alike, and all of them switch the
// quantity off.
void TestQuickAdd::presetsOfTheQuickActions() {
    TQuickAddBoxes all;
    TQuickAddBoxes mixed;
    mixed.PartNo = {false, true};
    QCOMPARE(QuickAddPresetBoxes(TQuickAddPreset::None, mixed), mixed);
    const TQuickAddBoxes partNo = QuickAddPresetBoxes(TQuickAddPreset::PartNo, all);
    QCOMPARE(partNo.Quantity, (std::array<bool, 2>{false, false}));
    QCOMPARE(partNo.PartNo, (std::array<bool, 2>{true, true}));
    QCOMPARE(partNo.Type, (std::array<bool, 2>{false, false}));
    const TQuickAddBoxes type = QuickAddPresetBoxes(TQuickAddPreset::Type, all);
    QCOMPARE(type.PartNo, (std::array<bool, 2>{false, false}));
    QCOMPARE(type.Type, (std::array<bool, 2>{true, true}));
    const TQuickAddBoxes both = QuickAddPresetBoxes(TQuickAddPreset::PartNoType, all);
    QCOMPARE(both.Quantity, (std::array<bool, 2>{false, false}));
    QCOMPARE(both.PartNo, (std::array<bool, 2>{true, true}));
    QCOMPARE(both.Type, (std::array<bool, 2>{true, true}));
}

// The expected values also tell where ident code 1 comes from: a type code that matches is kept as
// typed, even in lower case, while a match code or a part number without a type gives the type
// code of the row. The column asked counts service requests and is 0 wherever the catalogue
// settles the line.
void TestQuickAdd::resolutionCascade_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("partNo");
    QTest::addColumn<QString>("id1");
    QTest::addColumn<QString>("id2");
    QTest::addColumn<int>("asked");
    // Columns: quantity, part number, type (TAB).
    QTest::newRow("part number") << "2\t100001\t" << "100001" << "ALPH-10-25-A" << "" << 0;
    QTest::newRow("part number with zeros and blanks") << "2\t 0100 001\t" << "100001" << "ALPH-10-25-A" << "" << 0;
    QTest::newRow("type code, any case") << "1\t\tbeta-m5-24dc" << "100003" << "beta-m5-24dc" << "" << 0;
    QTest::newRow("match code") << "1\t\tBETAM524DC" << "100003" << "BETA-M5-24DC" << "" << 0;
    QTest::newRow("stroke pattern") << "1\t\tALPH-10-80-A" << "100002" << "ALPH-10-80-A" << "" << 0;
    // The service names 0100004, which must lose its zero to match row 100004. K5 is sent with the
    // request but is missing from the line, whereas the next row keeps K7 because 100003 takes two
    // ident codes.
    QTest::newRow("ident codes found") << "1\t\tVT-55|K5" << "100004" << "VT-55" << "" << 1;
    QTest::newRow("two-line ident codes kept") << "1\t\tVT-77|K7" << "100003" << "VT-77" << "K7" << 1;
    QTest::newRow("service says ERROR") << "1\t\tVT-99|K1" << "" << "VT-99" << "K1" << 1;
    // The service is asked only for codes with a known start, so this line ends as not found
    // without a request.
    QTest::newRow("no ident-code start: not asked") << "1\t\tQQ-1" << "" << "QQ-1" << "" << 0;
    // The part number decides the product, 100001, yet the typed type stays in the ident code
    // column even though it is the type code of another product, 100003.
    QTest::newRow("part number wins over type") << "1\t100001\tBETA-M5-24DC" << "100001" << "BETA-M5-24DC" << ""
                                                << 0;
    // A part number that is not in the catalogue does not end the search: the type is tried next
    // and replaces 424242 by 2000005.
    QTest::newRow("unknown part number, type found") << "1\t424242\tGAMM-8-6" << "2000005" << "GAMM-8-6" << "" << 0;
}

// Runs one line through a new resolver with its default columns. The state and the service are
// declared before the resolver, so they outlive it.
void TestQuickAdd::resolutionCascade() {
    QFETCH(QString, line);
    QFETCH(QString, partNo);
    QFETCH(QString, id1);
    QFETCH(QString, id2);
    QFETCH(int, asked);
    test::PanelState s;
    FakeMaterialInfo service;
    service.answers[QStringLiteral("VT-55")] = Optimal("0100004");
    service.answers[QStringLiteral("VT-77")] = Optimal("100003");
    TQuickAddResolver resolver(s.state.SearchIndex(), s.state.Catalogue, {});
    resolver.SetMaterialInfo(service.Function());
    const QList<PartsListLine> lines = resolver.LinesOf(line);
    QCOMPARE(lines.size(), 1);
    const PartsListLine& l = lines.first();
    // The request count proves the order of the steps: a resolver that asked the service before
    // looking in the catalogue would return the same lines but fail here.
    QCOMPARE(service.asked.size(), asked);
    QCOMPARE(l.Column(PLC::ColID1), id1);
    QCOMPARE(l.Column(PLC::ColID2), id2);
    // An empty expected part number marks a row that must not be found. Its line has the colour
    // for entries not found and counts as custom.
    if (partNo.isEmpty()) {
        // The grey line keeps what was read.
        QCOMPARE(l.onlineLinks, (TOnlineLinks{QString(), 1, PartsListColours::NotFound}));
        QCOMPARE(l.Column(PLC::ColType), id1);
        QCOMPARE(l.Column(PLC::ColDesignation), QString());
    } else {
        QCOMPARE(l.Column(PLC::ColPartNo), partNo);
        QVERIFY(!l.Column(PLC::ColDesignation).isEmpty());
    }
}

// One unanswered request silences the service for the rest of the run, so a long paste does not
// wait again for each line. The later lines still come back, as not found.
void TestQuickAdd::silentServiceIsAskedOncePerRun() {
    test::PanelState s;
    FakeMaterialInfo service;
    service.silent = true;
    TQuickAddResolver run(s.state.SearchIndex(), s.state.Catalogue, {});
    run.SetMaterialInfo(service.Function());
    for (const char* line : {"1\t\tVT-1", "1\t\tVT-2", "1\t\tAL-3"})
        QCOMPARE(run.LinesOf(QString::fromLatin1(line)).first().onlineLinks.Colour, PartsListColours::NotFound);
    // One entry for three lines: the second and third were settled without a request.
    QCOMPARE(service.asked, QStringList{"VT-1|"});
    QVERIFY(run.MaterialInfoSilenced());
    // The next run asks again.
    TQuickAddResolver next(s.state.SearchIndex(), s.state.Catalogue, {});
    // The silence belongs to the resolver, not to the service function. A new resolver with the
    // same, still silent service asks once more, which brings the count from 1 to 2.
    next.SetMaterialInfo(service.Function());
    next.LinesOf(QStringLiteral("1\t\tVT-4"));
    QCOMPARE(service.asked.size(), 2);
}

// Checks the building of a line from a catalogue row without the search before it. Rows are
// copied, so changing Status or Kind on a copy leaves the catalogue as it is.
void TestQuickAdd::foundLinesColumnsAndColours() {
    test::PanelState s;
    const TCatalogue& catalogue = s.state.Catalogue;
    TProductNodeData row = *RowOf(s, QStringLiteral("100003")); // "F", two-line ident codes
    TQuickAddLineInputs in;
    // Answers for column 2 alone, so a text in ColAddInfo2 shows that the column number was passed
    // through correctly.
    in.AddInfo = [](const TProductNodeData&, int column) { return column == 2 ? QStringLiteral("info2") : QString(); };
    PartsListLine l = QuickAddItemLine(row, QStringLiteral("3"), QStringLiteral("123"), QStringLiteral("K2"),
                                       QString(), catalogue, in);
    QCOMPARE(l.caption, QStringLiteral("3"));
    QCOMPARE(l.Column(PLC::ColID1), row.TypeCode); // an integer typed: the type code
    QCOMPARE(l.Column(PLC::ColID2), QStringLiteral("K2"));
    QCOMPARE(l.Column(PLC::ColDelTime), QString()); // never another product's shipping date
    QCOMPARE(l.Column(PLC::ColAddInfo2), QStringLiteral("info2"));
    QCOMPARE(l.Column(PLC::ColPU), row.PackingUnit);
    QCOMPARE(l.onlineLinks, (TOnlineLinks{QString(), 0, 0x00F7FFF0}));

    // Not in the two-line list: no ident code 2.
    const TProductNodeData plain = *RowOf(s, QStringLiteral("100001"));
    // K2 is passed in but must not show up. With no type typed, ident code 1 falls back to the
    // type code of the row.
    l = QuickAddItemLine(plain, QStringLiteral("1"), QString(), QStringLiteral("K2"), QString(), catalogue, in);
    QCOMPARE(l.Column(PLC::ColID1), plain.TypeCode);
    QCOMPARE(l.Column(PLC::ColID2), QString());

    // Stroke rows: the typed type and its stroke.
    const TProductNodeData stroke = *RowOf(s, QStringLiteral("100002"));
    l = QuickAddItemLine(stroke, QStringLiteral("1"), QStringLiteral("ALPH-10-80-A"), QStringLiteral("K"), QString(),
                         catalogue, in);
    // The stroke is read from the typed code, ALPH-10-80-A, which gives 80.
    QCOMPARE(l.Column(PLC::ColStroke), QStringLiteral("80"));
    QCOMPARE(l.Column(PLC::ColID2), QString());
    QCOMPARE(l.onlineLinks.Colour, 0x00F0F7FFu);

    // Status "B" is core range too; outdated lines are custom; a key's legend wins, not for "O".
    TProductNodeData b = plain;
    b.Status = QStringLiteral("B");
    QCOMPARE(QuickAddItemLine(b, "1", {}, {}, {}, catalogue, in).onlineLinks.Colour, 0x00FCF8F2u);
    TAddSearchKeyList keys;
    TAddSearchKey key;
    key.CustomerKey = QStringLiteral("CK-1");
    // The key has no part number, so it can be matched to the row only through its first ident
    // code, which equals the type code.
    key.Ident1 = plain.TypeCode;
    keys.SetKeys({key});
    // The inputs hold a pointer, so keys must stay alive as long as in is used. From here on the
    // lines below see the key, its panel and its legend colour.
    in.Keys = &keys;
    in.KeyPanelShown = true;
    in.KeyLegendColour = 0x00123456;
    l = QuickAddItemLine(plain, "1", {}, {}, {}, catalogue, in);
    QCOMPARE(l.Column(PLC::ColCustPartNo), QStringLiteral("CK-1"));
    QCOMPARE(l.onlineLinks.Colour, 0x00123456u);
    TProductNodeData outdated = plain;
    outdated.Kind = QStringLiteral("O");
    // The same key and legend are still set, yet the outdated row keeps its own colour and is
    // marked custom.
    l = QuickAddItemLine(outdated, "1", {}, {}, {}, catalogue, in);
    QCOMPARE(l.onlineLinks, (TOnlineLinks{QString(), 1, 0x00F3EBFF}));
    // Fast-type mode: a key row shows its customer key as part number.
    TProductNodeData keyRow = plain;
    keyRow.Kind = QStringLiteral("T");
    in.FastTypeMode = true;
    QCOMPARE(QuickAddItemLine(keyRow, "1", {}, {}, {}, catalogue, in).Column(PLC::ColPartNo), QStringLiteral("CK-1"));
    // The same key row with the mode off shows its own part number again, so both the kind and the
    // mode are needed for the swap.
    in.FastTypeMode = false;
    QCOMPARE(QuickAddItemLine(keyRow, "1", {}, {}, {}, catalogue, in).Column(PLC::ColPartNo), plain.PartNo);
}

// The parent line comes first, then the recommended accessories, then those of the other groups.
// The unknown 999999 gives no line.
void TestQuickAdd::accessoryOptions_data() {
    QTest::addColumn<bool>("recommended");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QStringList>("partNos");
    QTest::newRow("none") << false << false << QStringList{"100003"};
    // Group "RECOMMENDED": 100001, 100002; group "Ventile": 100003 and the unknown 999999.
    QTest::newRow("recommended") << true << false << QStringList{"100003", "100001", "100002"};
    // 100003 stands here twice on purpose: once as the parent and once as an accessory in its own
    // group. Duplicates are not merged.
    QTest::newRow("all but recommended") << false << true << QStringList{"100003", "100003"};
    QTest::newRow("both") << true << true << QStringList{"100003", "100001", "100002", "100003"};
}

// The line pairs part number 100003 with the foreign type VT-1 and ident code 2 K2, so anything
// carried from the parent into an accessory line would be visible.
void TestQuickAdd::accessoryOptions() {
    QFETCH(bool, recommended);
    QFETCH(bool, all);
    QFETCH(QStringList, partNos);
    test::PanelState s;
    TQuickAddResolver resolver(s.state.SearchIndex(), s.state.Catalogue, {});
    resolver.SetAccessories(recommended, all);
    resolver.SetColumns(Cols(TQuickAddLayout::QuantityPartNoType, true, true, true));
    const QList<PartsListLine> lines = resolver.LinesOf(QStringLiteral("4\t100003\tVT-1|K2"));
    // A failed QCOMPARE leaves the function, so the accesses by index below run only when the
    // lines match the expected list.
    QCOMPARE(Column(lines, PLC::ColPartNo), partNos);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The parent's quantity; nothing of its codes carried over.
        QCOMPARE(lines[i].caption, QStringLiteral("4"));
        // Telling above all for 100003 as an accessory: it is a two-line product and would show K2
        // if the parent's code were passed on.
        QCOMPARE(lines[i].Column(PLC::ColID2), QString());
        // The remark names the parent by the type code of its row, not by the typed VT-1. The text
        // in the brackets depends on the group, so only its start is compared here.
        QVERIFY(lines[i].Column(PLC::ColRemarks).startsWith(QStringLiteral("BETA-M5-24DC [")));
    }
    if (recommended)
        QCOMPARE(lines[1].Column(PLC::ColRemarks), QStringLiteral("BETA-M5-24DC [Recommended accessories]"));
}

// An additional product lists its accessories in GroupId, an ordinary one through group indexes in
// AccessoryLinks. The test turns 500008 from the first kind into the second by editing its row.
void TestQuickAdd::additionalProducts() {
    test::PanelState s;
    // 500008 as an additional product listing accessories: an unknown one, one with a quantity,
    // and another additional product.
    TProductNodeData* additional = RowOf(s, QStringLiteral("500008"));
    additional->Kind = QStringLiteral("A");
    // Entries are separated by commas, and a bar adds a quantity: "100001|3" means three pieces.
    additional->GroupId = QStringLiteral("999999,100001|3,400007");
    RowOf(s, QStringLiteral("400007"))->Kind = QStringLiteral("A");
    TQuickAddLineInputs in;
    in.AccessoriesWord = QStringLiteral("Zubehoer");
    {
        TQuickAddResolver resolver(s.state.SearchIndex(), s.state.Catalogue, in);
        resolver.SetAccessories(false, true);
        const QList<PartsListLine> lines = resolver.LinesOf(QStringLiteral("2\t500008\t"));
        QCOMPARE(Column(lines, PLC::ColPartNo), (QStringList{"500008", "100001", "400007"}));
        // Unlike accessories from groups, these do not take the parent's quantity: 100001 has its
        // own 3, and 400007 has none stored and gets 1, not 2.
        QCOMPARE(Column(lines, PLC::ColQuantity), (QStringList{"2", "3", "1"}));
        QCOMPARE(lines[1].Column(PLC::ColRemarks), additional->TypeCode + QStringLiteral(" [Zubehoer]"));
        QCOMPARE(lines[0].onlineLinks.IsCustom, quint8(1));
    }
    // Protected: the additional product is not found (grey line), its additional accessory is
    // skipped.
    in.ProtectedAddProducts = true;
    // A new resolver is built because the inputs are handed over in the constructor. Both
    // accessory options are on, yet one line is expected: a product that is not found brings no
    // accessories.
    TQuickAddResolver resolver(s.state.SearchIndex(), s.state.Catalogue, in);
    resolver.SetAccessories(true, true);
    QList<PartsListLine> lines = resolver.LinesOf(QStringLiteral("2\t500008\t"));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].onlineLinks.Colour, PartsListColours::NotFound);
    QCOMPARE(lines[0].Column(PLC::ColDesignation), QString());
    // An ordinary product whose accessories hold a protected additional product (100002).
    additional->Kind.clear();
    // GroupId is still filled but must no longer count once the kind is cleared; otherwise 100001
    // would appear a second time. The same resolver is used again, so it has to see the edited
    // rows at the call.
    additional->AccessoryLinks = QStringLiteral("0,1,7,-1,x");
    RowOf(s, QStringLiteral("100002"))->Kind = QStringLiteral("A");
    lines = resolver.LinesOf(QStringLiteral("2\t500008\t"));
    // Group 0: 100001 kept, 100002 protected; group 1 ("Ventile"): 100003 kept, 999999 unknown;
    // the indexes 7, -1 and "x" name no group.
    QCOMPARE(Column(lines, PLC::ColPartNo), (QStringList{"500008", "100001", "100003"}));
}

// The limit is inclusive: 1000 items give no note, 1001 give one that states the number.
void TestQuickAdd::largeRunNote() {
    QCOMPARE(QuickAddLargeRunNote(1000), QString());
    QCOMPARE(QuickAddLargeRunNote(1001),
             QStringLiteral("You are about to add 1001 items to the parts list.\r\n\r\nNote: Due to limitations of "
                            "Excel, only 1000 lines can be exported to Excel."));
}

// Each line end counts as the memo splits lines; an empty last line does not. A text is refused
// for one line more than a run takes, for a line longer than a parts list uses (named by its
// number) and for too many characters in all.
void TestQuickAdd::linesCountedAsTheMemoSplitsThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("refusal"); // how the reason starts; empty when taken
    // The line limit comes from the header, but the expected refusal texts below spell out 65536,
    // 10000 and 10001000. Changing a limit means changing those texts too.
    const int max = QuickAddMaxLines;
    const QString longest(QuickAddMaxLineLength, u'1');
    const QString tooMany = QStringLiteral("The text holds more than 65536 lines");
    QTest::newRow("empty") << QString() << 0 << QString();
    QTest::newRow("no line end") << QStringLiteral("100001") << 1 << QString();
    // Four line ends make five lines. CR LF must count as one end, or the result would be 6.
    QTest::newRow("CR LF, CR, LF, paragraph") << QStringLiteral("a\r\nb\rc\nd\u2029e") << 5 << QString();
    QTest::newRow("CR LF at the end") << QStringLiteral("a\r\n") << 1 << QString();
    QTest::newRow("an empty line in the middle") << QStringLiteral("a\n\nb\n") << 3 << QString();
    QTest::newRow("as many as a run takes, CR LF")
        << QStringLiteral("1\r\n").repeated(max) << max << QString();
    // max - 1 line ends plus an unfinished last line give exactly max, so the last line counts
    // although nothing ends it.
    QTest::newRow("as many, no end on the last")
        << QStringLiteral("1\n").repeated(max - 1) + u'1' << max << QString();
    // The extra line is empty but has its own line end, so it counts and takes the text over the
    // limit. Only an empty rest after the last end is left out.
    QTest::newRow("one more: an empty line")
        << QStringLiteral("1\n").repeated(max) + u'\n' << max + 1 << tooMany;
    QTest::newRow("one more: a line") << QStringLiteral("1\n").repeated(max) + u'1' << max + 1 << tooMany;
    // The length limit applies to the text without its line end: 10000 characters plus CR LF are
    // still accepted.
    QTest::newRow("longest lines, CR LF") << (longest + QStringLiteral("\r\n")).repeated(3) << 3 << QString();
    // The second line has 10000 + 1 characters. The line after it checks that the number in the
    // message is that of the long line and not of the last one.
    QTest::newRow("second line too long")
        << QStringLiteral("1\r\n") + longest + QStringLiteral("1\r\n2") << 3
        << QStringLiteral("Line 2 of the text holds more than 10000 characters");
    QTest::newRow("last line too long, no end")
        << QStringLiteral("1\n") + longest + u'1' << 2 << QStringLiteral("Line 2 of the text");
    // 1000 lines of 10000 characters and one line end each make 10001000. Line count and line
    // length are both within their limits, so the total alone causes the refusal.
    QTest::newRow("too many characters in all")
        << (longest + u'\n').repeated(1000) << 1000 << QStringLiteral("The text holds 10001000 characters");
}

void TestQuickAdd::linesCountedAsTheMemoSplitsThem() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(QString, refusal);
    // The count must be exact for refused texts too, such as max + 1, and must not stop at the
    // limit.
    QCOMPARE(QuickAddLineCount(text), lines);
    const QString reason = QuickAddTextRefusal(text);
    // Needed beside the check below, because every text starts with an empty one: without it, an
    // unexpected refusal of an accepted text would pass.
    QCOMPARE(reason.isEmpty(), refusal.isEmpty());
    QVERIFY2(reason.startsWith(refusal), qPrintable(reason));
}

// Runs the tests with a QCoreApplication, so no display is needed. The include after it brings in
// the moc code that Q_OBJECT requires for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestQuickAdd)
#include "tst_quick_add.moc"
