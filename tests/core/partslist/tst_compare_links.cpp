// The comparisons of selected parts-list lines: which lines qualify, the product and the
// spare-parts comparison links (values percent-encoded once, the caption's lines as breaks in
// the clipboard's HTML), the EPLAN list and what the CAD comparison does.
#include "core/details/clipboard_texts.h"
#include "core/partslist/compare_links.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QTest>

using namespace zembrix;
using namespace PartsListColumns;

namespace {

PartsListLine Line(const QString& partNo, const QString& type, const QString& id1 = {}, const QString& id2 = {}) {
    PartsListLine line;
    line.caption = QStringLiteral("1");
    line.Column(ColPartNo) = partNo;
    line.Column(ColType) = type;
    line.Column(ColID1) = id1;
    line.Column(ColID2) = id2;
    return line;
}

TLinkContext Context() {
    TLinkContext c;
    c.Language.WebBase = QStringLiteral("https://www.example.com/");
    c.Language.LangPath = QStringLiteral("de/en");
    c.CampaignInfo.SuffixAmp = QStringLiteral("&zbcid=7");
    return c;
}

} // namespace

class TestCompareLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only selected lines with an integer part number count; the product comparison also needs
    // a type.
    void qualifyingLines_data() {
        QTest::addColumn<bool>("requireType");
        QTest::addColumn<QString>("partNos");
        QTest::newRow("product compare") << true << "123,4567";
        QTest::newRow("cad compare") << false << "123,4567,89";
    }
    void qualifyingLines() {
        QFETCH(bool, requireType);
        QFETCH(QString, partNos);
        const QList<PartsListLine> lines{Line("123", "A"), Line("4567", "B"), Line("12a", "C"), Line("89", ""),
                                         Line("555", "D"), Line("99999999999", "E")};
        const QList<bool> selected{true, true, true, true, false, true};
        QCOMPARE(QualifyingPartNos(lines, selected, requireType).join(u','), partNos);
        if (requireType)
            QCOMPARE(GetSelectedPartNos(lines, selected), partNos);
    }

    void productCompareLink() {
        const TLinkContext c = Context();
        QCOMPARE(BuildProductCompareLink(c, {"123", "4567"}),
                 QStringLiteral("https://www.example.com/de/en/article-comparison/?articles=123,4567&zbcid=7"));
        QCOMPARE(BuildProductCompareLink(c, {"123"}),
                 QStringLiteral("https://www.example.com/de/en/article-comparison/?articles=123&zbcid=7"));
        QVERIFY(BuildProductCompareLink(c, {}).isEmpty());
    }

    // Three selected lines: the first and the third; "&", "ä" and blanks are encoded in the
    // link and plain in the caption.
    void sparePartsCompare() {
        const QList<PartsListLine> lines{Line("1", "T", "A&1", "ä 2"), Line("2", "T", "X", "Y"),
                                         Line("3", "T", "N1", "N2"), Line("4", "T", "B1", "B&2")};
        const TSparePartsCompare s =
            BuildSparePartsCompareLink(Context(), lines, {true, false, true, true}, "Target product", "Original product");
        QVERIFY(s.Built());
        QCOMPARE(s.Link, QStringLiteral("https://www.example.com/spc/en_de/SparePartsCatalogue/?search="
                                        "A%261|%C3%A4%202|B1|B%262&zbcid=7"));
        QCOMPARE(s.Caption, QStringLiteral("\nTarget product: A&1    ä 2\nOriginal product: B1    B&2"));

        // Sent with the link, Python's html.parser reads each value once and each line apart.
        QByteArray html;
        QString text;
        BuildLinkBuffers(html, text, "Language: English", "Spare parts", s.Link, s.Caption, {});
        const QJsonArray parsed = test::ParsedHtml(html);
        QVERIFY(parsed.contains(QStringLiteral("Target product: A&1    ä 2")));
        QVERIFY(parsed.contains(QStringLiteral("Original product: B1    B&2")));
        QVERIFY(parsed.contains(QStringLiteral("href=") + s.Link));
        QVERIFY2(!html.contains("&lt;br") && !html.contains("&amp;amp;"), html.constData());
    }

    // Fewer than two selected lines: nothing to open, copy or send, and why.
    void sparePartsCompareNeedsTwoLines() {
        const QList<PartsListLine> lines{Line("1", "T", "A1", "A2"), Line("2", "T", "B1", "B2")};
        for (const QList<bool>& selected : {QList<bool>{true, false}, QList<bool>{false, false}}) {
            const TSparePartsCompare s = BuildSparePartsCompareLink(Context(), lines, selected, "T", "O");
            QVERIFY(!s.Built());
            QVERIFY(s.Link.isEmpty() && s.Caption.isEmpty());
            QCOMPARE(s.Problem, NoCompareSelectionText());
        }
    }

    void eplanList() {
        QCOMPARE(EplanPartsList({Line("123", "A"), Line("456", "")}), QStringLiteral("123;456;"));
        QVERIFY(EplanPartsList({}).isEmpty());
    }

    // First and last qualifying line; a configurable product only gives the hint, a product
    // with a stroke the stroke hint before the comparison.
    void cadCompare_data() {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("strokeHint");
        using S = TListCadCompare::Step;
        QTest::newRow("two standard") << "W,W,W" << int(S::Compare) << false;
        QTest::newRow("configurable and standard") << "F,W,W" << int(S::ConfigurableHint) << false;
        QTest::newRow("standard and configurable last") << "W,W,F" << int(S::ConfigurableHint) << false;
        QTest::newRow("configurable between") << "W,F,W" << int(S::Compare) << false;
        QTest::newRow("stroke") << "X,W,W" << int(S::Compare) << true;
    }
    void cadCompare() {
        QFETCH(QString, kinds);
        QFETCH(int, action);
        QFETCH(bool, strokeHint);
        const QStringList k = kinds.split(u',');
        const QList<PartsListLine> lines{Line("100", "A"), Line("abc", "B"), Line("200", "C"), Line("300", "D")};
        const QHash<QString, QString> kindOf{{"100", k[0]}, {"200", k[1]}, {"300", k[2]}};
        const TListCadCompare plan =
            PlanListCadCompare(lines, {true, true, true, true}, [&](const QString& p) { return kindOf.value(p); });
        QCOMPARE(int(plan.Action), action);
        QCOMPARE(plan.StrokeHint, strokeHint);
        QCOMPARE(plan.PartNo1, QStringLiteral("100"));
        QCOMPARE(plan.PartNo2, QStringLiteral("300"));
    }

    void cadCompareNeedsTwoQualifyingLines() {
        const QList<PartsListLine> lines{Line("100", "A"), Line("abc", "B")};
        QCOMPARE(PlanListCadCompare(lines, {true, true}, {}).Action, TListCadCompare::Step::Nothing);
    }
};

QTEST_GUILESS_MAIN(TestCompareLinks)
#include "tst_compare_links.moc"
