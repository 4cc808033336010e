/*
 * Supplies the in-memory input of the export tests: product records, list lines, column settings
 * and the context that ties them together. Lines and records meet by part number, so a number
 * changed in ExportFixtureList has to change in FillExportProducts too. A caller fills a
 * TProductList and takes the table from ExportFixtureAddInfo first, then passes both to
 * ExportFixtureContext, which stores their addresses.
 */
#pragma once
// A small parts list for the export tests: six lines of every kind the exports tell apart
// (configurable with blanks in its ident codes, with a stroke, without product record, plain,
// with alternatives), colour codes, texts with markup characters, TAB and CR LF; and a context
// whose links read back.
#include "core/catalogue/add_info.h"
#include "core/catalogue/product_list.h"
#include "core/partslist/parts_list_export.h"

#include <memory>

namespace zembrix::test {

// The type code is derived as in ExportLine, so record "1001" and line "1001" both carry
// "TYPE-1001".
inline std::unique_ptr<TProductNode> ExportRow(const QString& partNo, const QString& kind, const QString& pic,
                                               const QString& sym) {
    auto node = std::make_unique<TProductNode>();
    node->Data.PartNo = partNo;
    node->Data.TypeCode = QStringLiteral("TYPE-") + partNo;
    node->Data.Kind = kind;
    node->Data.PictureId = pic;
    node->Data.SymbolId = sym;
    node->Data.Status = QStringLiteral("W");
    return node;
}

inline void FillExportProducts(TProductList& products) {
    TProductNodes rows;
    rows.push_back(ExportRow(QStringLiteral("1001"), QStringLiteral("F"), QStringLiteral("P1001"), QStringLiteral("S1001")));
    rows.push_back(ExportRow(QStringLiteral("1002"), QStringLiteral("X"), QStringLiteral("P1002"), {}));
    rows.push_back(ExportRow(QStringLiteral("1004"), {}, QStringLiteral("P1004"), QStringLiteral("S1004")));
    rows.push_back(ExportRow(QStringLiteral("1005"), QStringLiteral("F"), QStringLiteral("P1005"), {}));
    rows.push_back(ExportRow(QStringLiteral("1006"), {}, {}, {}));
    // Hands the nodes over to the list; rows must not be read afterwards.
    products.SetRows(std::move(rows));
}

inline PartsListLine ExportLine(const QString& quantity, const QString& partNo, const QString& designation,
                                const QString& id1 = {}, const QString& id2 = {}, const QString& stroke = {},
                                quint32 colour = 0xFFFFFF) {
    PartsListLine line;
    // The quantity goes into the caption; the quantity column itself is not set here.
    line.caption = quantity;
    line.Column(PartsListColumns::ColPartNo) = partNo;
    line.Column(PartsListColumns::ColType) = QStringLiteral("TYPE-") + partNo;
    line.Column(PartsListColumns::ColDesignation) = designation;
    line.Column(PartsListColumns::ColID1) = id1;
    line.Column(PartsListColumns::ColID2) = id2;
    line.Column(PartsListColumns::ColStroke) = stroke;
    line.onlineLinks.Colour = colour;
    return line;
}

// Lines 1..6: F with blanks, X, no record (CR LF and TAB in texts), alternatives, F, plain.
inline PartsListContent ExportFixtureList() {
    PartsListContent list;
    list.lines << ExportLine(QStringLiteral("2"), QStringLiteral("1001"), QStringLiteral("Valve <b> & \"q\" 'a'"),
                             QStringLiteral("AB 12 C"), QStringLiteral("X 9"), {}, 0xF7FFF0);
    list.lines << ExportLine(QStringLiteral("1"), QStringLiteral("1002"), QStringLiteral("Cylinder\twith tab"), {}, {},
                             QStringLiteral("50"), 0xF0F7FF);
    list.lines << ExportLine(QStringLiteral("3"), QStringLiteral("99&9"), QStringLiteral("Line one\r\nline two"));
    list.lines << ExportLine(QStringLiteral("4"), QStringLiteral("1004"), QStringLiteral("Plain"), {}, {}, {}, 0xFCF8F2);
    list.lines << ExportLine(QStringLiteral("5"), QStringLiteral("1005"), QStringLiteral("Second F"),
                             QStringLiteral("Q W E"), QStringLiteral("R&T"), {}, 0xF7FFF0);
    list.lines << ExportLine(QStringLiteral("6"), QStringLiteral("1006"), QStringLiteral("Last"));
    // Index 3 is the fourth line, part 1004. Both alternatives have records and lines of their
    // own, and the column takes effect as alternatives through AlternativesInAddInfo4 in
    // ExportFixtureAddInfo.
    list.lines[3].Column(PartsListColumns::ColAddInfo4) = QStringLiteral("1005;1006");
    // Gives each line its own value, "secret 1" to "secret 6", so a protected value that turns up
    // in an export can be traced to its line.
    for (int j = 0; j < list.lines.size(); ++j)
        list.lines[j].Column(PartsListColumns::ColAddInfo) = QStringLiteral("secret ") + QString::number(j + 1);
    return list;
}

// Both arguments must outlive the returned context. A temporary, such as a direct call of
// ExportFixtureAddInfo() as argument, would leave a dangling pointer after the statement.
inline TPartsListExportContext ExportFixtureContext(const TProductList& products, const TAddInfoTable& addInfo) {
    TPartsListExportContext c;
    c.Links.Language.WebBase = QStringLiteral("https://www.kavlo.example/");
    c.Links.Language.LangPath = QStringLiteral("de/de");
    // Two forms of one suffix: the first extends a query that a link already has, the second
    // starts one.
    c.Links.CampaignInfo.SuffixAmp = QStringLiteral("&zbcid=7");
    c.Links.CampaignInfo.SuffixQuery = QStringLiteral("?zbcid=7");
    c.Links.Services.FileServer = QStringLiteral("https://files.kavlo.example/");
    c.Links.Products = &products;
    c.AddInfo = &addInfo;
    // Captions are matched to columns by position, so an entry inserted or dropped shifts those
    // behind it. Empty strings keep the places of columns without a caption.
    const char* captions[PartsListColumnCount] = {
        "Quantity", "Part no.", "Type", "Designation", "ID1", "ID2", " Stroke ", "Remarks", "Shipping date",
        "Info 1", "", "", "PU", "", "Alternatives", "", "", "", "", "", "#"};
    for (int i = 0; i < PartsListColumnCount; ++i)
        c.ColumnCaptions[i] = QString::fromLatin1(captions[i]);
    c.PhotoCaption = QStringLiteral("Photo");
    c.DrawingCaption = QStringLiteral("Drawing");
    c.SymbolCaption = QStringLiteral("Symbol");
    // Also matched by position, in the same order of link kinds that tst_export_link_captions.cpp
    // expects.
    const char* links[ExportLinkKindCount] = {"Documentation*", "Manual*", "Datasheet*", "Accessories*",
                                              "CAD/Eplan", "Photo", "Symbol", "Drawing", "Spare parts*",
                                              "Basket", "EPLAN Data Portal", "Reliability*"};
    for (int k = 0; k < ExportLinkKindCount; ++k)
        c.LinkCaptions[k] = QString::fromLatin1(links[k]);
    return c;
}

// Additional information 1 protected against copying, column 4 with alternatives.
inline TAddInfoTable ExportFixtureAddInfo() {
    // The index is one less than the number of the information: Columns[0] is number 1, Columns[3]
    // number 4. OnClipboard of number 4 keeps its default.
    TAddInfoTable t;
    t.Columns[0].Shown = true;
    t.Columns[0].OnClipboard = false;
    t.Columns[3].Shown = true;
    t.AlternativesInAddInfo4 = true;
    return t;
}

} // namespace zembrix::test
