// The scrambling commands: each scrambles what its readers read back, refuses a second run and a
// character without an 8-bit form, and leaves every byte outside the rewritten entries as it was.
#include "core/customer/additional_information.h"
#include "core/customer/product_files.h"
#include "core/customer/scrambling_commands.h"
#include "core/text/windows1252.h"
#include "support/test_support.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

// addColumn and QFETCH handle values through Qt's meta types, so the enum has to be known there.
// The macro specialises a global Qt template and must stand outside any namespace.
Q_DECLARE_METATYPE(zembrix::TScrambleCommand)

namespace {

// Used both as the key of a command and as the code of its reader. It must differ from the filler
// codes 1 and 2 in ReaderOf, or a reader could succeed with the wrong one of its codes.
const quint16 TypedCode = 2468;

// The codes of a reader for whom the command's file is made.
TCustomerCodes ReaderOf(TScrambleCommand command) {
    TCustomerCodes codes;
    // Only the code that fits the command is set to TypedCode. For SingleUser the reader has user
    // code 2468, domain code 2 and is not internal, so reading by the domain code would give a
    // wrong value and fail the test.
    codes.UserCode = command == TScrambleCommand::SingleUser ? TypedCode : 1;
    codes.DomainCode = command == TScrambleCommand::UserDomain ? TypedCode : 2;
    codes.IsInternalUser = command == TScrambleCommand::Internal;
    return codes;
}

// Has to agree with ReaderOf: what is scrambled with this key must be readable with the codes set
// there.
quint16 ValueKey(TScrambleCommand command) {
    switch (command) {
    case TScrambleCommand::ForEverybody:
        return CustomerKeyA;
    case TScrambleCommand::Internal:
        return CustomerKeyB;
    // UserDomain and SingleUser use the same number; which of the reader's codes applies is left
    // to the command and the flag it writes.
    default:
        return TypedCode;
    }
}

const QString InfoFile = QStringLiteral("; customer prices\r\n"
                                        "[Settings]\r\n"
                                        "AdditionalInformationDescription=Price\r\n"
                                        "\r\n"
                                        "[Additional_Information]\r\n"
                                        "; part=value\r\n"
                                        "5=12,50 €\r\n"
                                        "23 = a=b\r\n"
                                        "\r\n"
                                        "[Notes]\r\n"
                                        "7=not data\r\n");

// Column 1 of the folder as the reader for whom the command's file is made reads it.
TAddInfoTable ReadColumn1(const QString& folder, TScrambleCommand command) {
    TAddInfoTable table;
    TScrambleFlags flags;
    TLoadMessages messages;
    TCustomerSources sources;
    sources.DataFolder = folder;
    sources.Codes = ReaderOf(command);
    // The file name is handed over directly, so no search of the folder takes part. Flags and
    // messages are dropped; a failed load shows as a wrong value in the table.
    LoadAdditionalInformation(1, {QStringLiteral("AdditionalInformation1.txt")}, sources, table, flags,
                              messages);
    return table;
}

} // namespace

