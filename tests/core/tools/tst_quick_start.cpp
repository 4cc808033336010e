/*
 * Checks how a command text typed for a quick-start button becomes something to start: a program
 * with arguments, a web link or a text for the shell. Environment names are replaced first and the
 * placeholders for the current product after that. The kind of command decides how values go in:
 * as whole arguments for a program, percent-encoded for a web link, and as plain text for the
 * shell. Each row gives the command and all three parts of the expected result.
 */
#include "core/tools/quick_start.h"
#include "support/test_support.h"

#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

// Lets the enum be stored in a QVariant, which the test table uses for its columns. It has to
// stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(TQuickStartCommand::Road)

class TestQuickStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void command_data();
    void command();
};

void TestQuickStart::command_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<TQuickStartCommand::Road>("road");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("arguments");
    using R = TQuickStartCommand::Road;
    // Environment references: the name in any case; an unset one, "%%" or an unclosed "%" stays.
    QTest::newRow("variable name in any case") << "%TeMp%\\x" << R::Shell << "/tmp\\x" << QStringList{};
    QTest::newRow("unset variable stays") << "%NOSUCH%\\x" << R::Shell << "%NOSUCH%\\x" << QStringList{};
    // The "%" that closes the unset name is free to open the next one: "%NOSUCH" stays, and
    // "%TEMP%" after it becomes "/tmp".
    QTest::newRow("unset, then set") << "%NOSUCH%TEMP%" << R::Shell << "%NOSUCH/tmp" << QStringList{};
    QTest::newRow("double percent stays") << "100%%" << R::Shell << "100%%" << QStringList{};
    QTest::newRow("unclosed stays") << "a %TEMP" << R::Shell << "a %TEMP" << QStringList{};
    QTest::newRow("trailing blanks and controls go")
        << "a\tb%TEMP%  " << R::Shell << "ab/tmp" << QStringList{};
    QTest::newRow("file beside the program") << "%exedir%\\manual.pdf" << R::Shell << "/prog\\manual.pdf"
                                             << QStringList{};
    // Only the lower-case spelling triggers the replacement, but once it is present, capital ones
    // in the same command are replaced too, as in the next row.
    QTest::newRow("EXEDIR in capitals only stays") << "%EXEDIR%\\manual.pdf" << R::Shell << "%EXEDIR%\\manual.pdf"
                                                   << QStringList{};
    QTest::newRow("lower case names it: every case replaced")
        << "%exedir%\\a %EXEDIR%\\b" << R::Shell << "/prog\\a /prog\\b" << QStringList{};
    // TYPE is also an environment variable in this test and wins over the placeholder %type%,
    // because the environment comes first.
    QTest::newRow("environment before placeholders") << "%TEMP%\\%type%.txt" << R::Shell << "/tmp\\ENV-TYPE.txt"
                                                     << QStringList{};
    QTest::newRow("placeholders in table order")
        << "%customerno%;%additionalinformation1%;%additionalinformation9%;%additionalsearchkey%;%partno%;"
           "%typeshort%;%matchcode%;%edit1%;%edit2%"
        << R::Shell << "4711;info 1;info9;KEY&1;123;DSBC;DSBC32100PPVAN3;ID 1;" << QStringList{};
    // Values go in after the command is split, so "info 1" stays one argument even without quotes
    // around its placeholder. Quotes typed in the command itself are removed: q"x" becomes qx.
    QTest::newRow("values with blanks, quotes and & stay one argument")
        << "IdentCodeTool.exe /p %partno% \"%additionalinformation1%\" %edit1% %additionalsearchkey% q\"x\""
        << R::Program << "IdentCodeTool.exe" << QStringList{"/p", "123", "info 1", "ID 1", "KEY&1", "qx"};
    // The value itself contains "%partno%" and a quote. Both must arrive unchanged, since text
    // from a product must not act as part of the command.
    QTest::newRow("a value is never expanded again")
        << "IdentCodeTool.exe %additionalinformation2%" << R::Program << "IdentCodeTool.exe"
        << QStringList{"%partno%\"x"};
    QTest::newRow("program in quotes with a blank")
        << "\"%exedir%\\Ident Code Tool\\IdentCodeTool.exe\" %partno%" << R::Program
        << "/prog\\Ident Code Tool\\IdentCodeTool.exe" << QStringList{"123"};
    QTest::newRow("web link values encoded")
        << "https://x.example/s?q=%additionalinformation1%&k=%additionalsearchkey%&p=%partno%" << R::Web
        << "https://x.example/s?q=info%201&k=KEY%261&p=123" << QStringList{};
    QTest::newRow("a web link naming IdentCodeTool is a program")
        << "http://x.example/IdentCodeTool?%partno%" << R::Program << "http://x.example/IdentCodeTool?123"
        << QStringList{};
    QTest::newRow("HTTP in capitals is no web link") << "HTTP://x.example" << R::Shell << "HTTP://x.example"
                                                      << QStringList{};
}

void TestQuickStart::command() {
    QFETCH(QString, command);
    QFETCH(TQuickStartCommand::Road, road);
    QFETCH(QString, target);
    QFETCH(QStringList, arguments);
    FakeSystemInfo system;
    system.environment.insert(QStringLiteral("temp"), QStringLiteral("/tmp"));
    system.environment.insert(QStringLiteral("TYPE"), QStringLiteral("ENV-TYPE"));
    TQuickStartValues values;
    // Only the number at the end is used: %customerno% gives "4711".
    values.CustomerNumberText = QStringLiteral("Miller Ltd  4711");
    // The array counts from 0 and the placeholders from 1, so index 8 is %additionalinformation9%.
    // Its line break is removed, which gives "info9".
    values.AddInfo[0] = QStringLiteral("info 1");
    values.AddInfo[1] = QStringLiteral("%partno%\"x");
    values.AddInfo[8] = QStringLiteral("info\n9");
    values.AdditionalSearchKey = QStringLiteral("KEY&1");
    values.PartNo = QStringLiteral("123");
    // %typeshort% takes the part before the first "-", "DSBC", and %matchcode% the whole code
    // without dashes, "DSBC32100PPVAN3".
    values.TypeCode = QStringLiteral("DSBC-32-100-PPVA-N3");
    values.EditID1 = QStringLiteral("ID 1");
    // The closing slash is dropped when %exedir% is replaced, so "%exedir%\manual.pdf" has a
    // single separator: "/prog\manual.pdf".
    values.ProgramFolder = QStringLiteral("/prog/");
    const TQuickStartCommand built = BuildQuickStartCommand(command, values, system);
    QCOMPARE(built.Kind, road);
    QCOMPARE(built.Target, target);
    QCOMPARE(built.Arguments, arguments);
}

QTEST_GUILESS_MAIN(TestQuickStart)
#include "tst_quick_start.moc"
