// The customer data files: finding them, the ini reader, the expiry notice, the keys of
// scrambled values and the readers of the additional information and messages.
#include "core/catalogue/customer_file_scrambling.h"
#include "core/customer/additional_information.h"
#include "core/customer/customer_files.h"
#include "core/customer/customer_text_file.h"
#include "core/customer/embedded_columns.h"
#include "core/text/windows1252.h"
#include "support/test_support.h"

#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// Stands in for the current date, so that the expiry rows for today and yesterday hold on every
// day the test runs.
const QDate Today(2026, 5, 20);

// Writes the byte order marks by hand: EF BB BF for UTF-8 and FF FE for little-endian UTF-16, as
// QStringEncoder adds none by default. Any other encoding name, a misspelt one included, falls
// through to Windows-1252.
QByteArray Encode(const QString& text, const QString& encoding) {
    if (encoding == u"utf-8")
        return "\xEF\xBB\xBF" + text.toUtf8();
    if (encoding == u"utf-8 without mark")
        return text.toUtf8();
    if (encoding == u"utf-16") {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        return "\xFF\xFE" + QByteArray(encoder(text));
    }
    return ToWindows1252(text);
}

// With the default codes it suits files holding plain values. Resource stays unset here, so a test
// that wants built-in columns has to assign it.
TCustomerSources Sources(const QString& folder, TCustomerCodes codes = {}) {
    TCustomerSources sources;
    sources.DataFolder = folder;
    sources.Codes = codes;
    sources.Today = Today;
    return sources;
}

} // namespace

class TestCustomerFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The .doc file and other.txt fail the mask, and the folder matches it but is no file. The _b
    // file is created first yet listed second, so the order comes from the names and not from the
    // time of writing.
    void findDataFilesIgnoresCaseAndTakesNameOrder() {
        QTemporaryDir dir;
        for (const char* name :
             {"additionalMESSAGE_b.TXT", "AdditionalMessage_a.txt", "AdditionalMessage.doc", "other.txt"})
            QVERIFY(WriteFile(dir.filePath(QLatin1String(name)), "x"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("AdditionalMessageFolder.txt")));
        QCOMPARE(FindDataFiles(dir.path(), QStringLiteral("AdditionalMessage*.txt")),
                 QStringList(
                     {QStringLiteral("AdditionalMessage_a.txt"), QStringLiteral("additionalMESSAGE_b.TXT")}));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("PARTNUMBERS.TXT")), "x"));
        // The result is the name as spelt on disk, which is what opening it needs on a file system
        // that tells case apart.
        QCOMPARE(FindDataFile(dir.path(), QStringLiteral("PartNumbers.txt")),
                 QStringLiteral("PARTNUMBERS.TXT"));
        // No match gives an empty string, not an error.
        QCOMPARE(FindDataFile(dir.path(), QStringLiteral("AdditionalTreeNodes.txt")), QString());
        // A name is no mask: "[1]" in a part number is those three characters.
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("A1.jpg")), "x"));
        // Read as a wildcard, "a[1].jpg" would match A1.jpg. This check has to come before
        // A[1].JPG is written, because afterwards the right file would hide the mistake.
        QCOMPARE(FindDataFile(dir.path(), QStringLiteral("a[1].jpg")), QString());
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("A[1].JPG")), "x"));
        QCOMPARE(FindDataFile(dir.path(), QStringLiteral("a[1].jpg")), QStringLiteral("A[1].JPG"));
    }

    void iniKeepsSectionLinesAndFirstValues() {
        // The lines cover blanks around names and values, a name given twice in different case, a
        // comment, an empty line, a value containing "=", a line without "=", and a section that
        // is opened a second time.
        const TCustomerIni ini = TCustomerIni::FromLines(
            {QStringLiteral("[settings]"), QStringLiteral(" Color = clRed "), QStringLiteral("color=clBlue"),
             QStringLiteral("; a comment"), QStringLiteral(""), QStringLiteral("[Data]"),
             QStringLiteral("5 = a=b"), QStringLiteral("plain line"), QStringLiteral("[Other]"),
             QStringLiteral("x=1"), QStringLiteral("[DATA]"), QStringLiteral("5=again"),
             QStringLiteral("Flag=abc")});
        // Section and name are matched without regard to case, blanks are trimmed, and of the two
        // colour lines the first one wins.
        QCOMPARE(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("COLOR")),
                 QStringLiteral("clRed"));
        // Colours hold red in the lowest byte, so clRed is 0x000000FF and not 0x00FF0000.
        QCOMPARE(ini.ReadColour(QStringLiteral("Settings"), QStringLiteral("Color"), 0), 0x000000FFu);
        // Both Data sections are joined in file order. Unlike ReadString, this keeps repeated
        // names, so "5" appears twice. Only the blanks around the first "=" go: "5 = a=b" becomes
        // "5=a=b".
        QCOMPARE(ini.SectionLines(QStringLiteral("data")),
                 QStringList({QStringLiteral("5=a=b"), QStringLiteral("plain line"),
                              QStringLiteral("5=again"), QStringLiteral("Flag=abc")}));
        // The default is true here and false on the next line, so each result can only come from
        // the rule it tests: a text that is no number gives the default, and 1 gives true.
        QCOMPARE(ini.ReadBool(QStringLiteral("Data"), QStringLiteral("Flag"), true), true); // not a number
        QCOMPARE(ini.ReadBool(QStringLiteral("Other"), QStringLiteral("x"), false), true);
    }

    void expiryNotice_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text"); // empty: no notice
        // Folder and file name joined. Notices for expired files end with it after an empty line,
        // and so do those for unreadable dates.
        const QString path = QStringLiteral("/data/Keys.txt");
        // The date itself is still a valid day; the file expires on the day after it.
        QTest::newRow("today") << "20-05-2026"
                               << ""
                               << "";
        // Without a message of its own, the file gets a standard text with its name.
        QTest::newRow("yesterday") << "19-05-2026"
                                   << ""
                                   << "Keys.txt is expired\r\n\r\n" + path;
        QTest::newRow("yesterday, message") << "19-05-2026"
                                            << "Renew it"
                                            << "Renew it\r\n\r\n" + path;
        // No date means no expiry, not an invalid date.
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        const QString notADate = QStringLiteral("The expiration date \"%1\" of Keys.txt is not a date of the form "
                                                "dd-mm-yyyy; the file is used without one.\r\n\r\n") + path;
        // Has the right form but names a day that does not exist, so it is treated like a text
        // that is no date.
        QTest::newRow("invalid day") << "31-02-2026"
                                     << ""
                                     << notADate.arg("31-02-2026");
        // Year first is refused rather than guessed at, and the file's own message is not used,
        // because the file has not expired.
        QTest::newRow("not a date") << "2026-05-01"
                                    << "Renew it"
                                    << notADate.arg("2026-05-01");
    }
    void expiryNotice() {
        QFETCH(QString, date);
        QFETCH(QString, message);
        QFETCH(QString, text);
        const auto notice = ExpiryNotice(QStringLiteral("Keys.txt"), date, message,
                                         QStringLiteral("Information"), QStringLiteral("/data"), Today);
        // Checked before the notice is opened: an empty expected text stands for no notice at all.
        QCOMPARE(notice.has_value(), !text.isEmpty());
        if (notice) {
            QCOMPARE(notice->Text, text);
            // The title passed in belongs to expiry. A date that cannot be read is reported under
            // "Please note" instead.
            QCOMPARE(notice->Title, text.contains(u"not a date") ? QStringLiteral("Please note")
                                                                   : QStringLiteral("Information"));
        }
    }

    // Which mode reads a value, with its key: the value was scrambled with `key` (-1: plain).
    void descrambleInfoCell_data() {
        QTest::addColumn<QString>("flagLines");
        QTest::addColumn<bool>("internal");
        QTest::addColumn<bool>("dealer");
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<int>("key");
        // The test function builds the same codes again with its own user flags, so the numbers
        // 1111, 2222 and 3333 must stay equal in both places.
        const TCustomerCodes c{1111, 2222, false, false, 3333};
        QTest::newRow("none") << "" << false << false << "5" << -1;
        QTest::newRow("Crypted, user code") << "Crypted=1" << false << false << "23" << int(c.UserCode);
        // The modes ending in X add an offset that depends on the part number. In these rows parts
        // 5 and 9 give 0, part 10 gives 9, and parts 19 and 23 give 18.
        QTest::newRow("CryptedX, part 5") << "CryptedX=1" << false << false << "5" << int(c.UserCode);
        QTest::newRow("CryptedX, part 23: +18")
            << "CryptedX=1" << false << false << "23" << int(c.UserCode) + 18;
        // DCryptedX stands first in the file, yet Crypted decides: the order of the modes is
        // fixed, not taken from the lines. The key is also free of the +18 that part 23 would get
        // in an X mode.
        QTest::newRow("Crypted before DCryptedX")
            << "DCryptedX=1\nCrypted=1" << false << false << "23" << int(c.UserCode);
        // For an external user FCrypted is skipped as if absent, so the next mode, DCrypted,
        // supplies the key.
        QTest::newRow("FCrypted external: not counted")
            << "FCrypted=1\nDCrypted=1" << false << false << "5" << int(c.DomainCode);
        // For an internal user the same flag counts and selects key B.
        QTest::newRow("FCrypted internal: key B")
            << "FCrypted=1" << true << false << "5" << int(CustomerKeyB);
        QTest::newRow("FCryptedX internal")
            << "FCryptedX=1" << true << false << "10" << int(CustomerKeyB) + 9;
        QTest::newRow("ECryptedX") << "ECryptedX=1" << false << false << "19" << int(CustomerKeyA) + 18;
        QTest::newRow("DCryptedX") << "DCryptedX=1" << false << false << "9" << int(c.DomainCode);
        // The offset needs a whole number. For "K-17" there is none, so the stored text comes back
        // unchanged.
        QTest::newRow("non-integer part: raw") << "CryptedX=1" << false << false << "K-17" << -1;
        // A dealer is not internal, but FCryptedX still counts, with the dealer key in place of
        // key B.
        QTest::newRow("dealer: FCryptedX with dealer key")
            << "FCryptedX=1" << false << true << "5" << int(c.DealerKey);
        // With both flags set, a dealer reads the value with key A; part 5 adds no offset.
        QTest::newRow("dealer: ECryptedX wins")
            << "FCryptedX=1\nECryptedX=1" << false << true << "5" << int(CustomerKeyA);
        // The user-code mode is not applied for a dealer, so the stored text is returned as it is.
        QTest::newRow("dealer: Crypted is raw") << "Crypted=1" << false << true << "5" << -1;
    }
    void descrambleInfoCell() {
        QFETCH(QString, flagLines);
        QFETCH(bool, internal);
        QFETCH(bool, dealer);
        QFETCH(QString, partNo);
        QFETCH(int, key);
        TCustomerCodes codes{1111, 2222, internal, dealer, 3333};
        // The flags go through the ini reader as they would from a file, under a Settings header
        // and one per line.
        const TScrambleFlags flags =
            TScrambleFlags::Read(TCustomerIni::FromLines(("[Settings]\n" + flagLines).split(u'\n')));
        const QString plain = QStringLiteral("Price group €7");
        // A negative key stores the plain text, so a mode that wrongly descrambles it changes it
        // and fails the comparison.
        const QString stored = key < 0 ? plain : scrambling::ScrambleText(plain, quint16(key));
        const QString line = partNo + u'=' + stored;
        // The first argument is the position of the "=" in the line, which equals the length of
        // the part number because the line starts with it.
        QCOMPARE(DescrambleInfoCell(partNo.size(), partNo, line, flags, codes), plain);
    }

    // Column files in every encoding and with names in any case, read with their flags.
    void additionalInformationReaders_data() {
        // The names must be spelt as Encode compares them, since it writes an unknown one as
        // Windows-1252.
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("windows-1252") << "windows-1252"
                                      << "AdditionalInformation3_Prices.txt";
        QTest::newRow("utf-8") << "utf-8"
                               << "AdditionalInformation3.txt";
        QTest::newRow("utf-16") << "utf-16"
                                << "AdditionalInformation3.txt";
        // As an editor saves UTF-8 by default: read as UTF-8, not as Windows-1252.
        QTest::newRow("utf-8 without mark") << "utf-8 without mark"
                                            << "AdditionalInformation3.txt";
        // Names written on Windows, where they have no case.
        QTest::newRow("upper-case name") << "windows-1252"
                                         << "ADDITIONALINFORMATION3.TXT";
        QTest::newRow("lower-case name") << "utf-8"
                                         << "additionalinformation3_prices.txt";
    }
    void additionalInformationReaders() {
        QFETCH(QString, encoding);
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const TCustomerCodes codes{4321, 8765, false, false, 0};
        // CryptedX with user code 4321: part 5 is scrambled with 4321 and part 23 with 4321 + 18 =
        // 4339. The value "A=ä" holds a second "=", which must stay in the value, and the last
        // line has none and must be passed over without an error.
        const QString text =
            QStringLiteral(
                "[Settings]\r\nCryptedX=1\r\nColor=$000080FF\r\nAllowEdit=1\r\nColumnAlignmentLeft=1\r\n"
                "AdditionalInformationDescription=Preis "
                "€\r\nShowFilter=1\r\nEmptyValueAdditionalInformation=-\r\n"
                "[Additional_Information]\r\n5=") +
            scrambling::ScrambleText(QStringLiteral("A=ä"), 4321) + QStringLiteral("\r\n23=") +
            scrambling::ScrambleText(QStringLiteral("Grün"), 4321 + 18) +
            QStringLiteral("\r\nno equals sign\r\n");
        QVERIFY(WriteFile(dir.filePath(fileName), Encode(text, encoding)));
        TAddInfoTable table;
        TScrambleFlags flags;
        TLoadMessages messages;
        const TCustomerSources sources = Sources(dir.path(), codes);
        // Column 3 is picked from the list by name, so "_Prices" after the number and any case
        // must still lead to it.
        LoadAdditionalInformation(3, FindDataFiles(dir.path(), QStringLiteral("AdditionalInformation*.txt")),
                                  sources, table, flags, messages);
        QVERIFY(messages.Errors.isEmpty());
        // Columns are numbered from 1 but stored from 0.
        const TAddInfoColumn& column = table.Columns[2];
        QVERIFY(column.Shown);
        QVERIFY(!column.OnClipboard); // a user-code mode keeps values off the clipboard
        QVERIFY(column.AllowEdit && column.AlignLeft && column.ShowFilter);
        QCOMPARE(column.Caption, QStringLiteral("Preis €"));
        QCOMPARE(column.Color, 0x000080FFu);
        // Keeps the spelling on disk, with the suffix and the case of the test row.
        QCOMPARE(column.FileName, fileName);
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("5"), 3), QStringLiteral("A=ä"));
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("23"), 3), QStringLiteral("Grün"));
        // No line exists for part 24, so the EmptyValueAdditionalInformation text appears.
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("24"), 3), QStringLiteral("-"));
        // Loading one column leaves its neighbours hidden.
        QVERIFY(!table.Columns[1].Shown);
    }

    void additionalInformationFlags_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<bool>("internal");
        QTest::addColumn<bool>("onClipboard");
        QTest::addColumn<bool>("filterShown");
        QTest::newRow("plain") << 1 << "" << false << true << false;
        QTest::newRow("NotShowOnClipboard") << 1 << "NotShowOnClipboard=1" << false << false << false;
        // Only some modes keep values off the clipboard: ECryptedX does not, while DCrypted and,
        // for an internal user, FCrypted do.
        QTest::newRow("ECryptedX alone") << 1 << "ECryptedX=1" << false << true << false;
        // A mode that does not count for this user has no effect on the clipboard either.
        QTest::newRow("FCrypted external: not counted") << 1 << "FCrypted=1" << false << true << false;
        QTest::newRow("FCrypted internal") << 1 << "FCrypted=1" << true << false << false;
        QTest::newRow("DCrypted") << 1 << "DCrypted=1" << false << false << false;
        // Column 4 with ShowAlternatives is an exception: an internal user's FCryptedX values stay
        // on the clipboard, although FCrypted keeps those of column 1 off it.
        QTest::newRow("column 4 alternatives, FCryptedX internal")
            << 4 << "FCryptedX=1\nShowAlternatives=1" << true << true << false;
        // The exception does not extend to the user-code mode, which keeps the values off the
        // clipboard in column 4 as well.
        QTest::newRow("column 4 alternatives, CryptedX")
            << 4 << "CryptedX=1\nShowAlternatives=1" << false << false << false;
        // An explicit 0 gives the same result as the missing line in the rows above: no filter.
        QTest::newRow("ShowFilter false") << 2 << "ShowFilter=0" << false << true << false;
        QTest::newRow("ShowFilter true") << 2 << "ShowFilter=1" << false << true << true;
    }
    void additionalInformationFlags() {
        QFETCH(int, column);
        QFETCH(QString, settings);
        QFETCH(bool, internal);
        QFETCH(bool, onClipboard);
        QFETCH(bool, filterShown);
        QTemporaryDir dir;
        // The name carries the column number, as the loader finds a column's file by it. Only this
        // name is passed on, so the folder is not searched.
        const QString name = QStringLiteral("AdditionalInformation%1.txt").arg(column);
        QVERIFY(WriteFile(dir.filePath(name),
                          ("[Settings]\n" + settings + "\n[Additional_Information]\n1=x\n").toUtf8()));
        TAddInfoTable table;
        TScrambleFlags flags;
        TLoadMessages messages;
        LoadAdditionalInformation(column, {name},
                                  Sources(dir.path(), TCustomerCodes{1, 2, internal, false, 0}), table, flags,
                                  messages);
        QCOMPARE(table.Columns[size_t(column - 1)].OnClipboard, onClipboard);
        QCOMPARE(table.Columns[size_t(column - 1)].ShowFilter, filterShown);
    }

    // Column 1's fallbacks, a name in another case, and a failing column that leaves the next.
    void columnSourcesAndFailures() {
        // A file without a number serves as column 1.
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("AdditionalInformation.txt")),
                          "[Additional_Information]\n1=one\n"));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("additionalinformation2.txt")),
                          "[Additional_Information]\n1=lower\n"));
        // Two faults in one file, a colour and a date that cannot be read. They end up in
        // different lists, the colour in Errors and the date in Notices.
        QVERIFY(WriteFile(
            dir.filePath(QStringLiteral("AdditionalInformation3.txt")),
            "[Settings]\nColor=notacolour\nExpirationDate=99-99-9999\n[Additional_Information]\n1=x\n"));
        // Expired in 2020, but expiry only leads to a notice: the value "four" must still be
        // loaded.
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("AdditionalInformation4.txt")),
                          "[Settings]\nExpirationDate=01-01-2020\nExpirationTitle=Old\n[Additional_"
                          "Information]\n1=four\n"));
        const QStringList files = FindDataFiles(dir.path(), QStringLiteral("AdditionalInformation*.txt"));
        TAddInfoTable table;
        std::array<TScrambleFlags, 9> flags;
        TLoadMessages messages;
        // All four columns report into one messages object, so the counts below also show that
        // columns 1 and 2 said nothing.
        for (int n = 1; n <= 4; ++n)
            LoadAdditionalInformation(n, files, Sources(dir.path()), table, flags[size_t(n - 1)], messages);
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("1"), 1), QStringLiteral("one"));
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("1"), 2), QStringLiteral("lower"));
        // Only the colour counts as an error, and its text has to name the file, the setting and
        // the bad value so that a user can find it.
        QCOMPARE(messages.Errors.size(), 1);
        QVERIFY2(messages.Errors[0].contains(QStringLiteral("AdditionalInformation3.txt")) &&
                     messages.Errors[0].contains(QStringLiteral("Color")) &&
                     messages.Errors[0].contains(QStringLiteral("notacolour")),
                 qPrintable(messages.Errors[0]));
        // The column with the colour that is none is read on in white, its values kept.
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("1"), 3), QStringLiteral("x"));
        // White is the fallback for a colour that cannot be read.
        QCOMPARE(table.Columns[2].Color, 0x00FFFFFFu);
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("1"), 4), QStringLiteral("four"));
        // The date that is none is said once, naming its file and text; the file is loaded.
        QCOMPARE(messages.Notices.size(), size_t(2));
        QVERIFY2(messages.Notices[0].Text.contains(QStringLiteral("\"99-99-9999\" of AdditionalInformation3.txt")),
                 qPrintable(messages.Notices[0].Text));
        // The title comes from the file's ExpirationTitle.
        QCOMPARE(messages.Notices[1].Title, QStringLiteral("Old"));
    }

    // A data file's name that leads to a pipe or a device is refused with the reason, without
    // waiting for a writer or reading without end; the other files are read as before.
    void dataFilesThatAreNoFiles() {
        QTemporaryDir dir;
        // Uses the system's mkfifo command, so the test needs a Unix-like platform. Opening such a
        // pipe for reading normally blocks until something writes to it, so a loader that does not
        // look first would hang the test.
        const auto pipe = [&dir](const QString& name) {
            return QProcess::execute(QStringLiteral("mkfifo"), {dir.filePath(name)}) == 0;
        };
        QVERIFY(pipe(QStringLiteral("AdditionalInformation3.txt")));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("AdditionalInformation4.txt")),
                          "[Additional_Information]\n1=four\n"));
        QVERIFY(pipe(QStringLiteral("Customers_DE.txt")));
        // Reading /dev/zero never reaches an end. The link also shows that the kind of the target
        // counts, not that of the link.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("Keys.txt"))));
        const QStringList files = FindDataFiles(dir.path(), QStringLiteral("AdditionalInformation*.txt"));
        TAddInfoTable table;
        std::array<TScrambleFlags, 9> flags;
        TLoadMessages messages;
        for (int n = 3; n <= 4; ++n)
            LoadAdditionalInformation(n, files, Sources(dir.path()), table, flags[size_t(n - 1)], messages);
        // The refused column 3 gives one error, and column 4 after it loads as usual.
        QCOMPARE(messages.Errors.size(), 1);
        QVERIFY2(messages.Errors[0].contains(QStringLiteral("AdditionalInformation3.txt")) &&
                     messages.Errors[0].contains(QStringLiteral("it is a pipe, not a file")),
                 qPrintable(messages.Errors[0]));
        QVERIFY(!table.Columns[2].Shown);
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("1"), 4), QStringLiteral("four"));
        // The customer numbers come back as an empty list instead of waiting on the pipe.
        QCOMPARE(ReadCustomerNumberLines(dir.path()), QStringList());
        // The file the scrambling commands are given.
        TCustomerTextFile chosen;
        // This loader reports through a string of its own rather than through TLoadMessages, and
        // returns false.
        QString error;
        QVERIFY(!chosen.Load(dir.filePath(QStringLiteral("Keys.txt")), &error));
        QVERIFY2(error.endsWith(QStringLiteral("Keys.txt: it is a device, not a file")), qPrintable(error));
    }

    // A column built into the program comes before a file of the data folder; a column that
    // is not built in is read from its file.
    void embeddedColumn() {
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("AdditionalInformation2.txt")),
                          "[Additional_Information]\n1=from the file\n"));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("AdditionalInformation3.txt")),
                          "[Additional_Information]\n1=three\n"));
        // A resource is asked for by the file name in upper case without its ending.
        QVERIFY(EmbeddedCustomerResource(QStringLiteral("ADDITIONALINFORMATION2")).has_value());
        QVERIFY(!EmbeddedCustomerResource(QStringLiteral("ADDITIONALINFORMATION3")).has_value());
        TCustomerSources sources = Sources(dir.path());
        // Without this assignment the files alone would be read.
        sources.Resource = EmbeddedCustomerResource;
        const QStringList files = FindDataFiles(dir.path(), QStringLiteral("AdditionalInformation*.txt"));
        TAddInfoTable table;
        std::array<TScrambleFlags, 9> flags;
        TLoadMessages messages;
        for (int n = 2; n <= 3; ++n)
            LoadAdditionalInformation(n, files, sources, table, flags[size_t(n - 1)], messages);
        QVERIFY(messages.Errors.isEmpty());
        // The folder also holds a file for column 2 with another value, so this text proves that
        // the built-in column was preferred.
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("1"), 2), QStringLiteral("embedded one"));
        QCOMPARE(table.Columns[1].Caption, QStringLiteral("Built in"));
        // Column 3 has no resource, and the loader falls back to the file.
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("1"), 3), QStringLiteral("three"));
    }

    // A line longer than a customer file's lines can be (a file whose line ends were lost) is
    // left out of a column and of the messages, and said with the file's name and the line's
    // number; the lines around it, and a line just as long as the limit, are read.
    void overlongLinesLeftOutAndSaid() {
        QTemporaryDir dir;
        const auto fileWith = [](const QByteArray& lost) {
            // Line 4 holds the limit's length, line 5 one character more.
            return "[Settings]\r\n[Additional_Information]\r\n1=one;http://one\r\n4=" +
                   QByteArray(MaxCustomerLineLength - 2, 'v') + "\r\n5=" + lost + "\r\n6=six\r\n";
        };
        const QByteArray lost = QByteArray(MaxCustomerLineLength - 1, 'w');
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("AdditionalInformation1_Lost.txt")), fileWith(lost)));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("AdditionalMessage.txt")), fileWith(lost)));
        TAddInfoTable table;
        std::array<TScrambleFlags, 9> flags;
        TLoadMessages messages;
        // The messages are loaded before the column, which fixes the order of the two errors
        // expected below.
        LoadAdditionalMessages(Sources(dir.path()), table, messages);
        LoadAdditionalInformation(1, FindDataFiles(dir.path(), QStringLiteral("AdditionalInformation*.txt")),
                                  Sources(dir.path()), table, flags[0], messages);
        // Column 0 holds the additional messages and column 1 the information. Comparing only the
        // first three characters makes the check hold whether or not the link is split off the
        // text.
        for (int column : {0, 1}) {
            QCOMPARE(table.GetAddInfoValue(QStringLiteral("1"), column).left(3), QStringLiteral("one"));
            QCOMPARE(table.GetAddInfoValue(QStringLiteral("4"), column).size(), MaxCustomerLineLength - 2);
            // The long line is dropped whole, not cut to the limit, so part 5 has no value at all.
            QCOMPARE(table.GetAddInfoValue(QStringLiteral("5"), column), QString());
            QCOMPARE(table.GetAddInfoValue(QStringLiteral("6"), column), QStringLiteral("six"));
        }
        // Lines are counted from 1 with the section headers included: two headers, then parts 1
        // and 4, which puts the lost line at number 5.
        QCOMPARE(
            messages.Errors,
            QStringList({QStringLiteral("AdditionalMessage.txt: a line of more than 10000 characters left "
                                        "out (line 5); the file may be damaged"),
                         QStringLiteral("AdditionalInformation1_Lost.txt: a line of more than 10000 "
                                        "characters left out (line 5); the file may be damaged")}));

        // Several: the first five named.
        QByteArray many = "[Additional_Information]\n";
        // The seven lines follow one header and so have the numbers 2 to 8.
        for (int i = 0; i < 7; ++i)
            many += "1=" + lost + "\n";
        // FromBytes only collects the numbers of the dropped lines. SayLongLinesLeftOut turns them
        // into a message, since the caller knows the file's name.
        const TCustomerIni ini = TCustomerIni::FromBytes(many);
        QVERIFY(ini.SectionLines(QStringLiteral("Additional_Information")).isEmpty());
        QStringList said;
        SayLongLinesLeftOut(ini.LongLinesLeftOut(), QStringLiteral("Keys.txt"), said);
        // All seven are counted, but only 2 to 6 are named; the ellipsis stands for 7 and 8.
        QCOMPARE(said, QStringList(QStringLiteral("Keys.txt: 7 lines of more than 10000 characters left out "
                                                  "(lines 2, 3, 4, 5, 6, …); the file may be damaged")));
    }

    void additionalMessagesAndCustomerNumbers() {
        QTemporaryDir dir;
        // Written first but second by name, so the _a file is the one that gets read.
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("AdditionalMessage_b.txt")),
                          "[Additional_Information]\n1=B\n"));
        // DocumentLink is the link for entries without one of their own. The four entries cover a
        // link, no separator, blanks on both sides, and a separator followed only by a blank.
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("AdditionalMessage_a.txt")),
                          "[Settings]\nDocumentLink=http://docs/\n[Additional_Information]\n"
                          "10=Text;http://ten\n11=Only text\n12=Spaced ; http://twelve \n13=Text ; \n"));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("Customers_DE.txt")), "4711 Alpha\r\n4712 Beta\r\n"));
        TAddInfoTable table;
        TLoadMessages messages;
        LoadAdditionalMessages(Sources(dir.path()), table, messages);
        // The same variable serves every lookup, so each call has to set it again; a link left
        // from the lookup before would fail the next comparison.
        QString link;
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("10"), 0, &link), QStringLiteral("Text"));
        QCOMPARE(link, QStringLiteral("http://ten"));
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("11"), 0, &link), QStringLiteral("Only text"));
        // Part 11 has no semicolon, so the link is the file's DocumentLink.
        QCOMPARE(link, QStringLiteral("http://docs/"));
        // Blanks around the text and the link are no part of them.
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("12"), 0, &link), QStringLiteral("Spaced"));
        QCOMPARE(link, QStringLiteral("http://twelve"));
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("13"), 0, &link), QStringLiteral("Text"));
        // Behind the semicolon of part 13 nothing is left after trimming, which counts as no link
        // and gives the DocumentLink again.
        QCOMPARE(link, QStringLiteral("http://docs/"));
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("1"), 0), QString()); // the second file is not read
        // The lines are returned whole, number and name together, without their line ends.
        QCOMPARE(ReadCustomerNumberLines(dir.path()),
                 QStringList({QStringLiteral("4711 Alpha"), QStringLiteral("4712 Beta")}));
    }
};

QTEST_GUILESS_MAIN(TestCustomerFiles)
#include "tst_customer_files.moc"
