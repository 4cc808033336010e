// The integrity of the catalogue the build embeds (the generated demo, or the folder given
// with ZEMBRIX_CATALOGUE_DIR) and of the picture archive placed beside the program: formats,
// row alignment, and every id that one column names existing where it points.
#include "core/catalogue/catalogue.h"
#include "core/catalogue/product_list.h"
#include "core/details/archive_picture.h"
#include "core/platform/data_file_hash.h"
#include "core/platform/picture_archive_copy.h"
#include "core/text/string_routines.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace zembrix;

namespace {

// The build passes both paths as string literals, which QStringLiteral needs; without the two
// definitions the file does not compile.
const QString Folder = QStringLiteral(ZEMBRIX_CATALOGUE_FOLDER);
const QString PicArchive = QStringLiteral(ZEMBRIX_PIC_ARCHIVE);

// Loads the catalogue on the first call and returns the same object afterwards. The test methods
// share it read-only, so their order does not matter and the cost of loading is paid once.
const TCatalogue& Embedded() {
    static const TCatalogue catalogue = [] {
        TCatalogue c;
        c.LoadAll(TCatalogueFolder(Folder));
        return c;
    }();
    return catalogue;
}

// Gives the bytes of a column as stored, before any decoding. A column that cannot be read comes
// back empty, so the caller can report it by name instead of failing on an empty optional.
QByteArray Raw(const QString& column) {
    return TCatalogueFolder(Folder).Read(column).value_or(QByteArray());
}

// Makes a set of the lines from index `from` on; 1 leaves out a header line. `from` must not
// exceed the number of lines, as the iterator would then pass the end.
QSet<QString> SetOf(const QStringList& lines, qsizetype from = 0) {
    return QSet<QString>(lines.cbegin() + from, lines.cend());
}

// The article columns with their header texts.
const QList<std::pair<QString, QString>> ArticleColumns = {
    {"PARTNO_", "partnoAsString"},   {"TYPE_", "type"},   {"PACKINGUNIT_", "packingUnit"},
    {"SORTTYPE_", "sortTypeNumber"}, {"BTN_", "btnZB"},   {"PIC_", "pictureFileNameZB"},
    {"SYM_", "symbolFileNameZB"},    {"XYNO_", "bnn_id"}, {"AccDataArticleIDtoLink", "linkIdZBList"}};

// Tells whether a type code has a place for a stroke: four blanks, a blank or an ellipsis between
// dashes, or a dash or capital X at the end. "EGC-70-" has one, "ZETA-1" and "slt-10-x" have none.
// These are the places where the tests of TypeWithStroke expect the stroke to go, so the two must
// change together.
bool HasStrokePlaceholder(const QString& type) {
    return type.contains(QStringLiteral("    ")) || type.contains(QStringLiteral("- -")) ||
           type.contains(QStringLiteral("-…-")) || type.endsWith(u'-') || type.endsWith(u'X');
}

// Every field of a row that a build fills, as one text.
QString RecordText(const TProductNodeData& row) {
    // Lists become text as well, so that one string comparison covers the whole row and a failure
    // shows both records in full.
    QStringList treeIds;
    for (qint32 id : row.TreeIds)
        treeIds << QString::number(id);
    QStringList filters;
    // One digit for each filter, in order: a row that is only in filter 4 has a 1 as its fifth
    // digit.
    for (bool in : row.InFilterList)
        filters << (in ? QStringLiteral("1") : QStringLiteral("0"));
    return QStringList{row.PartNo,      row.TypeCode,       row.Status,  row.Kind,          row.PackingUnit,
                       row.PictureId,   row.SymbolId,       row.GroupId, row.AccessoryLinks, row.CatalogPdf,
                       row.Designation, QString::number(row.SortKey), treeIds.join(u','), filters.join(QString())}
        .join(u'|');
}

} // namespace

class TestDemoCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void encodingsAndLineEnds() {
        // These columns must be plain ASCII without a byte order mark; the others named below
        // carry one.
        const QStringList ascii{"LBStartIDCode", "PartNoDrillTemplate", "PartNo_Tovrane",
                                "ZweiZeiligerIDCode"};
        const TCatalogueFolder folder(Folder);
        // Plain C strings, because QVERIFY2 takes its message as const char*.
        for (const char* name :
             {"PARTNO_", "TYPE_", "BNN_ID", "ProductStrings", "NodeNames", "TREENODES_", "AccTXT",
              "ARTICLES_DACH", "LFP_SEA", "TreeNode1", "X_PARTNO", "OUTDATEDPRODUCTS", "LBStartIDCode",
              "PartNoDrillTemplate", "PartNo_Tovrane", "ZweiZeiligerIDCode"}) {
            const QString column = QString::fromLatin1(name);
            const QByteArray bytes = Raw(column);
            // An empty column would pass some of the checks below without having been looked at,
            // so it fails here with its name.
            QVERIFY2(!bytes.isEmpty(), name);
            QString text;
            if (column == u"OUTDATEDPRODUCTS") {
                // This one column is UTF-16 with the low byte first. The mark takes two bytes and
                // is left out of the text; the rest is counted in units of two bytes.
                QVERIFY2(bytes.startsWith("\xFF\xFE"), name);
                text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                          (bytes.size() - 2) / 2);
            } else if (ascii.contains(column)) {
                QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), name);
                // The cast matters where char is signed: a byte such as E4 would be negative there
                // and pass the comparison with 0x80.
                for (char c : bytes)
                    QVERIFY2(static_cast<unsigned char>(c) < 0x80, name);
                text = QString::fromLatin1(bytes);
            } else {
                QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), name);
                // Skips the three bytes of the UTF-8 mark, which would otherwise stand as a
                // character in front of the first line.
                text = QString::fromUtf8(bytes.mid(3));
            }
            // Every line ends with CR LF; no lone CR or LF.
            QVERIFY2(text.endsWith(QStringLiteral("\r\n")), name);
            // Equal counts mean that each CR belongs to a pair, and the next line does the same
            // for LF. "a\r\nb\n" has two LF but one pair and fails.
            QCOMPARE(text.count(u'\r'), text.count(QStringLiteral("\r\n")));
            QCOMPARE(text.count(u'\n'), text.count(QStringLiteral("\r\n")));
        }
    }

    // Checks that columns meant to be read side by side have the same number of lines. A line too
    // many or too few would shift the values after it to the wrong article without any other sign.
    void headersAndRowAlignment() {
        const TCatalogue& c = Embedded();
        const qsizetype lines = c.PartNoList.Count();
        // Guards the comparisons that follow, since columns that are all empty would also be
        // equally long.
        QVERIFY(lines > 100);
        const TCatalogueFolder folder(Folder);
        for (const auto& [column, header] : ArticleColumns) {
            const TCatalogueColumn loaded = TCatalogueColumn::FromBytes(*folder.Read(column));
            QCOMPARE(loaded.Count(), lines);
            QCOMPARE(loaded.Line(0), header);
        }
        for (int t = 0; t < 5; ++t)
            QCOMPARE(c.TreeNodeColumns[size_t(t)].Count(), lines - 1);
        // The column holds 31 blocks of designations one after the other, a block for each
        // language. The next check ties the block length to the group ids, so a group has the same
        // place in each block.
        QCOMPARE(c.ProductStrings.Count() % 31, 0);
        QCOMPARE(c.DesignationBlockLength(), c.BnnIdList.Count());
        QCOMPARE(c.AccGroupIds.Line(0), QStringLiteral("linkGroupIdZB"));
        QCOMPARE(c.AccTexts.Line(0), QStringLiteral("txt"));
        // One header, then 26 captions for each accessory group; with the 26 groups asked for
        // below that makes 1 + 26 * 26 = 677 lines.
        QCOMPARE(c.AccTexts.Count(), 1 + 26 * (c.AccGroupIds.Count() - 1));
        QCOMPARE(c.AccGroupIds.Count() - 1, 26);
        QCOMPARE(c.AccLinkArticles.Line(0), QStringLiteral("linkGroupId,articleIdAccListSorted"));
        QCOMPARE(c.NodeNames.Count(), 26 * c.TreeNodes.Count());
        QCOMPARE(c.ShopNodeIds.Count(), c.TreeNodes.Count());
        QCOMPARE(c.NodePics.Count(), c.TreeNodes.Count());
        const QStringList strokeHeaders{"partnoAsString", "valueMinWConvertedString",
                                        "valueMaxWConvertedString", "unitIdConverted"};
        const QStringList strokeColumns{"X_PARTNO", "VALMIN", "VALMAX", "UNITID"};
        for (int i = 0; i < 4; ++i) {
            const TCatalogueColumn loaded = TCatalogueColumn::FromBytes(*folder.Read(strokeColumns[i]));
            QCOMPARE(loaded.Line(0), strokeHeaders[i]);
            // The stroke columns have a header, which the loaded limits leave out.
            QCOMPARE(loaded.Count(), qsizetype(c.XLengthInfos.size()) + 1);
        }
    }

    // Checks the order of the part numbers first, because the region check relies on line numbers
    // rising along that list.
    void partNumbersAndRegions() {
        const TCatalogue& c = Embedded();
        const QStringList& partNos = c.PartNoList.Lines();
        // Only digits are allowed, so comparing the numbers as text does not depend on case or
        // language.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{6,8}$"));
        for (qsizetype r = 1; r < partNos.size(); ++r) {
            QVERIFY2(digits.match(partNos[r]).hasMatch(), qPrintable(partNos[r]));
            // The order is that of text, not of value: "1000000" comes before "999999". Strictly
            // less also rules out duplicates.
            if (r > 1)
                QVERIFY2(partNos[r - 1] < partNos[r], qPrintable(partNos[r])); // unique, ordinal text order
        }
        QHash<QString, qsizetype> row;
        for (qsizetype r = 1; r < partNos.size(); ++r)
            row.insert(partNos[r], r);
        for (int region = 0; region < RegionCount; ++region) {
            const QStringList& list = c.RegionArticles[size_t(region)].Lines();
            QVERIFY(!list.isEmpty());
            // Starting at 0 does three jobs with one comparison below: a number that is not found
            // (-1), the header line (0) and a repeated or misplaced number all fail to be greater.
            qsizetype previous = 0;
            for (const QString& partNo : list) {
                const qsizetype r = row.value(partNo, -1);
                QVERIFY2(
                    r > previous,
                    qPrintable(QStringLiteral("%1 in ARTICLES_%2").arg(partNo, RangeRegionNames[region])));
                previous = r;
            }
        }
        // Each core range is a shuffled part of its region's list.
        for (int region = 0; region < RegionCount; ++region) {
            // The core ranges and the region lists are ordered by two different name tables, so
            // the matching list is found by name and not by the same index.
            const QString name = QLatin1String(RegionNames[region]);
            const int listIndex = int(std::find_if(std::begin(RangeRegionNames), std::end(RangeRegionNames),
                                                   [&](const char* n) { return name == QLatin1String(n); }) -
                                      std::begin(RangeRegionNames));
            const QSet<QString> members = SetOf(c.RegionArticles[size_t(listIndex)].Lines());
            const QStringList& core = c.CoreRangeLists[size_t(region)].Lines();
            // The size also gives the order check below its meaning, as a very short list could be
            // sorted by chance.
            QVERIFY(core.size() > 10);
            for (const QString& partNo : core)
                QVERIFY2(members.contains(partNo), qPrintable(partNo + u' ' + name));
            QVERIFY(!std::is_sorted(core.cbegin(), core.cend()));
        }
    }

    // Follows the values of each article to the columns they refer to, and then checks the link
    // and stroke columns from their own side, so that neither has entries without a partner.
    void articleValues() {
        const TCatalogue& c = Embedded();
        QSet<QString> kinds, pictures;
        const QSet<QString> groups = SetOf(c.BnnIdList.Lines());
        // Counted without the header, as the links of an article number the entries from 0: with
        // 501 lines, 0 to 499 are valid.
        const qsizetype links = c.AccLinkArticles.Count() - 1;
        for (qsizetype r = 1; r < c.PartNoList.Count(); ++r) {
            bool ok = false;
            const int sortNo = c.SortTypeList.Line(r).toInt(&ok);
            // The flag is needed besides the range, because text that is no number converts to 0
            // and would lie within it.
            QVERIFY(ok && sortNo >= 0 && sortNo < 70000);
            const QString kind = c.BtnList.Line(r);
            kinds.insert(kind);
            QVERIFY2(QStringList({"", "F", "X", "XQJ"}).contains(kind), qPrintable(kind));
            if (kind == u"X") {
                // An article of this kind needs both a place for the stroke in its type code and a
                // line of limits; the other kinds are not held to either.
                QVERIFY2(HasStrokePlaceholder(c.TypeList.Line(r)), qPrintable(c.TypeList.Line(r)));
                const TXLengthInfo* limits = c.FindXLengthInfo(c.PartNoList.Line(r));
                QVERIFY2(limits, qPrintable(c.PartNoList.Line(r)));
                bool minOk = false, maxOk = false;
                // The limits are stored with a decimal point, so they are read in the C locale
                // whatever the user's settings. A text that fails to convert gives 0, which could
                // still satisfy the comparison; the check of the two flags after it catches that.
                QVERIFY(QLocale::c().toDouble(limits->Min, &minOk) <
                        QLocale::c().toDouble(limits->Max, &maxOk));
                QVERIFY(minOk && maxOk);
                QCOMPARE(limits->Unit, QStringLiteral("mm"));
            }
            // Text that is no number converts to 0 and fails here too.
            QVERIFY(c.PackingUnitList.Line(r).toInt() > 0);
            QVERIFY2(groups.contains(c.GroupIdList.Line(r)), qPrintable(c.GroupIdList.Line(r)));
            QCOMPARE(c.GroupIdList.Line(r).size(), 4);
            QVERIFY(!c.PicList.Line(r).isEmpty());
            pictures.insert(c.PicList.Line(r));
            // An article without accessories has an empty line, which yields no parts and is
            // accepted.
            for (const QString& link : c.AccArticleLinks.Line(r).split(u',', Qt::SkipEmptyParts)) {
                const int e = link.toInt(&ok);
                QVERIFY(ok && e >= 0 && e < links);
            }
        }
        // Asks that the four kinds all occur; without an "X" article the stroke checks above would
        // not have run at all.
        QCOMPARE(kinds, (QSet<QString>{"", "F", "X", "XQJ"}));
        QVERIFY2(pictures.size() >= 100 && pictures.size() <= 1000,
                 qPrintable(QString::number(pictures.size())));
        // The other direction of the stroke check: limits may exist only for articles of kind "X".
        for (const TXLengthInfo& info : c.XLengthInfos)
            QCOMPARE(c.BtnList.Line(c.PartNoList.IndexOf(info.PartNo)), QStringLiteral("X"));

        // A line is a group id followed by part numbers, for example "group,100002,100010". At
        // least one part number is required.
        for (qsizetype e = 1; e < c.AccLinkArticles.Count(); ++e) {
            const QStringList fields = c.AccLinkArticles.Line(e).split(u',');
            QVERIFY(fields.size() >= 2);
            QVERIFY2(c.AccGroupIds.IndexOf(fields[0]) >= 1, qPrintable(fields[0]));
            // The sorting leaves out the first field, which is the group id. It is by text, like
            // the main list, and equal neighbours would pass.
            QVERIFY(std::is_sorted(fields.cbegin() + 1, fields.cend()));
            // At least 1, not 0, so that a match with the header line does not count as an
            // article.
            for (qsizetype f = 1; f < fields.size(); ++f)
                QVERIFY2(c.PartNoList.IndexOf(fields[f]) >= 1, qPrintable(fields[f]));
        }
        // These lists have no header, so their first line is checked as a part number too.
        for (const TCatalogueColumn* list :
             {&c.DrillTemplatePartNos, &c.IdentCodeToolPartNos, &c.RelDatasheetPartNos, &c.OutdatedCadPartNos,
              &c.AppPortalPartNos, &c.TwoLineIdentCodes}) {
            QVERIFY(!list->IsEmpty());
            for (const QString& partNo : list->Lines())
                QVERIFY2(c.PartNoList.IndexOf(partNo) >= 1, qPrintable(partNo));
        }
    }

    void fixedArticles() {
        const TCatalogue& c = Embedded();
        const qsizetype r = c.PartNoList.IndexOf(QString::fromLatin1(DefaultLastPartNo));
        // Checked before the type is read, since the line number is used as an index next.
        QVERIFY(r >= 1);
        QCOMPARE(c.TypeList.Line(r), QString::fromLatin1(DefaultLastTypeCode));
        // The start-up fallback is found whatever region the user's language chooses.
        for (const TCatalogueColumn& region : c.RegionArticles)
            QVERIFY(region.Contains(QString::fromLatin1(DefaultLastPartNo)));
        // Every two-line ident code (those of the column and the two fixed ones) is configurable.
        for (const QString& partNo : c.TwoLineIdentCodes.Lines())
            QCOMPARE(c.BtnList.Line(c.PartNoList.IndexOf(partNo)), QStringLiteral("F"));
        // The ident code test uses starts of this length, such as "VT".
        for (const QString& start : c.IdentCodeStarts.Lines())
            QCOMPARE(start.size(), 2);
    }

    // Reads the tree in file order and derives the depth of a node from its parent's. The ids
    // collected on the way then serve to check the node columns of the articles.
    void productTree() {
        const TCatalogue& c = Embedded();
        QHash<int, int> depth;
        for (qsizetype e = 0; e < c.TreeNodes.Count(); ++e) {
            const QStringList fields = c.TreeNodes.Line(e).split(u';');
            QCOMPARE(fields.size(), 3);
            bool ok = false;
            const int id = fields[0].toInt(&ok);
            QVERIFY(ok && id > 0 && id < 8000);
            // The map also serves as the set of ids seen so far, so an id used twice is found here
            // before its depth is overwritten.
            QVERIFY2(!depth.contains(id), qPrintable(fields[0]));
            const int parent = fields[1].toInt();
            QVERIFY(fields[2].isEmpty() || fields[2] == u"X");
            if (e == 0) {
                // The first line is the root. Its parent is 0, which no node can have as its id,
                // because ids must be greater than 0.
                QCOMPARE(parent, 0);
                depth.insert(id, 0);
            } else {
                // A parent must stand above its children. That lets one pass compute the depths
                // and makes a cycle impossible, as one of its nodes would have to name a parent
                // further down.
                QVERIFY2(depth.contains(parent), qPrintable(c.TreeNodes.Line(e))); // parents first
                depth.insert(id, depth.value(parent) + 1);
            }
            if (e > 0)
                QVERIFY(!c.NodePics.Line(e).isEmpty());
        }
        // The root has no picture; the archive test relies on this when it skips the first line.
        QVERIFY(c.NodePics.Line(0).isEmpty());
        // The root counts as 0, so a depth of 4 or 5 means five or six levels.
        const int deepest = *std::max_element(depth.cbegin(), depth.cend());
        QVERIFY(deepest >= 4 && deepest <= 5);
        QVERIFY(c.TreeNodes.Count() >= 1000 && c.TreeNodes.Count() <= 2500);

        qsizetype withLeaf = 0;
        std::array<qsizetype, 5> used{};
        for (int t = 0; t < 5; ++t)
            for (const QString& id : c.TreeNodeColumns[size_t(t)].Lines()) {
                // An article need not use all five columns, so an empty entry is valid and only
                // filled ones are counted.
                if (id.isEmpty())
                    continue;
                ++used[size_t(t)];
                QVERIFY2(depth.contains(id.toInt()), qPrintable(id));
                if (t == 0)
                    ++withLeaf;
            }
        // Up to about two per cent of the articles may lack an entry in the first column. With
        // 20000 articles, 19600 must have one.
        QVERIFY(withLeaf >= c.ArticleCount() * 98 / 100);
        // For the other four columns one entry is enough to show that the column is in use.
        for (int t = 1; t < 5; ++t)
            QVERIFY2(used[size_t(t)] > 0, qPrintable(QStringLiteral("TreeNode%1").arg(t + 1)));
    }

    // Designation block b and caption column k hold the language the language table gives them.
    void languageBlocks_data() {
        // Blocks and columns count from 1 and run separately: English is block 6 of the
        // designations but column 4 of the captions.
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("cylinder"); // the designation of a plain standard cylinder
        QTest::addColumn<QString>("valves");   // the caption of the accessory group "Ventile"
        QTest::newRow("English") << 6 << 4 << "Standard cylinder, double-acting"
                                 << "Valves";
        QTest::newRow("German") << 4 << 3 << "Normzylinder, doppeltwirkend"
                                << "Ventile";
        QTest::newRow("French") << 9 << 7 << QStringLiteral("Vérin normalisé, double effet")
                                << "Distributeurs";
        QTest::newRow("Spanish") << 8 << 6 << QStringLiteral("Cilindro normalizado, doble efecto")
                                 << QStringLiteral("Válvulas");
        QTest::newRow("Italian") << 12 << 10 << "Cilindro normalizzato, doppio effetto"
                                 << "Valvole";
        QTest::newRow("Simplified Chinese")
            << 30 << 25 << QStringLiteral("标准气缸，双作用") << QStringLiteral("阀门");
    }
    void languageBlocks() {
        QFETCH(int, block);
        QFETCH(int, column);
        QFETCH(QString, cylinder);
        QFETCH(QString, valves);
        const TCatalogue& c = Embedded();
        const qsizetype length = c.DesignationBlockLength();
        const qsizetype englishRow =
            c.ProductStrings.Lines().indexOf(QStringLiteral("Standard cylinder, double-acting"), 5 * length);
        // The upper bound matters because the search runs on to the end of the column and could
        // find the text in a later block. The lower one rejects -1, the result for no match.
        QVERIFY(englishRow >= 5 * length && englishRow < 6 * length);
        // Taking off the start of the block leaves the place within it, which is also the line of
        // the group id. With blocks of 500 lines, row 2507 is place 7.
        QCOMPARE(c.Designation(c.BnnIdList.Line(englishRow - 5 * length), block), cylinder);
        QCOMPARE(c.GetAccessoryGroupCaption(QStringLiteral("Ventile"), column), valves);
        QCOMPARE(c.NodeNames.Line(column - 1).isEmpty(), false); // the root's caption
    }

    // The catalogue's rows are built in parts side by side: every row is the article's record as
    // a single look-up makes it, in the catalogue's order, with the customer's key rows after
    // their article, for the whole catalogue, a region, and the customer's own part numbers.
    void rowsBuiltInPartsAreTheArticlesInOrder_data() {
        // Stored as int because the enumeration would have to be registered with Qt's meta-type
        // system to serve as a column.
        QTest::addColumn<int>("range");
        QTest::addColumn<bool>("ownPartNumbers");
        QTest::newRow("world") << int(TProductRange::World) << false;
        QTest::newRow("region") << int(TProductRange::EMEA) << false;
        QTest::newRow("own part numbers and key rows") << int(TProductRange::World) << true;
    }
    void rowsBuiltInPartsAreTheArticlesInOrder() {
        QFETCH(int, range);
        QFETCH(bool, ownPartNumbers);
        const TCatalogue& c = Embedded();
        // A small catalogue might be built in one go and leave the joining of parts untested.
        QVERIFY(c.PartNoList.Count() > 20000); // several parts
        TProductListInputs inputs;
        inputs.Range = TProductRange(range);
        inputs.RegionIndex = 2;
        inputs.DesignationBlock = 3;
        std::vector<qsizetype> expected; // the lines of "PARTNO_" the rows are made from
        // The ranges from DACH on are numbered like the regions, so the difference is the index of
        // the region. For the world it has no meaning, and the condition below does not reach it.
        const int region = range - int(TProductRange::DACH);
        // The customer's case takes every third line, so that the rows kept are spread over the
        // whole catalogue and not gathered in one part.
        for (qsizetype r = 1; r < c.PartNoList.Count(); ++r)
            if (ownPartNumbers ? r % 3 == 0
                               : inputs.Range == TProductRange::World || c.RegionMembership(region)[size_t(r)])
                expected.push_back(r);
        if (ownPartNumbers) {
            QSet<QString> own;
            // The sets hold case-folded numbers, and the filter below does the same.
            for (qsizetype r : expected)
                own.insert(c.PartNoList.Line(r).toCaseFolded());
            inputs.Customer.VisiblePartNumbers = own;
            inputs.Customer.ProductFilters[4] = QSet<QString>{c.PartNoList.Line(expected[7]).toCaseFolded()};
            // A key row after every hundredth article.
            inputs.Customer.CustomerKeyRows = [](const TProductNodeData& article, std::vector<TProductNodeData>& rows) {
                // The choice depends on the part number, not on the position: 100200 gets a key
                // row and 100201 does not. The check below repeats the same condition, so the two
                // must stay equal.
                if (article.PartNo.toInt() % 100 != 0)
                    return;
                TProductNodeData key = article;
                // The key row is a copy of the article that differs in its kind, which is how the
                // check tells the two apart.
                key.Kind = QStringLiteral("T");
                rows.push_back(key);
            };
        }
        // Holds for the customer's case too, which keeps a third of the articles: it needs at
        // least 30003 of them, more than the count asked for above.
        QVERIFY(expected.size() > 10000);

        TProductList list;
        list.Build(c, inputs);
        // Runs apart from the article lines, since a key row moves it on by one more.
        size_t row = 0;
        for (qsizetype r : expected) {
            // The expected record comes from the single look-up with the same inputs, so the test
            // compares two ways to the same row and needs no fixed values.
            TProductNodeData record = MakeArticleRecord(c, r, inputs, 0);
            // The mark for the customer's filter is set here from the known input, not taken from
            // the look-up.
            record.InFilterList[4] = ownPartNumbers && r == expected[7];
            // Ends the test with a message if rows are missing, instead of reading past the end.
            QVERIFY(row < list.Rows().size());
            QCOMPARE(RecordText(list.Rows()[row]->Data), RecordText(record));
            ++row;
            if (ownPartNumbers && record.PartNo.toInt() % 100 == 0) {
                QVERIFY(row < list.Rows().size());
                QCOMPARE(list.Rows()[row]->Data.Kind, QStringLiteral("T"));
                QCOMPARE(list.Rows()[row]->Data.PartNo, record.PartNo);
                ++row;
            }
        }
        // The loop stops at the last expected row, so only this finds surplus rows after it.
        QCOMPARE(row, list.Rows().size());
    }

    void phasedOutProducts() {
        const TCatalogue& c = Embedded();
        const qsizetype length = c.DesignationBlockLength();
        // English is block 6, so its designations are the lines from 5 * length on, one block
        // long.
        const QSet<QString> english = SetOf(c.ProductStrings.Lines().mid(5 * length, length));
        QSet<QString> partNos;
        qsizetype translated = 0;
        for (const QString& line : c.OutdatedProducts.Lines()) {
            QCOMPARE(TokenCount(line, QStringLiteral(";")), 3);
            // Tokens count from 1: the first is the part number, the third the designation.
            const QString partNo = GetToken(line, QStringLiteral(";"), 1);
            QVERIFY(!partNos.contains(partNo));
            partNos.insert(partNo);
            // A phased-out product must be gone from the main list; one number in both would be
            // current and outdated at once.
            QVERIFY2(c.PartNoList.IndexOf(partNo) < 0, qPrintable(partNo));
            if (english.contains(GetToken(line, QStringLiteral(";"), 3)))
                ++translated;
        }
        QVERIFY(c.OutdatedProducts.Count() > 1000);
        // Between 40 and 60 per cent must have a known English designation, worked out in whole
        // numbers: for 2000 lines, 800 to 1200. A share near 0 or 1 would leave one of the two
        // cases hardly covered.
        QVERIFY(translated * 10 >= c.OutdatedProducts.Count() * 4 &&
                translated * 10 <= c.OutdatedProducts.Count() * 6);
    }

    // Checks by name that the archive holds both sizes of each picture and symbol in use, then
    // loads one sample of each of the four sorts, as loading them all is not needed to see the
    // sizes.
    void pictureArchive() {
        LocalArchive archive;
        QString error;
        QVERIFY2(archive.Open(PicArchive, LocalArchivePassword, &error), qPrintable(error));
        const TCatalogue& c = Embedded();
        const QSet<QString> pictures = SetOf(c.PicList.Lines(), 1) + SetOf(c.NodePics.Lines(), 1);
        for (const QString& id : pictures) {
            QVERIFY2(archive.Contains(QStringLiteral("pic/") + id + QStringLiteral("_378x283-j.jpg")),
                     qPrintable(id));
            QVERIFY2(archive.Contains(QStringLiteral("si0/") + id + QStringLiteral("_30x30-j.jpg")),
                     qPrintable(id));
        }
        QSet<QString> symbols = SetOf(c.SymList.Lines(), 1);
        // Symbols are optional, so the empty text can be in the set; it would lead to a file name
        // without an id.
        symbols.remove(QString());
        QVERIFY(!symbols.isEmpty());
        for (const QString& id : symbols) {
            QVERIFY2(archive.Contains(QStringLiteral("sy1/") + id + QStringLiteral("_90x67-j.jpg")),
                     qPrintable(id));
            QVERIFY2(archive.Contains(QStringLiteral("sym/") + id + QStringLiteral("_378x283-j.jpg")),
                     qPrintable(id));
        }
        // Every picture at the size its name gives.
        const QString picture = *pictures.cbegin();
        // The first element of a hash set is an arbitrary one, so different runs may load
        // different samples.
        const QString symbol = *symbols.cbegin();
        // The folder is given with a backslash here and with a slash above, and both must lead to
        // the same entry.
        QCOMPARE(LoadArchivePicture(archive, true, QStringLiteral("pic\\"),
                                    picture + QStringLiteral("_378x283-j.jpg"))
                     .size(),
                 QSize(378, 283));
        QCOMPARE(LoadArchivePicture(archive, true, QStringLiteral("si0\\"),
                                    picture + QStringLiteral("_30x30-j.jpg"))
                     .size(),
                 QSize(30, 30));
        QCOMPARE(LoadArchivePicture(archive, true, QStringLiteral("sy1\\"),
                                    symbol + QStringLiteral("_90x67-j.jpg"))
                     .size(),
                 QSize(90, 67));
        QCOMPARE(LoadArchivePicture(archive, true, QStringLiteral("sym\\"),
                                    symbol + QStringLiteral("_378x283-j.jpg"))
                     .size(),
                 QSize(378, 283));

        // The build compiled the hash of exactly this archive into the program.
        QCOMPARE(ReleasePictureArchiveHash(), DataFileHash(QFile::encodeName(PicArchive).toStdString()));
        // Two hashes of 0 would pass the comparison above, so 0 is ruled out separately.
        QVERIFY(ReleasePictureArchiveHash() != 0);
    }
};

// This macro creates an application object, while the ident code tests do with the variant without
// a GUI.
QTEST_MAIN(TestDemoCatalogue)
#include "tst_demo_catalogue.moc"