// Each test writes its own file into a fresh temporary folder. That is needed because the command
// rewrites the file in place and refuses one that is already scrambled.
class TestScramblingCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Also supplies the rows of productsMode, so a command added here is tested on both kinds of
    // file.
    void commands_data() {
        QTest::addColumn<TScrambleCommand>("command");
        QTest::newRow("for everybody") << TScrambleCommand::ForEverybody;
        QTest::newRow("internal") << TScrambleCommand::Internal;
        QTest::newRow("user domain") << TScrambleCommand::UserDomain;
        QTest::newRow("single user") << TScrambleCommand::SingleUser;
    }

    // Values read back with the command's code; the flag in [Settings]; everything else as it was.
    void commands() {
        QFETCH(TScrambleCommand, command);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("AdditionalInformation1.txt"));
        QVERIFY(WriteFile(path, ToWindows1252(InfoFile)));
        const TScrambleCommandResult result = ScrambleCustomerFile(path, command, ValueKey(command));
        QVERIFY2(result.Ok, qPrintable(result.Message));

        const QString after = FromWindows1252(ReadFile(path));
        // Splitting at the full line end checks the line ends too: one turned into a bare "\n"
        // would join two lines and make the count differ.
        const QStringList lines = after.split(QStringLiteral("\r\n"));
        QCOMPARE(lines[2], ScrambleFlagLine(command)); // right under the [Settings] header
        QVERIFY(!lines[7].contains(QStringLiteral("12,50")));
        // Every line but the two entries and the new flag line is unchanged, line ends included.
        QStringList expected = InfoFile.split(QStringLiteral("\r\n"));
        // Inserting the flag line here puts the expected lines at the same indexes as those of the
        // rewritten file, with the two entries at 7 and 8.
        expected.insert(2, ScrambleFlagLine(command));
        QCOMPARE(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i)
            if (i != 7 && i != 8)
                QCOMPARE(lines[i], expected[i]);

        const TAddInfoTable table = ReadColumn1(dir.path(), command);
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("5"), 1), QStringLiteral("12,50 €"));
        // The first "=" ends the name and later ones belong to the value, so "23 = a=b" gives
        // "a=b" under the name "23", without the blanks.
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("23"), 1), QStringLiteral("a=b"));

        // A second run is refused and changes nothing.
        const QByteArray scrambled = ReadFile(path);
        // The same key is used again, so the refusal is due to the state of the file and not to a
        // different code.
        QVERIFY(!ScrambleCustomerFile(path, command, ValueKey(command)).Ok);
        QCOMPARE(ReadFile(path), scrambled);
    }

    // A file whose entries stand in two sections of the name is scrambled in both: the reader
    // takes them as one, all scrambled as the flag says.
    void entriesOfEverySectionOfTheName() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("AdditionalInformation1.txt"));
        // The section in between keeps the two apart, so a command that stopped at the end of the
        // first one would leave "23=second" plain. The reader would then descramble plain text and
        // return something else.
        QVERIFY(WriteFile(
            path, "[Additional_Information]\n5=first\n[Notes]\n7=n\n[Additional_Information]\n23=second\n"));
        const TScrambleCommand command = TScrambleCommand::ForEverybody;
        const TScrambleCommandResult result = ScrambleCustomerFile(path, command, ValueKey(command));
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QVERIFY(!ReadFile(path).contains("first"));
        const TAddInfoTable table = ReadColumn1(dir.path(), command);
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("5"), 1), QStringLiteral("first"));
        QCOMPARE(table.GetAddInfoValue(QStringLiteral("23"), 1), QStringLiteral("second"));
    }

    // Products mode in all four commands: whole lines, read back by the additional-products reader.
    void productsMode() {
        QFETCH(TScrambleCommand, command);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("AdditionalProducts.txt"));
        // The byte E4 is "ä" in Windows-1252. The "=" within the product line must not be taken
        // for the end of a name, since here the whole line is scrambled.
        QVERIFY(
            WriteFile(path, "[Additional_Products]\n900001;Valve=special;Spezial\xe4;;2\n900002;T2;D2\n"));
        QVERIFY(ScrambleCustomerFile(path, command, ValueKey(command)).Ok);
        // The file has no [Settings], so the header and the flag line are put in front, with the
        // bare "\n" that the file itself uses.
        QVERIFY(ReadFile(path).startsWith("[Settings]\n" + ScrambleFlagLine(command).toLatin1() +
                                          "\n[Additional_Products]\n"));
        TCustomerSources sources;
        sources.DataFolder = dir.path();
        sources.Codes = ReaderOf(command);
        TLoadMessages messages;
        const TAdditionalProducts products = LoadAdditionalProducts(sources, messages);
        // Lines holds the descrambled text before it is divided into fields, which lets whole
        // lines be compared, empty fields included.
        QCOMPARE(products.Lines, QStringList({QStringLiteral("900001;Valve=special;Spezialä;;2"),
                                              QStringLiteral("900002;T2;D2")}));
    }
    void productsMode_data() { commands_data(); }

    // A character without an 8-bit form refuses the file and names the line; "€" goes through.
    void encodings_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::newRow("euro") << "100 €" << true;
        QTest::newRow("L with stroke") << "Łódź" << false;
    }
    void encodings() {
        QFETCH(QString, value);
        QFETCH(bool, ok);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        // The encoder writes no byte order mark unless told to, so the mark is put in front by
        // hand.
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        const QByteArray bytes =
            "\xFF\xFE" + QByteArray(encoder(QStringLiteral("[Additional_Information]\n10=") + value + u'\n'));
        QVERIFY(WriteFile(path, bytes));
        const TScrambleCommandResult result =
            ScrambleCustomerFile(path, TScrambleCommand::ForEverybody, CustomerKeyA);
        QCOMPARE(result.Ok, ok);
        if (!ok) {
            QVERIFY(result.Message.contains(QStringLiteral("line 2")));
            QCOMPARE(ReadFile(path), bytes);
            return;
        }
        QVERIFY(ReadFile(path).startsWith("\xFF\xFE")); // still UTF-16 with its mark
        // The flags and the line are both taken from the rewritten file, so the value can come
        // back only if the flag was written in a form the reader understands.
        const TCustomerIni ini = TCustomerIni::FromBytes(ReadFile(path));
        const QString line = ini.SectionLines(QStringLiteral("Additional_Information")).value(0);
        QCOMPARE(DescrambleInfoCell(2, QStringLiteral("10"), line, TScrambleFlags::Read(ini), {}), value);
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no data section") << QByteArray("[Settings]\nx=1\n") << "no [Additional_Information]";
        // Entry names must be whole numbers here. The message names the line, so that the entry
        // can be found in a long file.
        QTest::newRow("name not an integer") << QByteArray("[Additional_Information]\nK-17=x\n") << "line 2";
        // The flag counts by being present, whatever its value: even Crypted=0 stops the command.
        QTest::newRow("flag present")
            << QByteArray("[Settings]\nCrypted=0\n[Additional_Information]\n1=x\n") << "already scrambled";
    }
    void refusals() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        QVERIFY(WriteFile(path, content));
        const TScrambleCommandResult result =
            ScrambleCustomerFile(path, TScrambleCommand::SingleUser, TypedCode);
        QVERIFY(!result.Ok);
        // The message must hold both the reason and the path, so that it makes sense without its
        // context.
        QVERIFY2(result.Message.contains(reason) && result.Message.contains(path),
                 qPrintable(result.Message));
        QCOMPARE(ReadFile(path), content);
    }

    void failedWriteKeepsTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        QVERIFY(WriteFile(path, "[Additional_Information]\n1=x\n"));
        // The last argument takes the place of the function that writes the file. This one reports
        // an error and returns false, which tests a full disk without needing one.
        const TScrambleCommandResult result =
            ScrambleCustomerFile(path, TScrambleCommand::ForEverybody, CustomerKeyA,
                                 [](const QString& p, const QByteArray&, QString* error) {
                                     *error = p + QStringLiteral(": No space left on device");
                                     return false;
                                 });
        QVERIFY(!result.Ok);
        // The text set by the writer has to reach the user within the command's own message.
        QVERIFY(result.Message.contains(QStringLiteral("No space left")));
        QCOMPARE(ReadFile(path), QByteArray("[Additional_Information]\n1=x\n"));
    }
};

QTEST_GUILESS_MAIN(TestScramblingCommands)
#include "tst_scrambling_commands.moc"
