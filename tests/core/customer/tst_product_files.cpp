// Product filters, visible part numbers, additional products and extra tree nodes.
#include "core/customer/customer_data.h"
#include "core/customer/product_files.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

TCustomerSources Sources(const QString& folder) {
    TCustomerSources sources;
    sources.DataFolder = folder;
    sources.Today = QDate(2026, 1, 1);
    return sources;
}

TCustomerIni Ini(const QString& text) {
    return TCustomerIni::FromLines(text.split(u'\n'));
}

// Builds one row per entry and keeps duplicates, since partNumberUnderFiveNodes needs the same
// part number twice. Only PartNo is filled; the tree ids keep their defaults.
TProductNodes Rows(const QStringList& partNos) {
    TProductNodes rows;
    for (const QString& partNo : partNos) {
        rows.push_back(std::make_unique<TProductNode>());
        rows.back()->Data.PartNo = partNo;
    }
    return rows;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. The tests share no files or messages, so they can run singly and
// in any order.
class TestProductFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filters() {
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("ProductFilter12.txt")), "[PartNumbers]\n100\n200\n"));
        // Two files stand for filter 3. The values of ProductFilter3_x.txt are expected below, so
        // FindDataFiles has to list it after ProductFilter3_old.txt.
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("ProductFilter3_old.txt")),
                          "[Settings]\nFilterDescriptionShort=Old\n"));
        QVERIFY(WriteFile(
            dir.filePath(QStringLiteral("ProductFilter3_x.txt")),
            "[Settings]\nFilterDescriptionShort=Pumps\nFilterDescriptionLong=All pumps\nColor=clRed\n"
            "ColorBack=bad colour\nShowInTree=0\nAllowEdit=1\n[PartNumbers]\nab-1\n"));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("ProductFilter9.txt")),
                          "[Settings]\nFilterDescriptionShort=S\nFilterDescriptionLong=L\nFilterHint=H\n"
                          "FilterLink=http://x/\nFilterShowDescriptionOnImage=1\n"));
        const QStringList files = FindDataFiles(dir.path(), QStringLiteral("ProductFilter*.txt"));
        TLoadMessages messages;

        // A file without [Settings]: "ERROR", black, font $0080FFFF, in the tree; "12" counts as filter 1.
        const auto first = LoadProductFilter(1, files, Sources(dir.path()), messages);
        // The pointer is tested first because LoadProductFilter returns null when no file belongs
        // to the number; the checks below dereference it.
        QVERIFY(first && first->Info.Loaded);
        QCOMPARE(first->Info.Caption, QStringLiteral("ERROR"));
        QCOMPARE(first->Info.BackColor, ColorFromBgr(0));
        QCOMPARE(first->Info.FontColor, ColorFromBgr(0x0080FFFF));
        QVERIFY(first->Info.ShowInTree);
        // The missing [Settings] spoils the caption and the colours, not the content: the part
        // numbers are still read.
        QCOMPARE(first->Members, QSet<QString>({QStringLiteral("100"), QStringLiteral("200")}));

        // The last file read wins; a colour that does not parse takes the default.
        const auto third = LoadProductFilter(3, files, Sources(dir.path()), messages);
        QCOMPARE(third->Info.Caption, QStringLiteral("Pumps"));
        QCOMPARE(third->Info.Hint, QStringLiteral("All pumps"));
        // Colours are written blue, green, red from the high byte down, so clRed is 0x000000FF
        // with red in the lowest byte.
        QCOMPARE(third->Info.FontColor, ColorFromBgr(0x000000FF));
        QCOMPARE(third->Info.BackColor, ColorFromBgr(0));
        QVERIFY(!third->Info.ShowInTree && third->Info.AllowEdit);
        QCOMPARE(third->Members, QSet<QString>({QStringLiteral("ab-1")}));
        QCOMPARE(third->FileName, QStringLiteral("ProductFilter3_x.txt"));

        const auto ninth = LoadProductFilter(9, files, Sources(dir.path()), messages);
        // Each description is followed by a blank, the last one too: "S" and "L" give "S L ".
        QCOMPARE(ninth->LabelText, QStringLiteral("S L "));
        QCOMPARE(ninth->Link, QStringLiteral("http://x/"));
        QVERIFY(ninth->ShowDescriptionOnImage);
        // No file name has a number beginning with 2, so the result is null, not a filter
        // captioned "ERROR". ProductFilter12.txt does not count, although a 2 stands in it: the
        // number is compared from its first digit.
        QVERIFY(!LoadProductFilter(2, files, Sources(dir.path()), messages));
    }

    // Names written on Windows, where they have no case, are filters as well.
    void filterNamesInAnyCase() {
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("productfilter4.txt")),
                          "[Settings]\nFilterDescriptionShort=Lower\n[PartNumbers]\n4\n"));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("PRODUCTFILTER5_STOCK.TXT")),
                          "[Settings]\nFilterDescriptionShort=Upper\n[PartNumbers]\n5\n"));
        // The pattern keeps its mixed case while the files are all lower and all upper case. On a
        // file system that tells case apart they are found only if the match ignores case,
        // extension included.
        const QStringList files = FindDataFiles(dir.path(), QStringLiteral("ProductFilter*.txt"));
        TLoadMessages messages;
        const auto fourth = LoadProductFilter(4, files, Sources(dir.path()), messages);
        QVERIFY(fourth);
        QCOMPARE(fourth->Info.Caption, QStringLiteral("Lower"));
        // The file name is reported as it is spelled in the folder, not as the pattern spells it.
        QCOMPARE(fourth->FileName, QStringLiteral("productfilter4.txt"));
        const auto fifth = LoadProductFilter(5, files, Sources(dir.path()), messages);
        QVERIFY(fifth);
        QCOMPARE(fifth->Members, QSet<QString>({QStringLiteral("5")}));
        QVERIFY(messages.Errors.isEmpty());
    }

    // Takes one folder through three states: no file, a file with the section, and a file without
    // it. The messages object is shared by the three loads, so the notice checks depend on this
    // order.
    void visiblePartNumbers() {
        QTemporaryDir dir;
        TLoadMessages messages;
        // No file gives null, which callers must keep apart from the empty set further down: null
        // means there is no list at all, the empty set is a list that lets nothing through.
        QVERIFY(!LoadVisiblePartNumbers(dir.path(), messages));
        QVERIFY(
            WriteFile(dir.filePath(QStringLiteral("partnumbers.TXT")), "[VisiblePartNumbers]\n100\nAB-7\n"));
        // The set holds lower case, "ab-7" for "AB-7" in the file, so a lookup has to fold its
        // part number in the same way.
        QCOMPARE(*LoadVisiblePartNumbers(dir.path(), messages),
                 QSet<QString>({QStringLiteral("100"), QStringLiteral("ab-7")}));
        // Neither the missing file nor the well-formed one gives a notice. This also makes sure
        // that the single notice counted below comes from the third load.
        QVERIFY(messages.Notices.empty());
        // Part numbers without their section limit the range to nothing, and that is said.
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("partnumbers.TXT")), "100\r\nAB-7\r\n"));
        QCOMPARE(*LoadVisiblePartNumbers(dir.path(), messages), QSet<QString>());
        QCOMPARE(messages.Notices.size(), size_t(1));
        QVERIFY(messages.Notices[0].Text.startsWith(
            QStringLiteral("partnumbers.TXT lists no part number in a section [VisiblePartNumbers]")));
    }

    void additionalProducts() {
        QTemporaryDir dir;
        // The row of this file must not turn up: six rows are expected below, and
        // AdditionalProducts_a.txt has six of its own. The file is written first so that the order
        // of creation cannot be what decides.
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("AdditionalProducts_b.txt")),
                          "[Additional_Products]\n1;x\n"));
        // Fields are told apart by position: part number, type, designation, picture link, group,
        // datasheet link, symbol, accessories, kind. Empty fields therefore need their semicolons,
        // as in the row of 900003, where "F" is the ninth field.
        QVERIFY(
            WriteFile(dir.filePath(QStringLiteral("AdditionalProducts_a.txt")),
                      "[Settings]\nSortOnTop=1\nDescription2=Second\nColorBack2=clRed\nColorFont=nonsense\n"
                      "[Additional_Products]\n"
                      "900001;T1;D1;http://doc;2;http://ds;SYM;K-17|3,4711;\n"
                      "900002;T2;D2;;0\n900003;T3;D3;;10;;;;F\n900004;T4;D4;;11\n900005;T5;D5;;x\n"
                      "900006 ; T6 ; D6 ; http://six ; 3 ;;;; F\n"));
        TLoadMessages messages;
        const TAdditionalProducts products = LoadAdditionalProducts(Sources(dir.path()), messages);
        QVERIFY(products.Loaded && products.SortOnTop && !products.ProtectedAddProducts);
        // Captions count from 0 and the settings from 1: Description2 fills Captions[1], and the
        // absent Description1 leaves this placeholder in Captions[0].
        QCOMPARE(products.Captions[0], QStringLiteral("!!Description Missing"));
        QCOMPARE(products.Captions[1], QStringLiteral("Second"));
        QCOMPARE(products.BackColours[1], 0x000000FFu);
        // The settings give no usable font colour for the first group, so it has the default.
        QCOMPARE(products.FontColours[0], 0x00FFFF44u);
        // The "C" handed in here comes back as the Status of the row checked below.
        const std::vector<TProductNodeData> rows = products.Rows(QStringLiteral("C"), 0, nullptr);
        QCOMPARE(rows.size(), size_t(6));
        QCOMPARE(rows[0].PartNo, QStringLiteral("900001"));
        // The ninth field of this row is empty, which gives kind "A"; the row of 900003 has "F"
        // there.
        QCOMPARE(rows[0].Kind, QStringLiteral("A"));
        QCOMPARE(rows[0].Status, QStringLiteral("C"));
        QCOMPARE(rows[0].PictureId, QStringLiteral("http://doc"));
        QCOMPARE(rows[0].DatasheetLink, QStringLiteral("http://ds"));
        QCOMPARE(rows[0].SymbolId, QStringLiteral("SYM"));
        // Only the semicolon divides fields, so the bar and the comma inside the accessories stay
        // as they are.
        QCOMPARE(rows[0].AccessoryLinks, QStringLiteral("K-17|3,4711"));
        QCOMPARE(rows[2].Kind, QStringLiteral("F"));
        // Blanks around a field are no part of it.
        QCOMPARE(rows[5].PartNo, QStringLiteral("900006"));
        QCOMPARE(rows[5].TypeCode, QStringLiteral("T6"));
        QCOMPARE(rows[5].Designation, QStringLiteral("D6"));
        QCOMPARE(rows[5].PictureId, QStringLiteral("http://six"));
        QCOMPARE(rows[5].Kind, QStringLiteral("F"));
        // Group n from 1 to 10 gets id 9000 + n - 1, here 9000 + 3 - 1 = 9002. The blanks around
        // the 3 must not make it count as unreadable, which would give 9000.
        QCOMPARE(rows[5].TreeIds[0], 9002);
        // Groups 2, 0, 10, 11, "x": ids 9001, 9000 (group 1), 9009, 9000, 9000.
        const qint32 expected[] = {9001, 9000, 9009, 9000, 9000};
        // The sixth row has its tree id checked above, so the loop stops after five. Sort keys
        // follow the order of the lines in the file.
        for (size_t i = 0; i < 5; ++i) {
            QCOMPARE(rows[i].TreeIds[0], expected[i]);
            QCOMPARE(rows[i].SortKey, qint32(i));
        }
    }

    // An expected line reads id;parent;mark, with X for a node that has children. The root is 8000
    // with parent 0, and the entry at position n below it gets 8000 + n. In the first row "1.1=B"
    // is entry 2 under entry 1, hence "8002;8001;".
    void extraTreeNodes_data() {
        QTest::addColumn<QString>("nodes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("the example") << "Root\n1=A\n1.1=B\n1.2=C\n2=D"
                                     << QStringList{"8000;0;X", "8001;8000;X", "8002;8001;", "8003;8001;",
                                                    "8004;8000;"}
                                     << QStringList{"Root", "A", "B", "C", "D"};
        // The third level occurs under two branches. The last entry must hang on 8005, the node
        // 2.1, and not on 8002, the earlier node at the same depth.
        QTest::newRow("2.1.1 after 1.1.1 lands under 2.1")
            << "Root\n1=A\n1.1=B\n1.1.1=C\n2=D\n2.1=E\n2.1.1=F"
            << QStringList{"8000;0;X",    "8001;8000;X", "8002;8001;X", "8003;8002;",
                           "8004;8000;X", "8005;8004;X", "8006;8005;"}
            << QStringList{"Root", "A", "B", "C", "D", "E", "F"};
        // A refused entry becomes "0;0;" with the caption "ERROR" but still uses up its position:
        // B is the fourth entry and gets 8004, not 8002. Ids thus stay in step with the lines.
        QTest::newRow("no parent, not a number")
            << "Root\n1=A\n3.1=Orphan\nx=Bad\n2=B"
            << QStringList{"8000;0;X", "8001;8000;X", "0;0;", "0;0;", "8004;8000;"}
            << QStringList{"Root", "A", "ERROR", "ERROR", "B"};
    }
    void extraTreeNodes() {
        QFETCH(QString, nodes);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, captions);
        TLoadMessages messages;
        const TExtraTreeNodes read =
            ReadExtraTreeNodes(Ini(QStringLiteral("[TreeNodes]\n") + nodes), messages);
        QCOMPARE(read.NodeLines, lines);
        QCOMPARE(read.Captions, captions);
        QVERIFY(messages.Errors.isEmpty());
    }

    void extraTreeNodesStopAt499() {
        QString text = QStringLiteral("[TreeNodes]\nRoot\n");
        // arg replaces both places of %1, so 7 gives "7=N7". 510 entries are 11 more than are
        // kept.
        for (int i = 1; i <= 510; ++i)
            text += QStringLiteral("%1=N%1\n").arg(i);
        TLoadMessages messages;
        const TExtraTreeNodes read = ReadExtraTreeNodes(Ini(text), messages);
        // The root and 499 entries make 500 lines, with ids from 8000 to 8499.
        QCOMPARE(read.NodeLines.size(), 500);
        QCOMPARE(read.NodeLines.last(), QStringLiteral("8499;8000;"));
        // One error stands for all the entries left out, not one for each.
        QCOMPARE(messages.Errors.size(), 1);
        QVERIFY(messages.Errors[0].contains(QStringLiteral("499")));
    }

    // One part number under five nodes: slots 6 to 9, then slot 10 taken by the last.
    void partNumberUnderFiveNodes() {
        TLoadMessages messages;
        // A section named after a node number lists the part numbers that belong under that node.
        const TExtraTreeNodes nodes = ReadExtraTreeNodes(
            Ini(QStringLiteral(
                "[TreeNodes]\nRoot\n1=A\n2=B\n3=C\n4=D\n5=E\n6=F\n[1]\n100\n[2]\n100\n200\n[3]\n100\n"
                "[4]\n100\n[5]\n100\n[6]\n100\n")),
            messages);
        TProductNodes rows = Rows({QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("100")});
        AddExtraTreeNodes(nodes, rows);
        // Index 5 is slot 6, the first one used for extra nodes. Sections [1] to [4] fill indexes
        // 5 to 8 in order; at index 9 the id of [6], 8006, is found and not the 8005 of [5].
        const std::array<qint32, 10> first = rows[0]->Data.TreeIds;
        QCOMPARE(first[5], 8001);
        QCOMPARE(first[6], 8002);
        QCOMPARE(first[7], 8003);
        QCOMPARE(first[8], 8004);
        QCOMPARE(first[9], 8006);
        // This part number stands only in section [2], yet its id goes into the first extra slot:
        // slots are filled in turn and are not tied to a node.
        QCOMPARE(rows[1]->Data.TreeIds[5], 8002);
        QCOMPARE(rows[2]->Data.TreeIds[5], 0); // only the first row of the part number
    }
};

// Runs the tests without a GUI application. The moc file is included below because the Q_OBJECT
// class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestProductFiles)
#include "tst_product_files.moc"
