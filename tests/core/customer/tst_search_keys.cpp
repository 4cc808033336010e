// Customer search keys: the reader and the write-back of the search-key dialog.
#include "core/catalogue/customer_file_scrambling.h"
#include "core/customer/additional_information.h"
#include "core/customer/search_keys.h"
#include "core/text/windows1252.h"
#include "support/test_support.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// The text is split at "\n" and handed over as lines, so the reader is tested without a file and
// without any decoding of bytes.
TSearchKeyFile ReadKeys(const QString& text) {
    return ReadSearchKeyFile(TCustomerIni::FromLines(text.split(u'\n')));
}

// Fills two of the ten fields and leaves the other eight empty. Written out, Edit("AB", "22") is
// the line "AB=22;ID1;;;;;;;;": nine separators, with the empty fields kept, so that each value
// stays at its position.
TSearchKeyEdit Edit(const QString& key, const QString& partNo) {
    TSearchKeyEdit edit;
    edit.Key = key;
    edit.Fields[0] = partNo;
    edit.Fields[1] = QStringLiteral("ID1");
    return edit;
}

// Takes the place of the function that puts the bytes on disk. It touches nothing and sets the
// reason before it returns false, so a caller can be checked both for passing the reason on and
// for leaving the file alone.
bool FailingWriter(const QString& path, const QByteArray&, QString* error) {
    *error = path + QStringLiteral(": Input/output error");
    return false;
}

} // namespace

