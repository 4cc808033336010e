/*
 * Runs table-driven checks over the XML text helpers and the URL coding helpers. Most tests come
 * in pairs: Qt Test calls the slot ending in _data to fill a table, then runs the slot of the same
 * base name once per row, where QFETCH reads the columns by name. A column's name and type must
 * therefore agree in both halves. The formatting test reads its output back through
 * SelectNodeText, so a fault in selection shows up there too. No state passes from one test to
 * another.
 */
#include "core/services/url_coding.h"
#include "core/services/xml_text.h"
#include "support/test_support.h"

#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

class TestXmlUrl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty expected text stands for no match, an unusable path and unusable XML alike, so a
    // caller of SelectNodeText cannot tell these apart.
    void selectNodeText_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("expected");
        QTest::newRow("element") << "/Items/Item_Kavlo/MatNo"
                                 << "<Items><Item_Kavlo><MatNo>8047915</MatNo></Item_Kavlo></Items>" << "8047915";
        QTest::newRow("first of several") << "/a/b" << "<a><b>1</b><b>2</b></a>" << "1";
        // Names are compared as written, prefix included, without resolving them to namespace
        // URIs. That is why the next row matches p:a although no xmlns:p is declared.
        QTest::newRow("prefixed names match literally")
            << "/soap:Envelope/soap:Body/kx:Result"
            << "<soap:Envelope xmlns:soap=\"urn:s\" xmlns:kx=\"urn:k\"><soap:Body><kx:Result>ok</kx:Result>"
               "</soap:Body></soap:Envelope>"
            << "ok";
        QTest::newRow("prefix without declaration") << "/p:a/p:b" << "<p:a><p:b>x</p:b></p:a>" << "x";
        QTest::newRow("other prefix does not match") << "/q:a" << "<p:a xmlns:p=\"urn:s\">x</p:a>" << "";
        QTest::newRow("attribute predicate") << "/Items/Item[@id='2']/Name"
                                             << "<Items><Item id=\"1\"><Name>one</Name></Item><Item id=\"2\"><Name>two"
                                                "</Name></Item></Items>"
                                             << "two";
        // The first a has the Name X and fails the predicate, so the ID comes from the second one:
        // 2, not 1.
        QTest::newRow("child predicate") << "/c/a[Name=\"HUB\"]/ID"
                                         << "<c><a><Name>X</Name><ID>1</ID></a><a><Name>HUB</Name><ID>2</ID></a></c>"
                                         << "2";
        // The path ends at an attribute, which pugixml returns as an attribute and not as a node,
        // so its value needs its own branch. The reference &amp; arrives decoded.
        QTest::newRow("attribute value") << "/Items/Item/@id" << "<Items><Item id=\"7 &amp; 8\"/></Items>" << "7 & 8";
        QTest::newRow("CDATA") << "/a" << "<a><![CDATA[<b>x</b> & y]]></a>" << "<b>x</b> & y";
        // The text is gathered from the whole subtree in document order: x, y from the CDATA, z
        // and w from the nested elements, then the two decoded references. Reading just the first
        // text child would give x.
        QTest::newRow("text, CDATA and descendants joined")
            << "/a" << "<a>x<![CDATA[y]]><b>z<c>w</c></b>&amp;&#x4e2d;</a>" << QStringLiteral("xyzw&\u4e2d");
        // The text is already decoded when it is parsed, so the declared encoding must not be
        // applied again. The last two characters do not exist in ISO-8859-1 and would be lost if
        // it were.
        QTest::newRow("ISO-8859-1 declaration") << "/a"
                                                << QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                                                  "<a>\u00e4\u20ac\u4e2d</a>")
                                                << QStringLiteral("\u00e4\u20ac\u4e2d");
        QTest::newRow("UTF-16 declaration") << "/a"
                                            << QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u00e4</a>")
                                            << QStringLiteral("\u00e4");
        // pugixml does not process the DTD, so a reference to an entity declared there stays in
        // the text as written. The next row shows the same for an entity that names a file: the
        // brackets would enclose its content if it were loaded.
        QTest::newRow("declared entity not expanded")
            << "/a" << "<!DOCTYPE a [<!ENTITY e \"EXPANDED\">]><a>&e;</a>" << "&e;";
        QTest::newRow("external entity not loaded")
            << "/a" << "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>[&e;]</a>" << "[&e;]";
        QTest::newRow("no match") << "/a/c" << "<a><b>1</b></a>" << "";
        // This path and the next do not compile as XPath. They must end in an empty result, not in
        // an exception that reaches the caller.
        QTest::newRow("uncompilable path") << "/a[" << "<a>1</a>" << "";
        QTest::newRow("unknown function") << "/a[nosuch()]" << "<a>1</a>" << "";
        QTest::newRow("empty path") << "" << "<a>1</a>" << "";
        // pugixml keeps the part of the tree it built before a parse error, and /a/b could find
        // the 1 in it. The empty result shows that a failed load is not searched.
        QTest::newRow("malformed XML") << "/a/b" << "<a><b>1</a>" << "";
        QTest::newRow("empty XML") << "/a" << "" << "";
        // The expression is valid but yields a number instead of a node set, so there is no node
        // whose text could be returned.
        QTest::newRow("count is no node") << "count(/a)" << "<a>1</a>" << "";
    }
    void selectNodeText() {
        QFETCH(QString, path);
        QFETCH(QString, xml);
        QFETCH(QString, expected);
        // QString compares null and empty as equal, so rows that expect "" accept either.
        QCOMPARE(SelectNodeText(path, xml), expected);
    }

    void nodeTextOrDefault() {
        pugi::xml_document document;
        QVERIFY(LoadXmlText(document, u"<a><b>1</b></a>"));
        QCOMPARE(NodeTextOrDefault(SelectFirstNode(document, QStringLiteral("/a/b")), QStringLiteral("none")),
                 QStringLiteral("1"));
        QCOMPARE(NodeTextOrDefault(SelectFirstNode(document, QStringLiteral("/a/c")), QStringLiteral("none")),
                 QStringLiteral("none"));
        // The document still held the tree of the first load. After a failed load neither that
        // tree nor the partly parsed a may remain, which the next line checks.
        QVERIFY(!LoadXmlText(document, u"<a>"));
        QVERIFY(!document.first_child());
    }

    // The test is for the exact opening of an XML declaration at the very first character: no
    // blank before it, no capitals, and a text shorter than the opening is simply false.
    void isXmlText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("declaration") << "<?xml version=\"1.0\"?><a/>" << true;
        QTest::newRow("capitals") << "<?XML version=\"1.0\"?><a/>" << false;
        QTest::newRow("leading blank") << " <?xml version=\"1.0\"?>" << false;
        QTest::newRow("element") << "<a/>" << false;
        QTest::newRow("short") << "<?xm" << false;
    }
    void isXmlText() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(IsXmlText(text), expected);
    }

    // The encoding is inserted after the version in the same kind of quotes, and a blank before ?>
    // survives. A declaration that already names an encoding is left alone, and none is added
    // where there is none.
    void forceUtf8Declaration_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("double") << "<?xml version=\"1.0\"?><a/>" << "<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>";
        QTest::newRow("double, blank") << "<?xml version=\"1.0\" ?><a/>"
                                       << "<?xml version=\"1.0\" encoding=\"utf-8\" ?><a/>";
        QTest::newRow("single") << "<?xml version='1.0'?><a/>" << "<?xml version='1.0' encoding='utf-8'?><a/>";
        QTest::newRow("single, blank") << "<?xml version='1.0' ?><a/>" << "<?xml version='1.0' encoding='utf-8' ?><a/>";
        QTest::newRow("has encoding") << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"
                                      << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>";
        // The second declaration is content inside CDATA. Replacing each occurrence would alter
        // the data.
        QTest::newRow("first occurrence only")
            << "<?xml version=\"1.0\"?><a><![CDATA[<?xml version=\"1.0\"?>]]></a>"
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?><a><![CDATA[<?xml version=\"1.0\"?>]]></a>";
        QTest::newRow("none") << "<a/>" << "<a/>";
    }
    void forceUtf8Declaration() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ForceUtf8Declaration(text), expected);
    }

    void formatXmlUtf8() {
        const QString xml = QStringLiteral("<?xml version=\"1.0\"?><Root><Param name=\"a\">1</Param><List><Item>"
                                           "\u00e4 &amp; &lt;</Item><Item><![CDATA[x<y]]></Item></List></Root>");
        QString failure;
        const QString formatted = FormatXmlUtf8(xml, &failure);
        QVERIFY(failure.isEmpty());
        // Skipping empty parts keeps a final line feed from adding an empty entry.
        const QStringList lines = formatted.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
        QCOMPARE(lines.value(1), QStringLiteral("<Root>"));
        // The indent is two blanks per level, so Param at level one has two and Item at level two
        // has four. Only the start of the line is compared, which leaves its end open.
        QVERIFY2(lines.value(2).startsWith(QLatin1String("  <Param name=\"a\">1</Param>")), qPrintable(formatted));
        QCOMPARE(lines.value(3), QStringLiteral("  <List>"));
        QVERIFY2(lines.value(4).startsWith(QLatin1String("    <Item>")), qPrintable(formatted));
        // The same content, and well-formed for an independent parser.
        QCOMPARE(SelectNodeText(QStringLiteral("/Root/List/Item[1]"), formatted), QStringLiteral("\u00e4 & <"));
        QCOMPARE(SelectNodeText(QStringLiteral("/Root/List/Item[2]"), formatted), QStringLiteral("x<y"));
        // This check runs only where xmllint is installed; without it the test still passes on the
        // checks above. The text goes in through standard input as UTF-8, matching the
        // declaration.
        if (HaveTool(QStringLiteral("xmllint"))) {
            const ToolResult lint = RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")},
                                            formatted.toUtf8());
            QVERIFY2(lint.ok, lint.err.constData());
        }
    }

    // An encoding already declared is kept together with standalone, and a text without a
    // declaration gets none.
    void formatXmlUtf8KeepsItsDeclaration() {
        const QString formatted =
            FormatXmlUtf8(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><a><b/></a>"));
        QVERIFY2(formatted.startsWith(
                     QLatin1String("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>")),
                 qPrintable(formatted));
        QVERIFY(!FormatXmlUtf8(QStringLiteral("<a><b/></a>")).startsWith(QLatin1String("<?xml")));
    }

    void formatXmlUtf8Failure_data() {
        QTest::addColumn<QString>("xml");
        QTest::newRow("malformed") << "<a><b></a>";
        QTest::newRow("empty") << "";
        QTest::newRow("text only") << "not xml";
        // One level more than the limit, with the tags correctly closed, so the depth alone causes
        // the failure. With a limit of 3 this would be four opening and four closing tags.
        QTest::newRow("nested beyond the limit")
            << QStringLiteral("<a>").repeated(kXmlIndentDepthLimit + 1) +
                   QStringLiteral("</a>").repeated(kXmlIndentDepthLimit + 1);
    }
    void formatXmlUtf8Failure() {
        QFETCH(QString, xml);
        QString failure;
        QCOMPARE(FormatXmlUtf8(xml, &failure), QString());
        // The message carries the whole input after the colon, so it grows with the text, and for
        // the empty row it ends in the blank.
        QCOMPARE(failure, QStringLiteral("Error while formatting XML: ") + xml);
    }

    // Characters become single Windows-1252 bytes, escaped with lower-case hex digits. This is not
    // the inverse of UrlDecodeUtf8: the umlaut gives %c4 here, which that function turns into a
    // replacement character.
    void urlEncodeParam_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank and less-than") << "a b<c" << "a+b%3cc";
        QTest::newRow("A umlaut") << QStringLiteral("\u00c4") << "%c4";
        QTest::newRow("line feed") << "\n" << "%0a";
        QTest::newRow("kept") << "!$'()*-.09@AZ_az" << "!$'()*-.09@AZ_az";
        QTest::newRow("escaped") << "\"#%&+,/:;=>?[\\]^`{|}~" << "%22%23%25%26%2b%2c%2f%3a%3b%3d%3e%3f%5b%5c%5d%5e%60%7b%7c%7d%7e";
        QTest::newRow("euro") << QStringLiteral("\u20ac") << "%80";
        // A character outside the code page becomes a question mark, which is then escaped like a
        // real one, so the original cannot be recovered.
        QTest::newRow("not in the code page") << QStringLiteral("\u4e2d") << "%3f";
        QTest::newRow("parameter XML") << "<Param name=\"x\"/>" << "%3cParam+name%3d%22x%22%2f%3e";
    }
    void urlEncodeParam() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(UrlEncodeParam(text), expected);
    }

    void urlDecodeUtf8_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two bytes and plus") << "%C3%A4+x" << QStringLiteral("\u00e4 x");
        // The plus sign from %2B must stay a plus. Turning plus signs into blanks after the
        // percent decoding would give "a b".
        QTest::newRow("encoded plus") << "a%2Bb" << "a+b";
        QTest::newRow("lower-case digits") << "%c3%a4" << QStringLiteral("\u00e4");
        QTest::newRow("three bytes") << "%E2%82%AC" << QStringLiteral("\u20ac");
        QTest::newRow("four bytes") << "%F0%9F%94%A7" << QStringLiteral("\U0001F527");
        QTest::newRow("lone lead byte") << "%c4" << QStringLiteral("\ufffd");
        QTest::newRow("lead byte then ASCII") << "%c4x" << QStringLiteral("\ufffdx");
        QTest::newRow("lone continuation") << "a%A4b" << QStringLiteral("a\ufffdb");
        // An overlong form of the slash. Neither byte is accepted, so each gives its own
        // replacement character.
        QTest::newRow("overlong") << "%C0%AF" << QStringLiteral("\ufffd\ufffd");
        // After ED, UTF-8 allows only 80 to 9F as the second byte, so A0 does not continue the
        // sequence and three replacement characters result.
        QTest::newRow("encoded surrogate") << "%ED%A0%80" << QStringLiteral("\ufffd\ufffd\ufffd");
        // A percent sign without two hex digits after it is kept as text, here and in the next
        // three rows.
        QTest::newRow("percent at the end") << "50%" << "50%";
        QTest::newRow("percent and one digit") << "x%4" << "x%4";
        QTest::newRow("percent without digits") << "%zz%" << "%zz%";
        QTest::newRow("percent and one hex digit then other") << "%4g" << "%4g";
        QTest::newRow("plain non-ASCII kept") << QStringLiteral("\u00e4%C3%A4\u4e2d") << QStringLiteral("\u00e4\u00e4\u4e2d");
        QTest::newRow("XML") << "%3CItems%3E%3C%2FItems%3E" << "<Items></Items>";
        QTest::newRow("empty") << "" << "";
    }
    void urlDecodeUtf8() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(UrlDecodeUtf8(text), expected);
    }

    void decodePostedParameter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The first pass gives %3CItems%3E and the second <Items>.
        QTest::newRow("encoded twice") << "%253CItems%253E" << "<Items>";
        QTest::newRow("encoded once") << "%3CItems%3E" << "<Items>";
        QTest::newRow("percent sign") << "50%25" << "50%";
        QTest::newRow("twice with text") << "%253CA%253E%25C3%25A4%253C%252FA%253E" << QStringLiteral("<A>\u00e4</A>");
        // The first percent sign begins %3C, which is encoded once, so a single pass runs and the
        // later %253E ends as %3E.
        QTest::newRow("first percent decides") << "%3C%253E" << "<%3E";
        QTest::newRow("lower case is once") << "%253cA" << "%3cA";
        QTest::newRow("no percent") << "a+b" << "a b";
    }
    void decodePostedParameter() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DecodePostedParameter(text), expected);
    }
};

QTEST_MAIN(TestXmlUrl)
#include "tst_xml_url.moc"
