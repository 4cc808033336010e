// The column loader, the product model and the catalogue lookups on the hand-made fixture
// catalogue (tests/fixtures/catalogue, described in its README).
#include "core/catalogue/catalogue.h"
#include "core/platform/data_file_hash.h"
#include "core/catalogue/product_list.h"
#include "core/catalogue/product_regions.h"
#include "support/test_support.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

using namespace zembrix;

namespace {

QString FixtureCatalogue() {
    return test::FixturesFolder() + QStringLiteral("/catalogue");
}

// Loaded at the first call and shared by the tests from then on, hence const. A test that removes
// files or watches the loading itself makes its own TCatalogue.
const TCatalogue& Fixture() {
    static const TCatalogue catalogue = [] {
        TCatalogue c;
        c.LoadAll(TCatalogueFolder(FixtureCatalogue()));
        return c;
    }();
    return catalogue;
}

// "partno kind status designation" per row, in build order.
QStringList Describe(const TProductList& list) {
    // An empty kind is written as "-", so that a missing kind shows in the expected text: "100001
    // - W Standard cylinder". The texts are filled in by one call, which leaves a percent sign
    // inside a value alone.
    QStringList rows;
    for (const auto& node : list.Rows())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(node->Data.PartNo, node->Data.Kind.isEmpty() ? QStringLiteral("-") : node->Data.Kind,
                         node->Data.Status, node->Data.Designation);
    return rows;
}

// A customer's own product as a data source would deliver it. Tree id 9000 is the first of the ten
// ids, 9000 to 9009, that getShownPartNo expects to stand for additional groups.
TProductNodeData Additional(const QString& partNo, const QString& status, int sortKey) {
    TProductNodeData row;
    row.PartNo = partNo;
    row.Status = status;
    row.Kind = QStringLiteral("A");
    row.SortKey = sortKey;
    row.Designation = QStringLiteral("Customer part");
    row.GroupId = QStringLiteral("4711|2");
    row.TreeIds[0] = 9000;
    return row;
}

} // namespace

