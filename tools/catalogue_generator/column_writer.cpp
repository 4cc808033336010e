/*
 * Writes a finished DemoCatalogue into a folder as column files, one text file per column and one
 * value per line. Related columns are matched by line number, so the files about articles, groups,
 * nodes or open strokes are each filled in the order of one shared list. Writer does the encoding
 * and saving and keeps an error text, which WriteColumns looks at once, after the last column.
 */
#include "demo_catalogue.h"

#include "core/catalogue/catalogue_fixed_data.h"

#include <QDir>
#include <QSaveFile>

namespace zembrix::demo {

namespace {

enum class Encoding { Utf8Bom, Utf16LeBom, Ascii };

// Lines ending in CR LF, in the column's encoding.
QByteArray Encode(const QStringList& lines, Encoding encoding) {
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    switch (encoding) {
    case Encoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Utf16LeBom: {
        QByteArray bytes("\xFF\xFE", 2);
        bytes.reserve(2 + text.size() * 2);
        for (QChar c : text) {
            // Low byte first on every host: Ø (U+00D8) becomes D8 00. QChar is a UTF-16 unit, so a
            // character beyond U+FFFF goes out as its two surrogates.
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }
    case Encoding::Ascii:
        // The generated part numbers are plain digits, for which Latin-1 and ASCII are the same
        // bytes; a character beyond Latin-1 would be lost here.
        return text.toLatin1();
    }
    return {};
}

struct Writer {
    QString folder;
    QString error;
    bool Write(const QString& name, const QStringList& lines, Encoding encoding = Encoding::Utf8Bom) {
        // After one failure the later columns are skipped, so the message stays that of the first;
        // columns committed before it remain in the folder.
        if (!error.isEmpty())
            return false;
        QSaveFile file(folder + u'/' + name);
        // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed
        // write leaves an existing column as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(Encode(lines, encoding)) < 0 || !file.commit()) {
            error = QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
            return false;
        }
        return true;
    }
    // An article column: its header, then one line per article.
    template <typename F>
    bool Article(const DemoCatalogue& demo, const QString& name, const char* header, F value) {
        QStringList lines{QString::fromLatin1(header)};
        lines.reserve(qsizetype(demo.articles.size()) + 1);
        for (const auto& a : demo.articles)
            lines.append(value(a));
        return Write(name, lines);
    }
};

} // namespace

// Returns false with a message in error, which may be null. The indexes inside demo, such as an
// article's group, are used unchecked, so they must fit its lists as BuildDemoCatalogue makes
// them.
bool WriteColumns(const DemoCatalogue& demo, const QString& folder, QString* error) {
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Cannot create %1").arg(folder);
        return false;
    }
    Writer w{folder, {}};
    using A = zembrix::demo::Article;

    w.Article(demo, QStringLiteral("PARTNO_"), "partnoAsString", [](const A& a) { return a.partNo; });
    w.Article(demo, QStringLiteral("TYPE_"), "type", [](const A& a) { return a.type; });
    w.Article(demo, QStringLiteral("PACKINGUNIT_"), "packingUnit", [](const A& a) { return a.packingUnit; });
    w.Article(demo, QStringLiteral("SORTTYPE_"), "sortTypeNumber",
              [](const A& a) { return QString::number(a.sortNo); });
    w.Article(demo, QStringLiteral("BTN_"), "btnZB", [](const A& a) { return a.kind; });
    w.Article(demo, QStringLiteral("PIC_"), "pictureFileNameZB", [](const A& a) { return a.pictureId; });
    w.Article(demo, QStringLiteral("SYM_"), "symbolFileNameZB", [](const A& a) { return a.symbolId; });
    // Article::group is a position in demo.groups; the column gets the id found there.
    w.Article(demo, QStringLiteral("XYNO_"), "bnn_id",
              [&demo](const A& a) { return QString::number(demo.groups[size_t(a.group)].id); });
    // The numbers in accessoryLinks count the relations from 0, so 0 means the line right after
    // the header of AccDataLinkToAccArticleIDListZB.
    w.Article(demo, QStringLiteral("AccDataArticleIDtoLink"), "linkIdZBList",
              [](const A& a) { return a.accessoryLinks; });

    // The tree columns have no header: article r is their line r - 1.
    for (int t = 0; t < 5; ++t) {
        QStringList lines;
        // An article without a node in this slot gets an empty line; leaving the line out would
        // shift all later articles.
        for (const A& a : demo.articles)
            lines.append(a.tree[size_t(t)] ? QString::number(a.tree[size_t(t)]) : QString());
        w.Write(QStringLiteral("TreeNode%1").arg(t + 1), lines);
    }

