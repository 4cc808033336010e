/*
 * Pins down the edge cases of the text helpers: tokens, replacing, white space, sort keys, line
 * splitting, decoding and HTML. Nearly every test is a table whose rows name the case, followed by
 * a function that runs one row. The helpers get all they need as arguments, and SplitOffToken also
 * changes the text passed to it. Several rules have to fit together, such as how a trailing
 * delimiter is counted and how tokens are split off, so a changed expectation in one table may
 * call for a look at the next.
 */
#include "core/text/html_text.h"
#include "core/text/string_routines.h"
#include "core/text/text_lines.h"
#include "core/text/user_text.h"

#include <QTest>

using namespace zembrix;

class TestStringRoutines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each line's open embeddings, overrides and isolates are closed at its end, innermost first;
    // a line that closes its own, or has none, stays as it is.
    void closeDirectionalRunsPerLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The breaks are rewritten as well: CR LF comes out as a single LF.
        QTest::newRow("plain lines") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb");
        QTest::newRow("hebrew") << QStringLiteral("\u05E9\u05DC\u05D5\u05DD 5")
                                << QStringLiteral("\u05E9\u05DC\u05D5\u05DD 5");
        // The closing U+202C goes before the line break, so the override cannot reach the next
        // line.
        QTest::newRow("override") << QStringLiteral("\u202Eab\r\nc") << QStringLiteral("\u202Eab\u202C\nc");
        QTest::newRow("closed") << QStringLiteral("\u202Bab\u202C") << QStringLiteral("\u202Bab\u202C");
        // The U+202C in the text comes while the isolate is still open, so it does not close the
        // embedding outside it. Both are therefore open at the end, and U+2069 for the isolate is
        // added before U+202C for the embedding.
        QTest::newRow("isolate in embedding")
            << QStringLiteral("\u202Aa\u2067b\u202C") << QStringLiteral("\u202Aa\u2067b\u202C\u2069\u202C");
        // U+2069 ends the isolate and with it the override opened inside, so that override gets no
        // closer of its own. Just the U+202D after it is still open.
        QTest::newRow("isolate closes what it holds") << QStringLiteral("\u2068a\u202Eb\u2069\u202D")
                                                      << QStringLiteral("\u2068a\u202Eb\u2069\u202D\u202C");
        // Closers without an opener are kept and must not lead to added ones.
        QTest::newRow("stray closers") << QStringLiteral("\u202Ca\u2069") << QStringLiteral("\u202Ca\u2069");
    }
    void closeDirectionalRunsPerLine() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(CloseDirectionalRunsPerLine(text), shown);
    }

    // Tokens count from 1, and a number outside the range gives an empty string. An empty token
    // gives the same, so the result alone does not tell the two apart.
    void getToken_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << "12;AB-1;Valve" << ";" << 1 << "12";
        QTest::newRow("middle") << "12;AB-1;Valve" << ";" << 2 << "AB-1";
        QTest::newRow("last") << "12;AB-1;Valve" << ";" << 3 << "Valve";
        QTest::newRow("beyond") << "12;AB-1;Valve" << ";" << 4 << "";
        QTest::newRow("zero") << "12;AB-1;Valve" << ";" << 0 << "";
        QTest::newRow("negative") << "12;AB-1;Valve" << ";" << -1 << "";
        QTest::newRow("empty middle") << "a;;c" << ";" << 2 << "";
        QTest::newRow("after empty") << "a;;c" << ";" << 3 << "c";
        QTest::newRow("trailing empty") << "a;b;" << ";" << 3 << "";
        QTest::newRow("long delimiter") << "a||b||c" << "||" << 2 << "b";
        // An empty delimiter splits nothing: the whole text is token 1.
        QTest::newRow("empty delimiter 1") << "abc" << "" << 1 << "abc";
        QTest::newRow("empty delimiter 2") << "abc" << "" << 2 << "";
        QTest::newRow("empty text") << "" << ";" << 1 << "";
    }
    void getToken() {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(GetToken(text, delimiter, n), expected);
    }

    // A delimiter at the very end closes the last token and does not begin another: "a;b;" has 2
    // tokens, and "a;;" has "a" and one empty token. A delimiter at the start does have an empty
    // token before it, so ";a" has 2.
    void tokenCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << "" << ";" << 0;
        QTest::newRow("one") << "abc" << ";" << 1;
        QTest::newRow("trailing") << "a;" << ";" << 1;
        QTest::newRow("two") << "a;b" << ";" << 2;
        QTest::newRow("two trailing") << "a;b;" << ";" << 2;
        QTest::newRow("empty middle") << "a;;b" << ";" << 3;
        QTest::newRow("two trailing empties") << "a;;" << ";" << 2;
        QTest::newRow("only delimiter") << ";" << ";" << 1;
        QTest::newRow("leading") << ";a" << ";" << 2;
        QTest::newRow("empty delimiter") << "a;b" << "" << 1;
    }
    void tokenCount() {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(int, expected);
        QCOMPARE(TokenCount(text, delimiter), expected);
    }

    // The token is returned, and the text keeps what follows the delimiter. Splitting until the
    // text is empty gives the number that TokenCount reports: "a;;" yields "a", then an empty
    // token, and then nothing is left.
    void splitOffToken_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("rest");
        QTest::newRow("no delimiter") << "abc" << ";" << "abc" << "";
        QTest::newRow("leading") << ";abc" << ";" << "" << "abc";
        QTest::newRow("middle") << "a;b;c" << ";" << "a" << "b;c";
        QTest::newRow("trailing") << "a;" << ";" << "a" << "";
        QTest::newRow("empty delimiter") << "a;b" << "" << "a;b" << "";
    }
    void splitOffToken() {
        QFETCH(QString, text);
        QFETCH(QString, delimiter);
        QFETCH(QString, token);
        QFETCH(QString, rest);
        // The call changes its argument in place, so the rest can be checked only afterwards.
        QCOMPARE(SplitOffToken(text, delimiter), token);
        QCOMPARE(text, rest);
    }

    void replaceText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("expected");
        const int all = ReplaceAllOccurrences;
        const int allIgnoringCase = ReplaceAllOccurrences | ReplaceIgnoreCase;
        // The search goes on after the inserted text: each of the three letters becomes two,
        // giving six. Searching the inserted text again would not end.
        QTest::newRow("no rescanning") << "aaa" << "a" << "aa" << all << "aaaaaa";
        // The first two letters are used up by the first match, so the last "a" has no partner and
        // stays.
        QTest::newRow("no overlap") << "aaa" << "aa" << "b" << all << "ba";
        // An empty search text would match at every position; the text is returned unchanged
        // instead.
        QTest::newRow("empty old") << "abc" << "" << "x" << all << "abc";
        QTest::newRow("empty text") << "" << "a" << "b" << all << "";
        QTest::newRow("case sensitive") << "aAa" << "A" << "b" << all << "aba";
        QTest::newRow("remove") << "a-b-c" << "-" << "" << all << "abc";
        QTest::newRow("first only") << "a-B-a-b" << "a" << "x" << 0 << "x-B-a-b";
        // The column holds an int, and Qt Test checks the type of each value, so the enumerator is
        // converted explicitly.
        QTest::newRow("first only, case ignored") << "a-B-a-b" << "b" << "x" << int(ReplaceIgnoreCase) << "a-x-a-b";
        QTest::newRow("case ignored, no rescanning") << "a-B-a-b" << "b" << "bb" << allIgnoringCase << "a-bb-a-bb";
        QTest::newRow("case ignored, no overlap") << "AaA" << "aa" << "-" << allIgnoringCase << "-A";
        QTest::newRow("not found") << "abc" << "x" << "y" << allIgnoringCase << "abc";
    }
    void replaceText() {
        QFETCH(QString, text);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(int, flags);
        QFETCH(QString, expected);
        QCOMPARE(ReplaceText(text, oldText, newText, flags), expected);
    }

    void replaceMany() {
        const QStringList separators{QStringLiteral("-"), QStringLiteral("/"), QStringLiteral(" "),
                                     QStringLiteral("."), QStringLiteral(",")};
        // Without a list of replacements, each pattern is deleted wherever it occurs.
        QCOMPARE(ReplaceMany(QStringLiteral("ZB-1/8-6 I,x.y"), separators), QStringLiteral("ZB186Ixy"));
        // Missing replacements delete; patterns apply in order, ignoring case.
        QCOMPARE(ReplaceMany(QStringLiteral("ab-cd"), {QStringLiteral("B"), QStringLiteral("-")},
                             {QStringLiteral("X")}),
                 QStringLiteral("aXcd"));
    }

    void endsWith_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<bool>("expected");
        QTest::newRow("ignore case") << "AB-S" << "-s" << true << true;
        QTest::newRow("exact case differs") << "AB-S" << "-s" << false << false;
        // A suffix longer than the text is simply not found; the comparison must not begin before
        // the text's start.
        QTest::newRow("longer suffix") << "S" << "-S" << true << false;
        QTest::newRow("empty suffix") << "abc" << "" << true << true;
        // Ignoring case has to cover letters outside ASCII too.
        QTest::newRow("umlaut") << "ventilÄ" << "ä" << true << true;
    }
    void endsWith() {
        QFETCH(QString, text);
        QFETCH(QString, suffix);
        QFETCH(bool, ignoreCase);
        QFETCH(bool, expected);
        QCOMPARE(EndsWith(text, suffix, ignoreCase), expected);
    }

    void removeWhiteSpace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank tab nbsp") << QString::fromUtf16(u"a b\tc\u00A0d") << "abcd";
        QTest::newRow("line separator") << QString::fromUtf16(u"a\u2028b\u2029c") << "abc";
        QTest::newRow("ideographic space") << QString::fromUtf16(u"a\u3000b") << "ab";
        QTest::newRow("NEL and controls") << QString::fromUtf16(u"a\u0085b\r\n\v\fc") << "abc";
        // U+200B is not white space in Unicode's sense despite its name, so it stays.
        QTest::newRow("zero width space kept") << QString::fromUtf16(u"a\u200Bb") << QString::fromUtf16(u"a\u200Bb");
        QTest::newRow("empty") << "" << "";
    }
    void removeWhiteSpace() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(RemoveWhiteSpace(text), expected);
    }

    // Two keys are compared as plain strings, so the key itself has to carry the order: digit runs
    // by value, letters without regard to case. The sign says how a compares with b.
    void naturalSortKey_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("2 < 15") << "x2" << "x15" << -1;
        QTest::newRow("15 < 100") << "x15" << "x100" << -1;
        QTest::newRow("abc99 < abc100") << "abc99" << "abc100" << -1;
        QTest::newRow("case ignored") << "ABC" << "abc" << 0;
        QTest::newRow("leading zeros") << "a007" << "a7" << 0;
        // These numbers are beyond 64 bits, whose largest value has 20 digits, so a run cannot be
        // converted to an integer. Without leading zeros the longer run is the larger number, and
        // runs of equal length are decided digit by digit.
        QTest::newRow("25 digits") << "1234567890123456789012345" << "1234567890123456789012346" << -1;
        QTest::newRow("25 vs 24 digits") << "1000000000000000000000000" << "999999999999999999999999" << 1;
        QTest::newRow("empty first") << "" << "a" << -1;
        QTest::newRow("both empty") << "" << "" << 0;
        QTest::newRow("prefix shorter") << "ab" << "abc" << -1;
        // A number sorts before letters, and after a blank in the next row.
        QTest::newRow("digit vs letter") << "a1" << "ab" << -1;
        QTest::newRow("digit vs space") << "a1" << "a " << 1;
        // A run of zeros still counts as a number, so it is compared with the letter b and comes
        // first. How many zeros it has makes no difference, as the next row shows.
        QTest::newRow("zero run vs none") << "a00b" << "ab" << -1;
        QTest::newRow("zeros only equal") << "a0b" << "a000b" << 0;
        // With equal numbers the rest decides, and y comes before z. By character code the capital
        // Z would come first.
        QTest::newRow("run then text") << "x10y" << "x10Z" << -1;
        // 9 is less than 10, which settles the order before the y after it is looked at.
        QTest::newRow("run vs longer run") << "x9y" << "x10" << -1;
        // The sharp s is not expanded to ss: it is compared as a single letter and, with its
        // higher code, comes after s.
        QTest::newRow("folded letters") << QString::fromUtf8("Straße") << QString::fromUtf8("STRASSE") << 1;
    }
    void naturalSortKey() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const std::u32string ka = NaturalSortKey(a), kb = NaturalSortKey(b);
        // Subtracting the two comparisons gives 1, 0 or -1. The next check swaps the keys and
        // expects the opposite sign.
        QCOMPARE((ka > kb) - (ka < kb), sign);
        QCOMPARE((kb > ka) - (kb < ka), -sign);
    }

    void splitLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("mixed breaks") << "a\r\nb\rc\nd" << QStringList{"a", "b", "c", "d"};
        QTest::newRow("final break adds nothing") << "a\r\n" << QStringList{"a"};
        // The last break ends a line and adds none, so of the two breaks after "b" one ends it and
        // the other ends an empty line.
        QTest::newRow("empty lines kept") << "a\r\n\r\nb\n\n" << QStringList{"a", "", "b", ""};
        // CR LF is the one pair that counts as a single break; in this order the two characters
        // are separate breaks with an empty line between them.
        QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void splitLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitLines(text), lines);
    }

    void decodeText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF\xC3\xA4") << QString::fromUtf16(u"ä");
        // The length is given because the bytes contain zeros, at which QByteArray would otherwise
        // stop.
        QTest::newRow("utf16le bom") << QByteArray("\xFF\xFE\xE4\x00\x41\x00", 6) << QString::fromUtf16(u"äA");
        QTest::newRow("utf16be bom") << QByteArray("\xFE\xFF\x00\xE4", 4) << QString::fromUtf16(u"ä");
        // There is no byte-order mark, and the bytes are not valid UTF-8 either. In Windows-1252,
        // 0x80 is the euro sign.
        QTest::newRow("cp1252") << QByteArray("\x80\xE4") << QString::fromUtf16(u"€ä");
        // The last byte has no second half, so it is left out and no replacement character
        // appears.
        QTest::newRow("odd utf16 byte dropped") << QByteArray("\xFF\xFE\x41\x00\x42", 5) << "A";
    }
    void decodeText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(DecodeText(bytes), text);
    }
    void htmlText() {
        // The ampersands of the inserted entities must not be escaped themselves, or &lt; would
        // turn into &amp;lt;.
        QCOMPARE(HtmlEscape(u"<a href=\"x\">R&D's</a>"),
                 QStringLiteral("&lt;a href=&quot;x&quot;&gt;R&amp;D&#39;s&lt;/a&gt;"));
        // CR LF gives one break element, not two, and a lone CR or LF gives one as well. The
        // markup for the breaks stays as it is while the text around it is escaped.
        QCOMPARE(HtmlEscapeLines(u"a\r\nb\rc\nd<"), QStringLiteral("a<br>b<br>c<br>d&lt;"));
        // Red, green, blue in that order, upper case, two digits each.
        QCOMPARE(ColorToHtml(QColor(0xF3, 0x0A, 0xB0)), QStringLiteral("#F30AB0"));
        QCOMPARE(ColorToHtml(QColor(0, 0, 0)), QStringLiteral("#000000"));
    }
};

QTEST_APPLESS_MAIN(TestStringRoutines)
#include "tst_string_routines.moc"