// A slot ending in `_data` supplies the rows for the test of the same name, which runs once per
// row and picks up the values with QFETCH. A failed QCOMPARE or QVERIFY returns from the function
// it stands in, so later checks of that run are skipped.
class TestCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- Column loader -----------------------------------------------------------------------

    void lineEndsAndEncodings_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF, UTF-8 with BOM")
            << "TYPE_"
            << QStringList{"type",     "ALPH-10-25-A", "ALPH-10-    -A", "BETA-M5-24DC", "BETA-M5-230AC",
                           "GAMM-8-6", "DELT-20-100",  "EPSI-32-200-B",  "ZETA-1"};
        QTest::newRow("LF") << "PACKINGUNIT_"
                            << QStringList{"packingUnit", "1", "1", "1", "1", "10", "1", "1", "1"};
        QTest::newRow("lone CR") << "SORTTYPE_"
                                 << QStringList{
                                        "sortTypeNumber", "30", "31", "10", "11", "20", "40", "50", "0"};
        // The empty lines have to stay because columns are matched by line number: dropping one
        // would shift the values of the articles after it.
        QTest::newRow("no final line break, empty lines kept")
            << "AccDataArticleIDtoLink" << QStringList{"linkIdZBList", "0", "", "0,1", "", "", "", "", "1"};
        QTest::newRow("UTF-16 LE with BOM, an empty line")
            << "OUTDATEDPRODUCTS"
            << QStringList{"900001;OLD-1;Solenoid valve",
                           QStringLiteral("900002;OLD-2;Cylinder Ø 40, earlier series"), "",
                           "900003;OLD-3;Plastic tubing"};
        QTest::newRow("ASCII without BOM") << "PartNo_Tovrane" << QStringList{"400007"};
        QTest::newRow("empty column") << "ARTICLES_IN" << QStringList{};
    }
    void lineEndsAndEncodings() {
        QFETCH(QString, column);
        QFETCH(QStringList, lines);
        // Reading and decoding are separate steps. The optional is empty when the column does not
        // exist, whereas an empty column still passes this check and decodes to no lines.
        const std::optional<QByteArray> bytes = TCatalogueFolder(FixtureCatalogue()).Read(column);
        QVERIFY(bytes);
        QCOMPARE(TCatalogueColumn::FromBytes(*bytes).Lines(), lines);
    }

    // Covers both kinds of lookup, files by name and lines by text. Case is ignored, but the rest
    // of the name must match: "partno_" finds PARTNO_, and "PARTNO" without the underscore finds
    // nothing.
    void columnNamesAndLookupsIgnoreCase() {
        const TCatalogueFolder folder(FixtureCatalogue());
        QVERIFY(folder.Read(QStringLiteral("partno_")));
        QVERIFY(folder.ReadLater(QStringLiteral("Outdatedproducts")));
        QVERIFY(!folder.Read(QStringLiteral("PARTNO")));

        TCatalogueColumn column(QStringList{"header", "Ventile", "ABC", "ventile", "abc"});
        QCOMPARE(column.IndexOf(u"VENTILE"), 1); // the first of equal lines
        QCOMPARE(column.IndexOf(u"abc"), 2);
        QCOMPARE(column.IndexOf(u"missing"), -1);
        column.Append(QStringLiteral("Late"));
        QCOMPARE(column.IndexOf(u"LATE"), 5);
        // A line number outside the column, on either side, reads as an empty string.
        QCOMPARE(column.Line(99), QString());
        QCOMPARE(column.Line(-1), QString());
    }

    // Lines share the column's text: changing one, or dropping the column, touches no other.
    void linesShareTheColumnSafely() {
        // Declared outside the block so that both outlive the column, which is gone when they are
        // compared at the end.
        QString kept;
        QString changed;
        {
            // Three bytes of BOM, one CR LF, one LF and no final break: three lines, the first
            // without a trace of the BOM.
            TCatalogueColumn column =
                TCatalogueColumn::FromBytes(QByteArrayLiteral("\xEF\xBB\xBFone\r\ntwo\nthree"));
            QCOMPARE(column.Count(), 3);
            kept = column.Line(1);
            changed = column.Line(0);
            changed.append(QStringLiteral("-more"));
            changed[0] = u'O';
            QCOMPARE(column.Line(0), QStringLiteral("one"));
            QCOMPARE(column.Line(1), QStringLiteral("two"));
            // Each line ends where a terminated string would, for callers that read the units.
            QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(column.Line(2).utf16())), QStringLiteral("three"));
        }
        QCOMPARE(kept, QStringLiteral("two"));
        kept.append(u'!'); // the only owner of the text now: still its own line
        QCOMPARE(kept, QStringLiteral("two!"));
        QCOMPARE(changed, QStringLiteral("One-more"));
    }

    // Readers hand out lines that share the column's text and take their references to it in
    // batches: what is held is counted right while a reader lives and after it ends, and
    // readers on several threads read one column at once.
    void readersShareTheColumnOnSeveralThreads() {
        // The text ends with a line break, and that must not count as a further empty line: 5000
        // lines, not 5001.
        QString text;
        for (int i = 0; i < 5000; ++i)
            text += QStringLiteral("line %1\n").arg(i);
        const TCatalogueColumn column = TCatalogueColumn::FromBytes(text.toUtf8());
        QCOMPARE(column.Count(), 5000);
        // Looks into QString's own data block for its reference count, since no public call gives
        // it. The probe is itself a reference to the text, hence the minus one.
        const auto references = [&column] { // of the text, not counting the probe itself
            const QString probe = column.Line(0);
            return const_cast<QString&>(probe).data_ptr().d_ptr()->ref_.loadRelaxed() - 1;
        };
        // The count with no line held by the test. The later checks are relative to it, so they do
        // not depend on how many references the column itself keeps.
        const int alone = references();
        std::vector<QString> held;
        {
            TColumnReader reader(column);
            for (qsizetype i = 0; i < 1500; ++i)
                held.push_back(reader.Line(i));
            QCOMPARE(held[1499], QStringLiteral("line 1499"));
            // At least, not exactly: a living reader may have taken a batch of references that it
            // has not handed out yet.
            QVERIFY(references() >= alone + 1500);
        }
        // With the reader gone the unused part of its batch must be given back, leaving one
        // reference per held line. Too few would free the text while lines still use it; too many
        // would keep it for good.
        QCOMPARE(references(), alone + 1500);
        held.clear();
        QCOMPARE(references(), alone);

        // Sized before the threads start, so the vector each thread fills stays in place and no
        // two threads share one.
        std::vector<std::vector<QString>> read(4);
        std::vector<std::thread> threads;
        // The loop variable is captured by value, since it moves on while the thread runs. The
        // column is captured by reference and is read by all four threads without a lock.
        for (size_t t = 0; t < read.size(); ++t)
            threads.emplace_back([&column, &lines = read[t], t] {
                TColumnReader reader(column);
                // Steps of two from a start of 0 to 3: threads 0 and 2 read the same even lines
                // and threads 1 and 3 the same odd ones, so the threads really compete for the
                // same text.
                for (qsizetype i = qsizetype(t); i < column.Count(); i += 2)
                    lines.push_back(reader.Line(i));
            });
        for (std::thread& thread : threads)
            thread.join();
        for (size_t t = 0; t < read.size(); ++t) {
            QCOMPARE(read[t].size(), size_t((5000 - t + 1) / 2));
            for (size_t k = 0; k < read[t].size(); k += 97)
                QCOMPARE(read[t][k], QStringLiteral("line %1").arg(t + 2 * k));
        }
        // 2500 + 2500 + 2499 + 2499 = 9998 references, exactly. An update lost between two threads
        // would show here.
        QCOMPARE(references(), alone + int(read[0].size() + read[1].size() + read[2].size() + read[3].size()));
        read.clear();
        QCOMPARE(references(), alone);
    }

    // Lines are found from sparse marks: every line reads back whatever the order of reading,
    // for short and long lines, raw ASCII and decoded text, NULs inside a line, and lines
    // appended after the load (one with a NUL among them).
    void linesReadBackInAnyOrder_data() {
        // The prefix is the BOM that decides the decoding, none for plain ASCII, and the filler is
        // added to some of the lines. The fillers with letters beyond ASCII are paired with a BOM.
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QString>("filler");
        QTest::newRow("short ASCII lines") << QByteArray() << QString();
        QTest::newRow("short lines, UTF-8") << QByteArray("\xEF\xBB\xBF") << QStringLiteral("ä");
        QTest::newRow("long lines") << QByteArray() << QString(70, u'x');
        // QStringLiteral takes its length from the literal, so the text goes on past the NUL with
        // the "b" after it.
        QTest::newRow("a NUL inside lines") << QByteArray() << QStringLiteral("a\u0000b");
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") << QStringLiteral("Ω");
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") << QStringLiteral("Ω");
    }
    void linesReadBackInAnyOrder() {
        QFETCH(QByteArray, prefix);
        QFETCH(QString, filler);
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines << (i % 7 == 3 ? QString() : QString::number(i * 37) + (i % 5 == 0 ? filler : QString()));
        // Joined without a final break. The last line, 299, is not empty, so the text does not end
        // in a line break whose meaning would be open.
        const QString text = lines.join(QStringLiteral("\r\n"));
        QByteArray bytes = prefix;
        if (prefix.startsWith("\xFF\xFE") || prefix.startsWith("\xFE\xFF")) {
            // Writes each UTF-16 unit byte by byte, independent of the machine's own order: the
            // omega, 0x03A9, goes out as A9 03 for little endian and 03 A9 for big endian.
            const bool little = prefix.startsWith("\xFF");
            for (const QChar c : text) {
                const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xFF);
                bytes.append(little ? low : high).append(little ? high : low);
            }
        } else {
            bytes += text.toUtf8();
        }
        // One column decoded from bytes and one made from the list of lines. Both must give the
        // same answers, though they reach their text in different ways.
        const TCatalogueColumn loaded = TCatalogueColumn::FromBytes(bytes);
        const TCatalogueColumn built(lines);
        for (const TCatalogueColumn* column : {&loaded, &built}) {
            QCOMPARE(column->Count(), lines.size());
            QCOMPARE(column->Lines(), lines);
            // A fixed seed, so a failure comes back on the next run. The jumps forwards and
            // backwards rule out a reader that is right only when it goes through the lines in
            // order.
            QRandomGenerator random(7);
            for (int k = 0; k < 2000; ++k) {
                const qsizetype i = random.bounded(int(lines.size()));
                QCOMPARE(column->View(i).toString(), lines[i]);
                QCOMPARE(column->Line(i), lines[i]);
            }
            QCOMPARE(column->IndexOf(lines[123]), 123);
        }
        // Made from a copy, so the loaded column stays as it was while the copy grows.
        TCatalogueColumn appended = loaded;
        appended.Append(QStringLiteral("late"));
        appended.Append(QStringLiteral("with\u0000nul"));
        // An empty string is a line too and must raise the count, like the empty lines of a file.
        appended.Append(QString());
        lines << QStringLiteral("late") << QStringLiteral("with\u0000nul") << QString();
        QCOMPARE(appended.Lines(), lines);
        // Reads from the end, so the appended lines come first and the loaded ones after them. The
        // decrement inside the condition makes the last index read 0.
        for (qsizetype i = lines.size(); i-- > 0;)
            QCOMPARE(appended.View(i).toString(), lines[i]);
        // Three lines were appended and this is the first of them, hence the size less 3. It is
        // found in another case, as loaded lines are.
        QCOMPARE(appended.IndexOf(u"LATE"), lines.size() - 3);

        // A column moved from is empty; the one moved to reads on.
        const TCatalogueColumn moved = std::move(appended);
        QCOMPARE(appended.Count(), 0); // NOLINT(bugprone-use-after-move)
        QCOMPARE(appended.Line(0), QString());
        QCOMPARE(moved.Line(lines.size() - 3), QStringLiteral("late"));
    }

    // Pairs whose case differs beyond A to Z. The last letter pair, U+10400 and U+10428, takes two
    // UTF-16 units per letter, so folding one unit at a time would miss it.
    void lookupsFoldCaseBeyondAscii_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("asked");
        QTest::newRow("Latin-1") << QStringLiteral("Zylinder Ø 40") << QStringLiteral("ZYLINDER ø 40");
        QTest::newRow("Greek") << QStringLiteral("Σύστημα") << QStringLiteral("σύστημα");
        QTest::newRow("beyond the BMP") << QStringLiteral("x\U00010400y") << QStringLiteral("X\U00010428Y");
        QTest::newRow("long") << QStringLiteral("Standard cylinder, double-acting")
                              << QStringLiteral("STANDARD CYLINDER, DOUBLE-ACTING");
    }
    void lookupsFoldCaseBeyondAscii() {
        QFETCH(QString, line);
        QFETCH(QString, asked);
        TCatalogueColumn column(QStringList{"header", "other", line});
        QCOMPARE(column.IndexOf(asked), 2);
        // One letter more than the line must find nothing: a line that is merely the beginning of
        // the text asked for is no match.
        QCOMPARE(column.IndexOf(asked + u'x'), -1);
    }

    // The folder holds PARTNO_ alone, and empty. The error naming ARTICLES_DACH shows that an
    // empty column is accepted where a missing one is not, and that the message tells which one is
    // lacking.
    void missingColumnIsReported() {
        QTemporaryDir dir;
        QFile file(dir.path() + QStringLiteral("/PARTNO_"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        TCatalogue catalogue;
        try {
            catalogue.LoadStartColumns(TCatalogueFolder(dir.path()));
            // Reached if nothing was thrown. Another exception type is not caught here and fails
            // the test by itself.
            QFAIL("no error for a missing column");
        } catch (const ECatalogueError& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("\"ARTICLES_DACH\"")), qPrintable(e.Message()));
        }
    }

    // The columns the start does not read are decoded on their first use, with the same lines
    // as when loaded whole; one missing is still reported by the loading, and one removed from
    // the disk after the loading is still read.
    void deferredColumnsAreDecodedOnFirstUse() {
        // Works on a copy because a file is deleted further down; the fixture folder itself is
        // read by the other tests.
        QTemporaryDir dir;
        for (const QString& name : QDir(FixtureCatalogue()).entryList(QDir::Files))
            QVERIFY(QFile::copy(FixtureCatalogue() + u'/' + name, dir.path() + u'/' + name));
        TCatalogue catalogue;
        const TCatalogueFolder folder(dir.path());
        catalogue.LoadStartColumns(folder);
        catalogue.LoadRemainingColumns(folder);
        // A sample of the deferred columns, single ones and members of the regional arrays. The
        // check must come before any access to their lines, since that access is what decodes
        // them.
        for (const TDeferredColumn* column :
             {&catalogue.OutdatedProducts, &catalogue.AccLinkArticles, &catalogue.AccGroupIds,
              &catalogue.AccTexts, &catalogue.RegionArticles[0], &catalogue.RegionArticles[7],
              &catalogue.CoreRangeLists[2]})
            QVERIFY(!column->IsDecoded());
        // From here on the lines can come only from what the loading has already taken in.
        QVERIFY(QFile::remove(dir.path() + QStringLiteral("/OUTDATEDPRODUCTS")));
        const TCatalogue& whole = Fixture();
        // Makes sure that the comparison below is not one of two empty columns.
        QVERIFY(!whole.OutdatedProducts.IsEmpty());
        QCOMPARE(catalogue.OutdatedProducts.Lines(), whole.OutdatedProducts.Lines());
        QVERIFY(catalogue.OutdatedProducts.IsDecoded());
        // Decoding goes column by column: using one must leave the others as they are.
        QVERIFY(!catalogue.AccTexts.IsDecoded());
        QCOMPARE(catalogue.IsOutdatedPartNo(whole.OutdatedProducts.View(0).left(6).toString()), true);
        QCOMPARE(catalogue.GetAccessoryGroupCaption(whole.AccGroupIds.Line(1), 1),
                 whole.GetAccessoryGroupCaption(whole.AccGroupIds.Line(1), 1));
        QCOMPARE(catalogue.AccLinkArticles.Lines(), whole.AccLinkArticles.Lines());
        for (int region = 0; region < RegionCount; ++region) {
            QCOMPARE(catalogue.RegionMembership(region), whole.RegionMembership(region));
            QCOMPARE(catalogue.CoreRangeLists[region].Lines(), whole.CoreRangeLists[region].Lines());
        }

        // One folder per name, with everything but that column. The name is compared without
        // regard to case, as the column lookup does, so no file in another spelling can step in.
        for (const char* name : {"OUTDATEDPRODUCTS", "AccTXT", "LFP_SAM"}) {
            QTemporaryDir lacking;
            for (const QString& file : QDir(FixtureCatalogue()).entryList(QDir::Files))
                if (file.compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
                    QVERIFY(QFile::copy(FixtureCatalogue() + u'/' + file, lacking.path() + u'/' + file));
            TCatalogue partial;
            // Stands outside the try block: the start columns have to load although the later one
            // is missing, and an error here fails the test.
            partial.LoadStartColumns(TCatalogueFolder(lacking.path()));
            try {
                partial.LoadRemainingColumns(TCatalogueFolder(lacking.path()));
                QFAIL("no error for a missing column");
            } catch (const ECatalogueError& e) {
                QVERIFY2(e.Message().contains(u'"' + QLatin1String(name) + u'"'), qPrintable(e.Message()));
            }
        }
    }

    // Loaded ahead on a worker, each step answers as when loaded in place; a missing column
    // fails the step that reads it, on the thread that takes the step.
    void loadedAheadAnswersAsLoadedInPlace() {
        {
            // The steps are taken in the order the program needs them, start columns first. The
            // result is compared with a catalogue loaded by LoadAll on this thread.
            TCatalogueLoadAhead ahead(FixtureCatalogue());
            QCOMPARE(ahead.FolderPath(), FixtureCatalogue());
            TCatalogue catalogue;
            ahead.TakeStartColumns(catalogue);
            // A membership the start asks for before the remaining columns stays right.
            const std::vector<bool> first = catalogue.RegionMembership(0);
            ahead.TakeRemainingColumns(catalogue);
            QCOMPARE(catalogue.RegionMembership(0), first);
            // Done before the sizes are compared, so that the deferred columns are decoded on this
            // side too and count with their lines.
            catalogue.DecodeDeferredColumns();
            TCatalogue whole;
            whole.LoadAll(TCatalogueFolder(FixtureCatalogue()));
            QCOMPARE(catalogue.MemoryUsed(), whole.MemoryUsed());
            QCOMPARE(catalogue.PartNoList.Lines(), whole.PartNoList.Lines());
            QCOMPARE(catalogue.TypeList.Lines(), whole.TypeList.Lines());
            QCOMPARE(catalogue.ProductStrings.Lines(), whole.ProductStrings.Lines());
            QCOMPARE(catalogue.OutdatedProducts.Lines(), whole.OutdatedProducts.Lines());
            for (int region = 0; region < RegionCount; ++region)
                QCOMPARE(catalogue.RegionMembership(region), whole.RegionMembership(region));
            QVERIFY(catalogue.FindXLengthInfo(QStringLiteral("100002")));
        }
        // Two columns of the start step and two of the remaining one, so that both steps are seen
        // to fail.
        for (const char* name : {"PARTNO_", "ARTICLES_SEA", "TYPE_", "UNITID"}) {
            QTemporaryDir lacking;
            for (const QString& file : QDir(FixtureCatalogue()).entryList(QDir::Files))
                if (file != QLatin1String(name))
                    QVERIFY(QFile::copy(FixtureCatalogue() + u'/' + file, lacking.path() + u'/' + file));
            const bool inStart = QByteArray(name) == "PARTNO_" || QByteArray(name).startsWith("ARTICLES_");
            TCatalogueLoadAhead ahead(lacking.path());
            TCatalogue catalogue;
            // Stays empty when nothing is thrown, so the comparison with the full message below
            // also catches an error that did not come.
            QString error;
            try {
                ahead.TakeStartColumns(catalogue);
                ahead.TakeRemainingColumns(catalogue);
            } catch (const ECatalogueError& e) {
                error = e.Message();
            }
            QCOMPARE(error, QStringLiteral("The catalogue column \"%1\" is missing in \"%2\".")
                                .arg(QLatin1String(name), lacking.path()));
            // A failed start step leaves no part numbers behind, even when the missing column is
            // ARTICLES_SEA and PARTNO_ was there to read. When a later column is missing, the part
            // numbers of the completed first step stay.
            QCOMPARE(catalogue.PartNoList.IsEmpty(), inStart);
        }
    }

    void fixedDataIsAppended() {
        const TCatalogue& c = Fixture();
        // The part number from the file comes first and the two built-in ones follow it.
        QCOMPARE(c.TwoLineIdentCodes.Lines(),
                 (QStringList{"100003", TwoLineIdentCodeFixedPartNos[0], TwoLineIdentCodeFixedPartNos[1]}));
        QCOMPARE(c.IdentCodeStarts.Lines(), (QStringList{"VT", "AL", "HM", "KM", "KS", "FE", "EA"}));
        // Eight articles from nine lines: the header of the column is not counted.
        QCOMPARE(c.ArticleCount(), 8);
        QCOMPARE(c.DesignationBlockLength(), 4);
    }

    // The header's own text must not be found as a part number. The limits stay text as the file
    // has them, so "500.5" keeps its decimal point whatever the locale.
    void strokeLimitsLeaveOutTheHeader() {
        const TCatalogue& c = Fixture();
        QCOMPARE(int(c.XLengthInfos.size()), 1);
        const TXLengthInfo* info = c.FindXLengthInfo(QStringLiteral("100002"));
        QVERIFY(info);
        QCOMPARE(info->Min, QStringLiteral("1"));
        QCOMPARE(info->Max, QStringLiteral("500.5"));
        QCOMPARE(info->Unit, QStringLiteral("mm"));
        QVERIFY(!c.FindXLengthInfo(QStringLiteral("partnoAsString")));
    }

    // --- Building the rows ------------------------------------------------------------------

    void buildRows_data() {
        // The range decides which articles are listed, the region decides their status, and the
        // block picks the language of the designations: 6 gives English texts here, 4 German ones.
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("region");
        QTest::addColumn<bool>("outdated");
        QTest::addColumn<int>("block");
        QTest::addColumn<QStringList>("rows");
        // Each of the eight articles is A, or else repeats its kind, with W where it has none. The
        // status follows the region while the kind does not: 300006 is A for region 0 here and W
        // for region 3 below.
        const QStringList world{"100001 - W Standard cylinder", "100002 X X Standard cylinder",
                                "100003 F A Solenoid valve",    "100004 XQJ XQJ Valve terminal",
                                "2000005 - W Plastic tubing",   "300006 - A XXX",
                                "400007 F F Standard cylinder", "500008 - W Solenoid valve"};
        QTest::newRow("world-wide, EMEA core range") << 2 << 0 << false << 6 << world;
        QTest::newRow("DACH: its first article too")
            << 3 << 3 << false << 6
            << QStringList{"100001 - A Standard cylinder", "100003 F F Solenoid valve", "300006 - W XXX",
                           "500008 - W Solenoid valve"};
        QTest::newRow("EMEA: a stale part number stops nothing")
            << 4 << 0 << false << 6
            << QStringList{"100001 - W Standard cylinder", "100002 X X Standard cylinder", "300006 - A XXX",
                           "500008 - W Solenoid valve"};
        QTest::newRow("IN: an empty list") << 6 << 6 << false << 6 << QStringList{};
        QTest::newRow("NAM core range in GCN range")
            << 5 << 1 << false << 6
            << QStringList{"100002 X X Standard cylinder", "100004 XQJ XQJ Valve terminal"};
        // 900001 reads "Solenoid valve" in its column and comes out as "Valve terminal", as 900003
        // goes from "Plastic tubing" to "Schlauch". The text of 900002 comes through unchanged.
        QTest::newRow("German designations, phased-out rows translated once")
            << 9 << 7 << true << 4
            << QStringList{"400007 F F Normzylinder", "900001 O Y Valve terminal",
                           QStringLiteral("900002 O Y Cylinder Ø 40, earlier series"), "900003 O Y Schlauch"};
        QTest::newRow("no core range outside the regions")
            << 9 << 8 << false << 6 << QStringList{"400007 F F Standard cylinder"};
    }
    void buildRows() {
        QFETCH(int, range);
        QFETCH(int, region);
        QFETCH(bool, outdated);
        QFETCH(int, block);
        QFETCH(QStringList, rows);
        TProductListInputs inputs;
        // The range travels through the test data as a plain number and becomes the enumeration
        // here.
        inputs.Range = TProductRange(range);
        inputs.RegionIndex = region;
        inputs.ShowOutdatedProducts = outdated;
        inputs.DesignationBlock = block;
        TProductList list;
        list.Build(Fixture(), inputs);
        QCOMPARE(Describe(list), rows);
        // The list keeps the setting it was built with; the tree panel asks it for this when it
        // builds the tree.
        QCOMPARE(list.OutdatedShown(), outdated);
    }

    void articleAndOutdatedRecords() {
        TProductListInputs inputs;
        inputs.ShowOutdatedProducts = true;
        const TCatalogueColumn pdfList(
            QStringList{"PDF.TXT header", "cat-a", QStringLiteral("Katalog Ventile – Übersicht")});
        inputs.CatalogPdfList = &pdfList;
        TProductList list;
        list.Build(Fixture(), inputs);
        // Eight articles and three outdated products; the empty line among the outdated ones makes
        // no row.
        QCOMPARE(list.Count(), 8 + 3);

        const TProductNodeData& valve = list.Rows()[2]->Data;
        QCOMPARE(valve.PartNo, QStringLiteral("100003"));
        QCOMPARE(valve.TypeCode, QStringLiteral("BETA-M5-24DC"));
        QCOMPARE(valve.SortKey, 10);
        QCOMPARE(valve.PictureId, QStringLiteral("PB01"));
        QCOMPARE(valve.GroupId, QStringLiteral("1002"));
        QCOMPARE(valve.AccessoryLinks, QStringLiteral("0,1"));
        QCOMPARE(valve.TreeIds[0], 21);
        QCOMPARE(valve.TreeIds[1], 30);
        // The catalogue PDF name keeps every character.
        QCOMPARE(list.Rows()[1]->Data.CatalogPdf, QStringLiteral("Katalog Ventile – Übersicht"));
        QCOMPARE(list.Rows()[3]->Data.CatalogPdf, QString()); // beyond the list

        const TProductNodeData& tubing = list.Rows()[4]->Data;
        // A tree id that is empty or not a number becomes 0, which the tree panel treats as no
        // node.
        QCOMPARE(tubing.TreeIds[0], 0); // empty
        QCOMPARE(tubing.TreeIds[1], 0); // "x"
        QCOMPARE(list.Rows()[6]->Data.TreeIds[4], 30);

        const TProductNodeData& old = list.Rows()[10]->Data;
        QCOMPARE(old.PartNo, QStringLiteral("900003"));
        QCOMPARE(old.TypeCode, QStringLiteral("OLD-3"));
        QCOMPARE(old.PackingUnit, QStringLiteral("1"));
        QCOMPARE(old.SortKey, 70003); // the empty line still counts
        // The node that collects the phased-out products; an outdated line brings no tree id of
        // its own.
        QCOMPARE(old.TreeIds[0], 9999);
        QVERIFY(old.PictureId.isEmpty() && old.GroupId.isEmpty() && old.AccessoryLinks.isEmpty());
    }

    void additionalProductsAndSortOffset() {
        TProductListInputs inputs;
        inputs.Range = TProductRange::SAM; // 400007 only
        std::vector<std::pair<QString, int>> calls;
        // Notes each call with its status and first sort key, so the test sees both what the list
        // asks for and what it does with the answer. It holds a reference to `calls`, which must
        // outlive the builds.
        auto make = [&calls](const QString& status, int base) {
            calls.emplace_back(status, base);
            return std::vector<TProductNodeData>{Additional("-1", status, base),
                                                 Additional("-2", status, base + 1),
                                                 Additional("-3", status, base + 2)};
        };
        inputs.Customer.AdditionalProducts = make;
        inputs.Customer.AdditionalProductsOnTop = true;
        TProductList onTop;
        onTop.Build(Fixture(), inputs);
        // On top, the products are asked for once, with status C and keys starting at 0, ahead of
        // the catalogue's.
        QCOMPARE(calls, (std::vector<std::pair<QString, int>>{{"C", 0}}));
        QCOMPARE(onTop.Count(), 4);
        QCOMPARE(onTop.Rows()[2]->Data.SortKey, 2);
        // The catalogue starts after the last additional product: 50 + 3, not 50 + 2.
        QCOMPARE(onTop.SortOffset(), 3);
        // 400007 has sort key 50 in its column. Its shifted key keeps it behind the three added
        // rows, whose keys are 0, 1 and 2.
        QCOMPARE(onTop.Rows()[3]->Data.SortKey, 53);

        // The same function is used again, so the notes of the first build have to go.
        calls.clear();
        inputs.Customer.AdditionalProductsOnTop = false;
        TProductList below;
        below.Build(Fixture(), inputs);
        // Below, the keys start at 100000, beyond the 70000s of the outdated products, and the
        // catalogue's own keys are not shifted: 400007 keeps its 50.
        QCOMPARE(calls, (std::vector<std::pair<QString, int>>{{"Z", 100000}}));
        QCOMPARE(below.Rows()[0]->Data.PartNo, QStringLiteral("400007"));
        QCOMPARE(below.Rows()[0]->Data.SortKey, 50);
        QCOMPARE(below.Rows()[1]->Data.Status, QStringLiteral("Z"));
    }

    void customerDataHooks() {
        TProductListInputs inputs;
        inputs.Range = TProductRange::EMEA; // overridden by the visible part numbers
        // "777" is not in the catalogue and must simply add no row. The other two appear even
        // though a range is set that would list other articles.
        inputs.Customer.VisiblePartNumbers = QSet<QString>{"100004", "400007", "777"};
        inputs.Customer.ProductFilters[0] = QSet<QString>{"400007"};
        inputs.Customer.ProductFilters[8] = QSet<QString>{"100004", "400007"};
        TAddInfoTable addInfo;
        // Column 1 is switched on and column 0 is not. One part number has a value; the others
        // must show the column's text for an empty value.
        addInfo.Columns[1].Shown = true;
        addInfo.Columns[1].EmptyValue = QStringLiteral("n/a");
        addInfo.Columns[1].Items.insert(QStringLiteral("400007"),
                                        TAddInfo{QStringLiteral("400007"), QStringLiteral("Alt 1"), {}, {}});
        inputs.Customer.AddInfo = &addInfo;
        // Called with an article and the rows to add to. An article of another kind adds nothing;
        // for kind F one row is added, and it must follow its article directly.
        inputs.Customer.CustomerKeyRows = [](const TProductNodeData& article,
                                             std::vector<TProductNodeData>& rows) {
            if (article.Kind != u"F")
                return;
            // A copy of the article with a new type code and kind. The rest comes along, which is
            // why the expected row reads "400007 T F" with the status of the article.
            TProductNodeData key = article;
            key.TypeCode = QStringLiteral("VT-1 | VT-2");
            key.Kind = QStringLiteral("T");
            rows.push_back(key);
        };
        TProductList list;
        list.Build(Fixture(), inputs);
        QCOMPARE(Describe(list), (QStringList{"100004 XQJ XQJ Valve terminal", "400007 F F Standard cylinder",
                                              "400007 T F Standard cylinder"}));
        // Set 0 holds 400007 alone and set 8 holds both part numbers, so a mix-up of the sets or
        // of the rows would show. The key row is marked in set 8 like its article.
        QCOMPARE(list.Rows()[1]->Data.InFilterList[0], true);
        QCOMPARE(list.Rows()[0]->Data.InFilterList[0], false);
        QCOMPARE(list.Rows()[0]->Data.InFilterList[8], true);
        QCOMPARE(list.Rows()[2]->Data.InFilterList[8], true);
        QCOMPARE(list.Rows()[0]->Data.AddInfo[1], QStringLiteral("n/a"));
        QCOMPARE(list.Rows()[1]->Data.AddInfo[1], QStringLiteral("Alt 1"));
        QCOMPARE(list.Rows()[1]->Data.AddInfo[0], QString()); // column 1 not shown
        // The article itself, not its key row, is what the part number finds.
        QCOMPARE(list.FindProductByPartNo(QStringLiteral("400007"))->Kind, QStringLiteral("F"));
    }

    void relabelDesignations() {
        TProductListInputs inputs;
        inputs.ShowOutdatedProducts = true;
        inputs.Customer.AdditionalProducts = [](const QString& status, int base) {
            // The second marked phased out by its kind letter in the customer's file.
            TProductNodeData phasedOut = Additional("-8", status, base + 1);
            phasedOut.Kind = QStringLiteral("O");
            phasedOut.Designation = QStringLiteral("Own part, no longer made");
            return std::vector<TProductNodeData>{Additional("-9", status, base), phasedOut};
        };
        TProductList list;
        list.Build(Fixture(), inputs);
        // Changes the texts of the rows in place, without a new build. The switch to block 4 and
        // back to block 6 further down must end at the English texts again.
        list.RelabelDesignations(Fixture(), 4);
        QCOMPARE(list.FindProductByPartNo(QStringLiteral("100001"))->Designation,
                 QStringLiteral("Normzylinder"));
        // This article's designation reads "XXX" in both languages and has to survive the switch
        // as it is.
        QCOMPARE(list.FindProductByPartNo(QStringLiteral("300006"))->Designation, QStringLiteral("XXX"));
        // Phased-out rows translate their English text at every switch, by its first match only.
        QCOMPARE(list.FindProductByPartNo(QStringLiteral("900001"))->Designation,
                 QStringLiteral("Valve terminal"));
        QCOMPARE(list.FindProductByPartNo(QStringLiteral("900003"))->Designation, QStringLiteral("Schlauch"));
        QCOMPARE(list.FindProductByPartNo(QStringLiteral("900002"))->Designation,
                 QStringLiteral("Cylinder Ø 40, earlier series"));
        // An additional product keeps its own text: its group field holds accessory entries.
        QCOMPARE(list.FindProductByPartNo(QStringLiteral("-9"))->Designation,
                 QStringLiteral("Customer part"));
        QCOMPARE(list.FindProductByPartNo(QStringLiteral("-8"))->Designation,
                 QStringLiteral("Own part, no longer made"));
        list.RelabelDesignations(Fixture(), 6);
        QCOMPARE(list.FindProductByPartNo(QStringLiteral("-8"))->Designation,
                 QStringLiteral("Own part, no longer made"));
        // Translated from the English text once more and not from what was shown last: "Valve
        // terminal" goes back to "Solenoid valve".
        QCOMPARE(list.FindProductByPartNo(QStringLiteral("900001"))->Designation,
                 QStringLiteral("Solenoid valve"));
        QCOMPARE(list.FindProductByPartNo(QStringLiteral("100001"))->Designation,
                 QStringLiteral("Standard cylinder"));
    }

    // --- Lookups ------------------------------------------------------------------------------

    // A row's kind and status read, copy and compare as the text they were set from, whether the
    // row shares the code with other rows or holds it itself.
    void rowCodesKeepTheirText_data() {
        // Texts that a compact code could confuse: an empty one, one letter against the same
        // letter twice, a NUL that is a character and not the end, and two long codes that differ
        // in their last letter.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("other");
        QTest::newRow("empty") << QString() << QStringLiteral("W");
        QTest::newRow("one letter") << QStringLiteral("F") << QStringLiteral("X");
        QTest::newRow("three letters") << QStringLiteral("XQJ") << QStringLiteral("KJQ");
        QTest::newRow("not ASCII") << QStringLiteral("\u00c4") << QStringLiteral("\u00c4\u00c4");
        QTest::newRow("a NUL") << QString(QChar(u'\0')) << QStringLiteral("A");
        QTest::newRow("longer than shared codes") << QStringLiteral("LONGCODE") << QStringLiteral("LONGCODF");
    }
    void rowCodesKeepTheirText() {
        QFETCH(QString, text);
        QFETCH(QString, other);
        TProductNodeData row;
        QString source = text;
        // Goes through a separate string so that the string can be changed afterwards while `text`
        // keeps the expected value.
        row.Kind = source;
        row.Status = other;
        source.fill(u'Z'); // a change of the string it was set from is not the row's
        QCOMPARE(row.Kind.Get(), text);
        QCOMPARE(row.Kind.isEmpty(), text.isEmpty());
        QVERIFY(row.Kind == text);
        QVERIFY(row.Kind != other);
        // Compares two codes with each other rather than a code with a string.
        QVERIFY(!(row.Kind == row.Status));

        TProductNodeData copy = row;
        // In the copy, kind and status now hold equal text set by different assignments; they must
        // compare equal however each of them is stored.
        copy.Status = text;
        QVERIFY(copy.Kind == row.Kind);
        QVERIFY(copy.Status == row.Kind);
        row.Kind = other; // the copy keeps its own
        QCOMPARE(copy.Kind.Get(), text);
        // For a long code the move has to carry the text itself along, not just a reference to it.
        TProductNodeData moved = std::move(copy);
        QCOMPARE(moved.Kind.Get(), text);
        QCOMPARE(moved.Status.Get(), text);
        moved.Kind.clear();
        QVERIFY(moved.Kind.isEmpty());
        // A cleared code reads as an empty string and can still be asked for its text.
        QCOMPARE(moved.Kind.Get(), QString());
    }

    // Codes set on several threads at once, as the row builders do, come out equal.
    void rowCodesSetOnSeveralThreads() {
        // Short codes, one too long to be shared and an empty one, so that every thread takes the
        // different ways of storing a code.
        const QStringList codes = {QStringLiteral("F"), QStringLiteral("XQJ"), QStringLiteral("Q7"),
                                   QStringLiteral("LONGCODE"), QString()};
        std::vector<std::vector<TProductNodeData>> rows(4);
        std::vector<std::thread> threads;
        // Each thread fills its own vector, and the outer one is sized beforehand. What the
        // threads have in common is the storage of the shared codes, which they start filling at
        // about the same moment.
        for (auto& part : rows)
            threads.emplace_back([&part, &codes] {
                for (int i = 0; i < 2000; ++i) {
                    TProductNodeData row;
                    // A new string object per row. Row 7 gets code 7 modulo 5 = 2, which is "Q7".
                    row.Kind = QString(codes[i % codes.size()]);
                    part.push_back(std::move(row));
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        // Compared after all threads have been joined, against the same modulo rule that filled
        // the rows.
        for (const auto& part : rows)
            for (size_t i = 0; i < part.size(); ++i)
                QCOMPARE(part[i].Kind.Get(), codes[qsizetype(i) % codes.size()]);
    }

    void findProductByPartNoTakesTopLevelRows() {
        // Two rows carry the part number 222: an accessory below the first article and a product
        // at the top level. The accessory comes first when the rows are walked from the top, so a
        // search that went into the children would return it.
        TProductNodes rows;
        auto article = std::make_unique<TProductNode>();
        article->Data.PartNo = QStringLiteral("111");
        article->Data.PictureId = QStringLiteral("P1");
        article->Data.SymbolId = QStringLiteral("S1");
        article->Data.Kind = QStringLiteral("F");
        article->Data.Designation = QStringLiteral("Valve");
        auto accessory = std::make_unique<TProductNode>();
        accessory->Data.PartNo = QStringLiteral("222");
        accessory->Data.TypeCode = QStringLiteral("changed by the expansion");
        accessory->Data.IsAccessoryRow = true;
        // Set before the article is moved into the rows. The move hands over the pointer and
        // leaves the node at its address, so the parent link stays right.
        accessory->Parent = article.get();
        article->Children.push_back(std::move(accessory));
        auto fitting = std::make_unique<TProductNode>();
        fitting->Data.PartNo = QStringLiteral("222");
        fitting->Data.TypeCode = QStringLiteral("QS-8");
        rows.push_back(std::move(article));
        rows.push_back(std::move(fitting));
        TProductList list;
        list.SetRows(std::move(rows));

        QCOMPARE(list.FindProductByPartNo(QStringLiteral("222"))->TypeCode, QStringLiteral("QS-8"));
        // Part of a number is no match, and the result is then a null pointer.
        QVERIFY(!list.FindProductByPartNo(QStringLiteral("11")));
        QVERIFY(list.IsValidPartNo(QStringLiteral("111")));
        QCOMPARE(list.GetPICForPartNo(QStringLiteral("111")), QStringLiteral("P1"));
        QCOMPARE(list.GetSYMForPartNo(QStringLiteral("111")), QStringLiteral("S1"));
        QCOMPARE(list.GetBTNForPartNo(QStringLiteral("111")), QStringLiteral("F"));
        // An unknown part number gives an empty string, so callers need no check before asking.
        QCOMPARE(list.GetPICForPartNo(QStringLiteral("333")), QString());
    }

    void getShownPartNo_data() {
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<int>("treeId");
        QTest::addColumn<QString>("shown");
        // The caption's place is the tree id less 9000: 9009 gives place 9, "Group 10". The ids on
        // either side of that range leave the part number as it is, and so does an ordinary part
        // number on a group's node.
        QTest::newRow("group 1") << "-17" << 9000 << "Group 1";
        QTest::newRow("group 10") << "-17" << 9009 << "Group 10";
        QTest::newRow("below the groups") << "-17" << 8999 << "-17";
        QTest::newRow("above the groups") << "-17" << 9010 << "-17";
        QTest::newRow("phased-out node") << "-17" << 9999 << "-17";
        QTest::newRow("no node") << "-17" << 0 << "-17";
        QTest::newRow("ordinary part number") << "4711" << 9001 << "4711";
    }
    void getShownPartNo() {
        QFETCH(QString, partNo);
        QFETCH(int, treeId);
        QFETCH(QString, shown);
        TAdditionalGroupCaptions captions;
        for (int g = 0; g < 10; ++g)
            captions[size_t(g)] = QStringLiteral("Group %1").arg(g + 1);
        QCOMPARE(GetShownPartNo(partNo, treeId, captions), shown);
    }

    void trimLeadingZeros_data() {
        // A text made of zeros keeps one of them, so a number does not turn into nothing; an empty
        // text stays empty.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("one zero") << "0"
                                  << "0";
        QTest::newRow("zeros only") << "000"
                                    << "0";
        QTest::newRow("leading zeros") << "0012"
                                       << "12";
        QTest::newRow("inner zeros") << "1020"
                                     << "1020";
    }
    void trimLeadingZeros() {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimLeadingZeros(text), trimmed);
    }

    void accessoryGroupCaption_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("caption");
        // The column picks the language, 3 German and 4 English in these rows, with 26 as the last
        // one. An unknown group, missing captions and a column too high all give the text "Error"
        // instead of an exception.
        QTest::newRow("English") << "Ventile" << 4 << "Valves";
        QTest::newRow("German, any case") << "ventile" << 3 << "Ventile";
        QTest::newRow("last column") << "RECOMMENDED" << 26 << "[26] Recommended accessories";
        QTest::newRow("unknown group") << "Nope" << 4 << "Error";
        QTest::newRow("captions missing") << "Kabel" << 4 << "Error";
        QTest::newRow("header is no group") << "linkGroupIdZB" << 4 << "Error";
        QTest::newRow("column beyond 26") << "RECOMMENDED" << 27 << "Error";
    }
    void accessoryGroupCaption() {
        QFETCH(QString, group);
        QFETCH(int, column);
        QFETCH(QString, caption);
        QCOMPARE(Fixture().GetAccessoryGroupCaption(group, column), caption);
    }

    void partNumberLists() {
        const TCatalogue& c = Fixture();
        QVERIFY(c.IsOutdatedPartNo(QStringLiteral("900001")));
        // This one stands behind the empty line of the column, so the search must not stop there.
        QVERIFY(c.IsOutdatedPartNo(QStringLiteral("900003")));
        // The part number is the first field of the line alone: neither the type code after it nor
        // the first five digits of a number count.
        QVERIFY(!c.IsOutdatedPartNo(QStringLiteral("OLD-1")));
        QVERIFY(!c.IsOutdatedPartNo(QStringLiteral("90000")));
        QVERIFY(c.IsIdentCodeToolPartNo(QStringLiteral("400007")));
        QVERIFY(!c.IsIdentCodeToolPartNo(QStringLiteral("100001")));
    }

    // --- Regions ------------------------------------------------------------------------------

    void countryToSalesOrg() {
        // Two blocks of five strings each, which is what the 5 and the 2 in the call stand for.
        // The number after the equals sign is the fourth string of a block: "0080" for GB.
        const QStringList strings{"EN – English GB", "==", "6,4", "0080", "en-gb_gb",
                                  "DE – Deutsch CH", "==", "4,3", "0040", "de-ch_ch"};
        QCOMPARE(BuildCountryToSalesOrg(strings, 5, 2), (QStringList{"GB=0080", "CH=0040"}));
    }

    // --- Archive hash -------------------------------------------------------------------------

    void dataFileHash() {
        // Both functions take a path as bytes in the file system's encoding. The namespace is
        // spelled out because inside the initialiser the plain name already means the lambda.
        const auto DataFileHash = [](const QString& path) {
            return zembrix::DataFileHash(QFile::encodeName(path).toStdString());
        };
        const auto FileTailHash = [](const QString& path, bool tail) {
            // The result is dereferenced without a check, so this helper is meant for files that
            // exist.
            return zembrix::FileTailHash(QFile::encodeName(path).toStdString(), tail)->Hash;
        };
        QTemporaryDir dir;
        // The file is closed when the function returns, so its bytes are on disk before the path
        // is used.
        auto write = [&dir](const QString& name, const QByteArray& bytes) {
            QFile file(dir.path() + u'/' + name);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return file.fileName();
        };
        // A fixed expected number: a change to the way the hash is computed fails here even if it
        // stays consistent with itself.
        QCOMPARE(DataFileHash(write(QStringLiteral("text"), "Zembrix")), quint32(0x3CDBF96));
        // An empty file and a missing one both give 0, so a caller cannot tell the two apart by
        // the hash.
        QCOMPARE(DataFileHash(write(QStringLiteral("empty"), QByteArray())), quint32(0));
        QCOMPARE(DataFileHash(dir.path() + QStringLiteral("/missing")), quint32(0));
        // A long file: only its last 64 KiB count.
        QByteArray tail(65536, Qt::Uninitialized);
        // A fixed seed gives the same bytes on every run. They are filled in completely before
        // use, since the array starts uninitialised.
        QRandomGenerator random(42);
        for (char& c : tail)
            c = char(random.bounded(256));
        // 13 bytes in front of the 65536, so the file is just over the limit. Its hash must equal
        // that of the tail saved alone.
        const QString longFile = write(QStringLiteral("long"), QByteArray("a longer file") + tail);
        const QString tailFile = write(QStringLiteral("tail"), tail);
        QCOMPARE(DataFileHash(longFile), DataFileHash(tailFile));
        // With the flag off, the 13 leading bytes have to make a difference, which shows that the
        // flag really chooses between two results.
        QVERIFY(FileTailHash(longFile, false) != FileTailHash(longFile, true));
    }
};

// Runs the tests with a QCoreApplication and no window system, so no display is needed. The
// include after it brings in the meta-object code for a Q_OBJECT class that is defined in a source
// file.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