    // Product groups and their designations, block b holding the language of designation column b.
    QStringList bnnIds, productStrings;
    for (const Group& g : demo.groups)
        bnnIds.append(QString::number(g.id));
    // The language is the outer loop: with 100 groups, group 5 (from 0) of block 2 stands 105
    // lines after the first.
    for (int block = 1; block <= DesignationLanguageCount; ++block)
        for (int g = 0; g < int(demo.groups.size()); ++g)
            productStrings.append(demo.Designation(g, DesignationBlockLang(block)));
    w.Write(QStringLiteral("BNN_ID"), bnnIds);
    w.Write(QStringLiteral("ProductStrings"), productStrings);

    // Regions.
    for (int r = 0; r < 8; ++r)
        w.Write(QStringLiteral("ARTICLES_") + QLatin1String(RangeRegionNames[r]),
                demo.regionArticles[size_t(r)]);
    // coreRanges and regionArticles order the regions differently, so each loop needs its own
    // table of names.
    for (int r = 0; r < 8; ++r)
        w.Write(QStringLiteral("LFP_") + QLatin1String(RegionNames[r]), demo.coreRanges[size_t(r)]);

    // Accessories: the relations, the groups and their 26 captions each.
    QStringList links{QStringLiteral("linkGroupId,articleIdAccListSorted")};
    links.append(demo.accessoryLinks);
    w.Write(QStringLiteral("AccDataLinkToAccArticleIDListZB"), links);
    QStringList groupIds{QStringLiteral("linkGroupIdZB")}, groupTexts{QStringLiteral("txt")};
    for (const AccessoryGroup& g : AccessoryGroups()) {
        groupIds.append(QString::fromLatin1(g.id));
        for (int column = 1; column <= CaptionLanguageCount; ++column)
            groupTexts.append(g.caption.In(CaptionColumnLang(column)));
    }
    w.Write(QStringLiteral("AccGroupID"), groupIds);
    w.Write(QStringLiteral("AccTXT"), groupTexts);

    // The product tree.
    QStringList nodes, shopIds, nodePictures, nodeNames;
    // The root, for example, becomes "10;0;X"; a node without the flag ends in ";".
    for (const TreeNode& n : demo.nodes) {
        nodes.append(
            QStringLiteral("%1;%2;%3").arg(n.id).arg(n.parent).arg(n.flag ? QStringLiteral("X") : QString()));
        shopIds.append(n.shopId);
        nodePictures.append(n.pictureId);
        for (int column = 1; column <= CaptionLanguageCount; ++column)
            nodeNames.append(n.caption[size_t(CaptionColumnLang(column))]);
    }
    w.Write(QStringLiteral("TREENODES_"), nodes);
    w.Write(QStringLiteral("ZunNodeID"), shopIds);
    w.Write(QStringLiteral("NodePIC"), nodePictures);
    w.Write(QStringLiteral("NodeNames"), nodeNames);

    // Phased-out products (UTF-16) and the small lists.
    w.Write(QStringLiteral("OUTDATEDPRODUCTS"), demo.outdated, Encoding::Utf16LeBom);
    w.Write(QStringLiteral("PartNoDrillTemplate"), demo.drillTemplates, Encoding::Ascii);
    w.Write(QStringLiteral("PartNoIDCodeTool"), demo.identCodeTool);
    w.Write(QStringLiteral("RelDataSheet"), demo.relDatasheets);
    w.Write(QStringLiteral("OUTDATED_CAD"), demo.outdatedCad);
    w.Write(QStringLiteral("PartNo_Tovrane"), demo.appPortal, Encoding::Ascii);
    w.Write(QStringLiteral("ZweiZeiligerIDCode"), demo.twoLineIdentCodes, Encoding::Ascii);
    w.Write(QStringLiteral("LBStartIDCode"),
            {QStringLiteral("VT"), QStringLiteral("CP"), QStringLiteral("MP"), QStringLiteral("EL"),
             QStringLiteral("CM")},
            Encoding::Ascii);
    w.Write(QStringLiteral("PRICEUSERS"), {QStringLiteral("DEMOUSER"), QStringLiteral("MUSTERMANN"),
                                           QStringLiteral("SMITHJ"), QStringLiteral("DUPONTM")});

    // Stroke limits of the "X" articles.
    QStringList xPartNos{QStringLiteral("partnoAsString")},
        minima{QStringLiteral("valueMinWConvertedString")},
        maxima{QStringLiteral("valueMaxWConvertedString")}, units{QStringLiteral("unitIdConverted")};
    // The four lists grow together, so one line number gives an article's part number, limits and
    // unit.
    for (const A& a : demo.articles) {
        if (a.kind != u"X")
            continue;
        xPartNos.append(a.partNo);
        minima.append(a.xMin);
        maxima.append(a.xMax);
        units.append(QStringLiteral("mm"));
    }
    w.Write(QStringLiteral("X_PARTNO"), xPartNos);
    w.Write(QStringLiteral("VALMIN"), minima);
    w.Write(QStringLiteral("VALMAX"), maxima);
    w.Write(QStringLiteral("UNITID"), units);

    if (!w.error.isEmpty()) {
        if (error)
            *error = w.error;
        return false;
    }
    return true;
}

} // namespace zembrix::demo