// QTest runs each private slot as a test of its own; a slot ending in "_data" supplies the rows
// for the slot of the same name, which then runs once per row. Tests that need files make their
// own QTemporaryDir, so no test depends on what another one wrote or on their order.
class TestSearchKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readerSortsSplitsAndLists() {
        // The keys are deliberately out of order and of different lengths. One line has no "=", so
        // six lines in the key section give five keys, sorted as Alpha, beta, gamma, zeta, zz; the
        // indexes into Keys below are positions in that sorted list.
        const TSearchKeyFile file = ReadKeys(QStringLiteral(
            "[Settings]\nAdditionalSearchDescription=ACME no.\nShowFastType=1\nColor=clRed\n"
            "[Additional_SearchKey]\nzeta=300;Z1;Z2\nAlpha=100;A1;;doc;pic;sym;i1;i2;i3;x|y|z\n"
            "no equals sign\nbeta=200;B1;;;;;;;;;\ngamma=400\nzz=500 ; Z1 ; Z2 ; doc ;;; i1 "));
        QCOMPARE(file.Legend, QStringLiteral("ACME no."));
        QCOMPARE(file.FilterHint(), QStringLiteral("Filter by >ACME no.<"));
        // ShowFastType=1 switches the first flag on. The input has no line for the second, so true
        // is what the reader must supply by default.
        QVERIFY(file.FastTypeMode && file.ShowInTree);
        // "clRed" is a Delphi colour name, and Delphi keeps red in the lowest byte: 0x000000FF,
        // not 0x00FF0000 as in an RGB value.
        QCOMPARE(file.Colour, 0x000000FFu);
        // Neither a background colour nor a column width is given in the input; these are the
        // defaults a file without such lines must get.
        QCOMPARE(file.BackColour, 0x00CEFFFFu);
        QCOMPARE(file.ColumnWidth1, 150);
        // An item joins the key, ident code 1 and ident code 2 with " | " and leaves out what is
        // empty: gamma has only a part number, so its name stands alone with no trailing
        // separator.
        QCOMPARE(file.ComboItems, QStringList({QStringLiteral("Alpha | A1"), QStringLiteral("beta | B1"),
                                               QStringLiteral("gamma"), QStringLiteral("zeta | Z1 | Z2"),
                                               QStringLiteral("zz | Z1 | Z2")}));
        const TAddSearchKey& alpha = file.Keys[0];
        QCOMPARE(alpha.PartNo, QStringLiteral("100"));
        QCOMPARE(alpha.DocLink, QStringLiteral("doc"));
        QCOMPARE(alpha.AddInfo[3], QStringLiteral("x;y;z")); // "|" stands for ";" in field 10
        // With and without a final ";": the same ten fields.
        QCOMPARE(file.Keys[1].AddInfo[3], QString());
        // "gamma=400" ends after the first field. A short line is still a valid key, and its
        // missing fields count as empty.
        QCOMPARE(file.Keys[2].PartNo, QStringLiteral("400"));
        // Blanks around a field are no part of it.
        QCOMPARE(file.Keys[4].PartNo, QStringLiteral("500"));
        QCOMPARE(file.Keys[4].DocLink, QStringLiteral("doc"));
        // Empty fields in the middle still count: in "500 ; Z1 ; Z2 ; doc ;;; i1" the fifth and
        // sixth are empty, so i1 is the seventh, which is AddInfo[0]. AddInfo[3] is therefore the
        // tenth.
        QCOMPARE(file.Keys[4].AddInfo[0], QStringLiteral("i1"));
        // Listed are the part numbers of keys that have an ident code 2: zeta (300) and zz (500).
        // Alpha has its third field empty and is not among them.
        QCOMPARE(file.TwoLinePartNos, QStringList({QStringLiteral("300"), QStringLiteral("500")}));
    }

    // The key is written into its own section even when another section follows it, and is read
    // back from there; "AB" leaves "XAB" alone.
    void writeBackLandsInTheKeySection() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("AdditionalSearchkey.txt"));
        // The line ends are CRLF and the key section is not the last one. A new line must take
        // over the CRLF and go in before "[Settings]", not at the end of the file.
        const QByteArray before =
            "[Additional_SearchKey]\r\nXAB=1;X\r\nAB=2;Y\r\n[Settings]\r\nShowFastType=0\r\n";
        QVERIFY(WriteFile(path, before));
        // Field 10 is the one field that may contain ";": it is stored as "|" and turned back on
        // reading. The empty last argument of the call means that a new key is added; a key given
        // there names the line to replace.
        TSearchKeyEdit edit = Edit(QStringLiteral("NEW"), QStringLiteral("3"));
        edit.Fields[9] = QStringLiteral("a;b");
        QVERIFY(WriteSearchKeyLine(path, edit, QString()).Ok);
        QVERIFY(
            WriteSearchKeyLine(path, Edit(QStringLiteral("AB"), QStringLiteral("22")), QStringLiteral("AB"))
                .Ok);
        // AB is replaced where it stood and NEW follows the last key of the section. Comparing the
        // whole file also shows that XAB and the settings kept their bytes.
        QCOMPARE(ReadFile(path), QByteArray("[Additional_SearchKey]\r\nXAB=1;X\r\nAB=22;ID1;;;;;;;;\r\n"
                                            "NEW=3;ID1;;;;;;;;a|b\r\n[Settings]\r\nShowFastType=0\r\n"));
        const TSearchKeyFile file = ReadSearchKeyFile(TCustomerIni::FromBytes(ReadFile(path)));
        // Read back, the keys are sorted again: AB, NEW, XAB. So index 1 is the new key, although
        // it is the last line in the file.
        QCOMPARE(file.Keys.size(), size_t(3));
        QCOMPARE(file.Keys[2].CustomerKey, QStringLiteral("XAB"));
        QCOMPARE(file.Keys[1].AddInfo[3], QStringLiteral("a;b"));
    }

    // Each row has one fault in either the key or the part number, so a refusal can only come from
    // that fault.
    void writeBackRefusals_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        // The first "=" of a line ends the key, so a key that contains one could not be read back
        // as it was typed.
        QTest::newRow("= in key") << "A=B"
                                  << "1";
        // Written at the start of a line, this key would look like a section header and cut the
        // key section short.
        QTest::newRow("[ leading") << "[Settings]"
                                   << "1";
        QTest::newRow("; leading") << ";x"
                                   << "1";
        // A key of blanks only counts as empty, since blanks around a name are no part of it.
        QTest::newRow("empty key") << " "
                                   << "1";
        // With "1;2" as part number the line would be "K=1;2;ID1...": the 2 would be taken for
        // ident code 1 and every later field would move up by one.
        QTest::newRow("; in field") << "K"
                                    << "1;2";
        // The test file is pure ASCII without a mark and is treated as Windows-1252, which has no
        // "Ł". Refusing is better than storing a replacement character.
        QTest::newRow("character the file cannot hold") << "K"
                                                        << "Ł1";
    }
    void writeBackRefusals() {
        QFETCH(QString, key);
        QFETCH(QString, field);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("AdditionalSearchkey.txt"));
        QVERIFY(WriteFile(path, "[Additional_SearchKey]\nK=1\n"));
        // The edit is made as a new key, so the refusal cannot be due to an old key that is not
        // found.
        const TWriteResult result = WriteSearchKeyLine(path, Edit(key, field), QString());
        QVERIFY(!result.Ok);
        QVERIFY(result.Error.contains(path));
        QCOMPARE(ReadFile(path), QByteArray("[Additional_SearchKey]\nK=1\n"));
    }

    // A line is written only when the readers take it whole at the next start: one character more
    // is refused with the reason, and the file stays as it was.
    void lineLongerThanTheReadersTakeIsRefused() {
        QTemporaryDir dir;
        const QString keys = dir.filePath(QStringLiteral("AdditionalSearchkey.txt"));
        const QByteArray keysBefore = "[Additional_SearchKey]\nK=1\n";
        QVERIFY(WriteFile(keys, keysBefore));
        // The part number that makes the line "L=<part number>;ID1;;;;;;;;" as long as is read.
        const qsizetype room = MaxCustomerLineLength - QStringLiteral("L=;ID1;;;;;;;;").size();
        // The fixed part "L=;ID1;;;;;;;;" has 14 characters. A part number of room + 1 digits
        // makes the line MaxCustomerLineLength + 1 long, the shortest one that must be refused.
        const TWriteResult tooLong =
            WriteSearchKeyLine(keys, Edit(QStringLiteral("L"), QString(room + 1, u'7')), QString());
        QVERIFY(!tooLong.Ok);
        QVERIFY(tooLong.Error.contains(keys));
        QCOMPARE(ReadFile(keys), keysBefore);
        // With exactly room digits the line is as long as the limit, which is still allowed: the
        // limit itself belongs to the permitted range.
        QVERIFY(WriteSearchKeyLine(keys, Edit(QStringLiteral("L"), QString(room, u'7')), QString()).Ok);
        const TCustomerIni written = TCustomerIni::FromBytes(ReadFile(keys));
        // The reader leaves out lines that are too long and lists them. An empty list shows that
        // writer and reader count the length in the same way.
        QVERIFY(written.LongLinesLeftOut().isEmpty());
        const TSearchKeyFile file = ReadSearchKeyFile(written);
        QCOMPARE(file.Keys.size(), size_t(2));
        QCOMPARE(file.Keys[1].PartNo, QString(room, u'7'));

        const QString info = dir.filePath(QStringLiteral("AdditionalInformation1.txt"));
        const QByteArray infoBefore = "[Additional_Information]\n1=x\n";
        QVERIFY(WriteFile(info, infoBefore));
        const TCustomerCodes codes{1234, 5678, false, false, 0};
        // The key counts too: "1=" and MaxCustomerLineLength - 1 characters make a line one longer
        // than the limit, though the value alone would fit.
        const TWriteResult valueTooLong =
            WriteAddInfoValue(info, QStringLiteral("1"), QString(MaxCustomerLineLength - 1, u'v'), codes);
        QVERIFY(!valueTooLong.Ok);
        QVERIFY(valueTooLong.Error.contains(info));
        QCOMPARE(ReadFile(info), infoBefore);
    }

    // The readers take every section of a name as one, blanks inside the brackets and any case:
    // an edit finds its line in whichever of them it stands, and adds none of its own.
    void editsReachEverySectionOfTheName() {
        QTemporaryDir dir;
        const QString keys = dir.filePath(QStringLiteral("AdditionalSearchkey.txt"));
        // The two key sections differ in blanks and case and have another section between them. AB
        // stands in the first and CD in the second, so a writer that stopped at the first match of
        // the name would miss CD.
        QVERIFY(WriteFile(keys,
                          "[ Additional_SearchKey ]\nAB=1\n[Settings]\nx=1\n[additional_searchkey]\nCD=3\n"));
        QVERIFY(
            WriteSearchKeyLine(keys, Edit(QStringLiteral("AB"), QStringLiteral("2")), QStringLiteral("AB"))
                .Ok);
        QVERIFY(
            WriteSearchKeyLine(keys, Edit(QStringLiteral("CD"), QStringLiteral("4")), QStringLiteral("CD"))
                .Ok);
        // EF is in neither section, so it is added, and it goes to the end of the last section of
        // that name.
        QVERIFY(WriteSearchKeyLine(keys, Edit(QStringLiteral("EF"), QStringLiteral("5")), QString()).Ok);
        QCOMPARE(ReadFile(keys), QByteArray("[ Additional_SearchKey ]\nAB=2;ID1;;;;;;;;\n[Settings]\nx=1\n"
                                            "[additional_searchkey]\nCD=4;ID1;;;;;;;;\nEF=5;ID1;;;;;;;;\n"));

        const QString filter = dir.filePath(QStringLiteral("ProductFilter1.txt"));
        QVERIFY(WriteFile(filter, "[PartNumbers]\n100\n200\n[Settings]\nx=1\n[ partnumbers ]\n100\n300\n"));
        // 100 is listed in both sections. Both lines must go, because one left over would keep the
        // article a member for the readers.
        QVERIFY(WriteFilterMembership(filter, QStringLiteral("100"), false).Ok);
        QVERIFY(WriteFilterMembership(filter, QStringLiteral("200"), true).Ok); // already a member
        QVERIFY(WriteFilterMembership(filter, QStringLiteral("400"), true).Ok);
        QCOMPARE(ReadFile(filter),
                 QByteArray("[PartNumbers]\n200\n[Settings]\nx=1\n[ partnumbers ]\n300\n400\n"));

        const QString info = dir.filePath(QStringLiteral("AdditionalInformation1.txt"));
        QVERIFY(WriteFile(info,
                          "[Additional_Information]\n1=a\n[Settings]\nx=1\n[Additional_Information]\n2=b\n"));
        const TCustomerCodes codes{1234, 5678, false, false, 0};
        // Key 1 stands in the first of two sections with the same name. It is changed there; a
        // second "1=" in the later section would leave two values for one key.
        QVERIFY(WriteAddInfoValue(info, QStringLiteral("1"), QStringLiteral("new"), codes).Ok);
        QCOMPARE(
            ReadFile(info),
            QByteArray("[Additional_Information]\n1=new\n[Settings]\nx=1\n[Additional_Information]\n2=b\n"));
    }

    // Bytes that are no text of the file's encoding would be written back as replacement
    // characters in lines nobody edited: the edit is refused with the reason, the file kept.
    void fileNotReadWholeIsLeftAsItWas_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The mark promises UTF-8, but the single byte FC for "ü" is not valid UTF-8. It stands in
        // a line the edit does not touch, and must still stop the write.
        QTest::newRow("UTF-8 with a Windows-1252 byte")
            << QByteArray("\xEF\xBB\xBF[PartNumbers]\n100\n; M\xFCller\n");
        // Eight bytes are the mark and three whole characters; the ninth is half of a UTF-16 unit.
        // The length is given because the text contains zero bytes, and the literal is split
        // because "\0" directly followed by "1" would be read as one octal escape.
        QTest::newRow("UTF-16 cut within a character") << QByteArray("\xFF\xFE[\0P\0\n\0"
                                                                     "1",
                                                                     9);
    }
    void fileNotReadWholeIsLeftAsItWas() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ProductFilter1.txt"));
        QVERIFY(WriteFile(path, bytes));
        const TWriteResult result = WriteFilterMembership(path, QStringLiteral("200"), true);
        QVERIFY(!result.Ok);
        QVERIFY(result.Error.contains(path));
        QCOMPARE(ReadFile(path), bytes);
    }

    void failingWriteReportsAndKeepsTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ProductFilter1.txt"));
        QVERIFY(WriteFile(path, "[PartNumbers]\n100\n"));
        // The file can be read and the edit is valid, so the failure comes from the writer passed
        // in and from nothing before it.
        const TWriteResult result = WriteFilterMembership(path, QStringLiteral("200"), true, FailingWriter);
        QVERIFY(!result.Ok);
        QVERIFY(result.Error.contains(QStringLiteral("Input/output error")) && result.Error.contains(path));
        QCOMPARE(ReadFile(path), QByteArray("[PartNumbers]\n100\n"));
    }

    void filterMembership() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ProductFilter1.txt"));
        // The last line has no line end, and the expected result has none either: an edit in one
        // section must not tidy up the rest of the file.
        QVERIFY(WriteFile(path, "[PartNumbers]\n100\n321\n[Settings]\nColor=clRed"));
        QVERIFY(WriteFilterMembership(path, QStringLiteral("3210"), true).Ok);
        QVERIFY(WriteFilterMembership(path, QStringLiteral("100"), true).Ok); // already there
        // Part numbers are compared as whole lines. Removing 321 must not take 3210 with it, which
        // was added just before.
        QVERIFY(WriteFilterMembership(path, QStringLiteral("321"), false).Ok);
        QCOMPARE(ReadFile(path), QByteArray("[PartNumbers]\n100\n3210\n[Settings]\nColor=clRed"));
        // ProductFilter2.txt does not exist. Adding a member to a missing file is reported as a
        // failure.
        QVERIFY(WriteFilterMembership(dir.filePath(QStringLiteral("ProductFilter2.txt")), QStringLiteral("1"),
                                      true)
                    .Ok == false);
    }

    // An edit of a scrambled column reads back as typed; 321 leaves 3210 alone; a missing line is
    // added; a column scrambled for others is refused.
    void additionalInformationWriteBack() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("AdditionalInformation2.txt"));
        const TCustomerCodes codes{1234, 5678, false, false, 0};
        // CryptedX=1 marks the column as scrambled. The line for 3210 is stored scrambled under a
        // key that includes the first of the codes, 1234, so it can be read only if those codes
        // are used and the edits leave its bytes alone.
        const QByteArray original = "[Settings]\nCryptedX=1\n[Additional_Information]\n3210=" +
                                    scrambling::ScrambleText(QStringLiteral("keep"), 1234 + 3204).toLatin1() +
                                    "\n321=old\n[Notes]\n1=n\n";
        QVERIFY(WriteFile(path, original));
        // The "€" is in Windows-1252 but not in Latin-1, so this value fails if scrambling or
        // writing handles only Latin-1 characters.
        QVERIFY(WriteAddInfoValue(path, QStringLiteral("321"), QStringLiteral("Neu €"), codes).Ok);
        QVERIFY(WriteAddInfoValue(path, QStringLiteral("12"), QStringLiteral("added"), codes).Ok);
        TAddInfoTable table;
        TScrambleFlags flags;
        TLoadMessages messages;
        TCustomerSources sources;
        sources.DataFolder = dir.path();
        sources.Codes = codes;
        // The values are checked through the loader the program reads with, not by comparing
        // scrambled bytes. Column 2 is loaded, and the lookups below ask for the same number.
        LoadAdditionalInformation(2, {QStringLiteral("AdditionalInformation2.txt")}, sources, table, flags,
                                  messages);
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("321"), 2), QStringLiteral("Neu €"));
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("3210"), 2), QStringLiteral("keep"));
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("12"), 2), QStringLiteral("added"));
        // The added line for 12 has to end up before "[Notes]"; at the end of the file it would
        // belong to the wrong section.
        QVERIFY(ReadFile(path).endsWith("\n[Notes]\n1=n\n"));

        // FCrypted=1 stands for the other kind of scrambling. Even with codes at hand the edit is
        // refused, and the plain "1=x" stays as it is.
        QVERIFY(WriteFile(path, "[Settings]\nFCrypted=1\n[Additional_Information]\n1=x\n"));
        const TWriteResult refused = WriteAddInfoValue(path, QStringLiteral("1"), QStringLiteral("y"), codes);
        QVERIFY(!refused.Ok);
        QCOMPARE(ReadFile(path), QByteArray("[Settings]\nFCrypted=1\n[Additional_Information]\n1=x\n"));
    }

    // A file saved as UTF-8 without a byte-order mark is read and written back as UTF-8 without
    // one: its accented letters are kept, none is turned into two Windows-1252 characters.
    // A file edited from the program is written back in the encoding it was read in, mark or no
    // mark, and reads back as written.
    void fileKeepsItsEncoding_data() {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("mark");
        QTest::newRow("UTF-8 without mark") << QStringLiteral("UTF-8") << QByteArray();
        QTest::newRow("UTF-8") << QStringLiteral("UTF-8") << QByteArray("\xEF\xBB\xBF");
        // Without a mark the byte order has to be found from the content: in these files most
        // characters are ASCII, so their zero byte comes second in LE and first in BE.
        QTest::newRow("UTF-16 LE without mark") << QStringLiteral("UTF-16LE") << QByteArray();
        QTest::newRow("UTF-16 BE without mark") << QStringLiteral("UTF-16BE") << QByteArray();
        QTest::newRow("UTF-16 LE") << QStringLiteral("UTF-16LE") << QByteArray("\xFF\xFE");
        QTest::newRow("UTF-16 BE") << QStringLiteral("UTF-16BE") << QByteArray("\xFE\xFF");
    }
    void fileKeepsItsEncoding() {
        QFETCH(QString, encoding);
        QFETCH(QByteArray, mark);
        // QStringEncoder writes no byte-order mark unless asked to, so the mark is put in front by
        // hand. The same function makes the input and the expected result, which therefore differ
        // only in the added line.
        const auto encode = [&](const QString& text) {
            QStringEncoder encoder(qPrintable(encoding));
            return mark + QByteArray(encoder(text));
        };
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("AdditionalInformation1.txt"));
        // The umlauts matter: a file of pure ASCII would have the same bytes in UTF-8 and
        // Windows-1252 and could not show which of the two was chosen.
        QVERIFY(WriteFile(path, encode(QStringLiteral("[Settings]\nAdditionalInformationDescription=Größe\n"
                                                      "[Additional_Information]\n100=Ventil für Säure\n"))));
        QVERIFY(WriteAddInfoValue(path, QStringLiteral("200"), QStringLiteral("Prüfung €"), {}).Ok);
        QCOMPARE(ReadFile(path),
                 encode(QStringLiteral("[Settings]\nAdditionalInformationDescription=Größe\n"
                                       "[Additional_Information]\n100=Ventil für Säure\n200=Prüfung €\n")));
        TAddInfoTable table;
        TScrambleFlags flags;
        TLoadMessages messages;
        TCustomerSources sources;
        sources.DataFolder = dir.path();
        LoadAdditionalInformation(1, {QStringLiteral("AdditionalInformation1.txt")}, sources, table, flags,
                                  messages);
        // Columns counts from 0, while the loader and GetAddInfoValue count columns from 1:
        // Columns[0] is column 1.
        QCOMPARE(table.Columns[0].Caption, QStringLiteral("Größe"));
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("100"), 1), QStringLiteral("Ventil für Säure"));
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("200"), 1), QStringLiteral("Prüfung €"));
    }

    // Windows-1252 bytes are no UTF-8: such a file stays Windows-1252.
    void windows1252FileStaysWindows1252() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("AdditionalInformation1.txt"));
        // E4 would begin a three-byte character in UTF-8, but "u" is no continuation byte, so the
        // file cannot be UTF-8. The "ü" added next must become the one byte FC.
        QVERIFY(WriteFile(path, "[Additional_Information]\n100=S\xE4ure\n"));
        QVERIFY(WriteAddInfoValue(path, QStringLiteral("200"), QStringLiteral("\u00FC"), {}).Ok);
        QCOMPARE(ReadFile(path), QByteArray("[Additional_Information]\n100=S\xE4ure\n200=\xFC\n"));
    }

    void keyRowsFollowConfigurableArticles() {
        // For article 100 only K1 and K4 qualify: K2 has no ident code 1, K3 belongs to 200, and
        // 1000 of K5 merely begins with 100.
        TSearchKeyFile file =
            ReadKeys(QStringLiteral("[Additional_SearchKey]\nK1=100;ID-A;ID-B;;pic;;a1;a2;a3;a4\n"
                                    "K2=100;;\nK3=200;ID-C\nK4=100;ID-D\nK5=1000;ID-E"));
        TAddSearchKeyList list;
        list.SetKeys(file.Keys);
        TProductNodeData article;
        article.PartNo = QStringLiteral("100");
        article.Kind = QStringLiteral("F");
        article.Status = QStringLiteral("A");
        std::vector<TProductNodeData> rows;
        // The keys of the article's own part number with an ident code 1, in the file's order.
        AppendCustomerKeyRows(article, list, true, rows);
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].TypeCode, QStringLiteral("ID-A | ID-B"));
        QCOMPARE(rows[0].Kind, QStringLiteral("T"));
        // The row has its own kind and status: the article's "F" and "A" are not passed on to it.
        QCOMPARE(rows[0].Status, QStringLiteral("F"));
        QCOMPARE(rows[0].PictureId, QStringLiteral("pic"));
        QCOMPARE(rows[0].AddInfo[3], QStringLiteral("a4"));
        QCOMPARE(rows[1].TypeCode, QStringLiteral("ID-D"));
        // AppendCustomerKeyRows adds to the rows already there, so the vector is emptied to let
        // the next check see only its own result.
        rows.clear();
        article.Kind = QStringLiteral("W"); // an article that is neither configurable nor stroke
        AppendCustomerKeyRows(article, list, true, rows);
        QVERIFY(rows.empty());
        article.Kind = QStringLiteral("X");
        article.PartNo = QStringLiteral("200");
        AppendCustomerKeyRows(article, list, true, rows);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].TypeCode, QStringLiteral("ID-C"));
        rows.pop_back(); // keep the first row for the lookups below
        article.PartNo = QStringLiteral("100");
        article.Kind = QStringLiteral("F");
        // The vector is empty at this point, so rows[0] is once more the row of K1, which the next
        // lookup expects.
        AppendCustomerKeyRows(article, list, true, rows);

        const TCustomerKeys keys(list, true, true);
        // The way back from a row to its key goes by the type code: "ID-A | ID-B" is what K1 gives
        // when its two ident codes are joined.
        QCOMPARE(keys.CustomerKeyForRow(rows[0]), QStringLiteral("K1"));
        QCOMPARE(keys.PartNoForCustomerKey(QStringLiteral("K3")), QStringLiteral("200"));
        QCOMPARE(keys.PartNoForCustomerKey(QStringLiteral("k3")), QString());
    }

    // The lookups take the first key in list order: by the type code of a key row (ident code 1
    // alone, or both ident codes joined by " | "), by ident code 1 alone, and by the customer
    // key (exact). The answer is the key's customer key, and the part number for a name.
    void lookupsTakeTheFirstKey_data() {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Key 1 has "T1 | T2" as its ident code 1, and key 2 gives the same text by joining T1 and
        // T2. Both fit, so the position in the list decides: A.
        QTest::newRow("type: ident code 1 before joined codes") << "type"
                                                                << "T1 | T2"
                                                                << "A";
        // The same clash the other way round: key 5 (T4 and Y joined) stands before key 6 ("T4 |
        // Y" as ident code 1), so neither form takes precedence over the other.
        QTest::newRow("type: joined codes before ident code 1") << "type"
                                                                << "T4 | Y"
                                                                << "D";
        QTest::newRow("type: first of two ident codes 1") << "type"
                                                          << "T3"
                                                          << "A";
        QTest::newRow("type: joined codes") << "type"
                                            << "T3 | X"
                                            << "C";
        QTest::newRow("type: ident code 2 alone") << "type"
                                                  << "T2"
                                                  << "";
        // The same text as for D above, but here joined codes do not count: key 5 has only T4 as
        // ident code 1, so key 6 is the answer.
        QTest::newRow("ident code 1 only") << "ident1"
                                           << "T4 | Y"
                                           << "E";
        QTest::newRow("ident code 1 of a key with two") << "ident1"
                                                        << "T1"
                                                        << "B";
        // Customer key A is used by keys 1 and 3; the part number of the earlier one is returned.
        QTest::newRow("name: first of two") << "name"
                                            << "A"
                                            << "1";
        QTest::newRow("name") << "name"
                              << "C"
                              << "4";
        QTest::newRow("name: other case") << "name"
                                          << "a"
                                          << "";
    }
    void lookupsTakeTheFirstKey() {
        QFETCH(QString, lookup);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TAddSearchKeyList list;
        // The order of these six keys is part of the test. Part numbers run from 1 to 6, so an
        // expected value shows directly which key was taken.
        list.SetKeys({{.PartNo = "1", .CustomerKey = "A", .Ident1 = "T1 | T2"},
                      {.PartNo = "2", .CustomerKey = "B", .Ident1 = "T1", .Ident2 = "T2"},
                      {.PartNo = "3", .CustomerKey = "A", .Ident1 = "T3"},
                      {.PartNo = "4", .CustomerKey = "C", .Ident1 = "T3", .Ident2 = "X"},
                      {.PartNo = "5", .CustomerKey = "D", .Ident1 = "T4", .Ident2 = "Y"},
                      {.PartNo = "6", .CustomerKey = "E", .Ident1 = "T4 | Y"}});
        const TCustomerKeys keys(list, true, true);
        TProductNodeData row;
        row.TypeCode = text;
        // The result is a pointer and is null when no key fits, as for "a". It is looked up in
        // every row but used only for "ident1", where null becomes an empty string.
        const TAddSearchKey* withIdent1 = list.FirstKeyWithIdent1(text);
        const QString found = lookup == u"type"   ? keys.CustomerKeyForRow(row)
                              : lookup == u"name" ? keys.PartNoForCustomerKey(text)
                                                  : (withIdent1 ? withIdent1->CustomerKey : QString());
        // An empty expected text stands for "not found"; QString treats a null and an empty string
        // as equal, so either passes.
        QCOMPARE(found, expected);
    }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included after it because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_GUILESS_MAIN(TestSearchKeys)
#include "tst_search_keys.moc"
