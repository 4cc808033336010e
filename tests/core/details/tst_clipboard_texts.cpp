/*
 * Checks the texts and HTML that leave the program through the clipboard, a browser or a new
 * office document. Small results are compared literally, row by row from the matching _data()
 * slot. Larger HTML goes through ParsedHtml(), which turns it into a flat list of tags, attributes
 * and decoded texts, so those tests depend on what a parser sees and not on the exact markup. Most
 * builders return their result, but AddClipboardLine() and BuildLinkBuffers() write into an HTML
 * buffer and a text buffer that the caller owns.
 */
#include "core/details/clipboard_texts.h"
#include "core/text/html_text.h"
#include "support/test_support.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// Reads one offset back from the envelope's header, or gives -1 when the name is not followed by
// exactly ten digits and CR LF. The name goes into the pattern unescaped, so it must hold no
// regular expression characters.
qsizetype HeaderValue(const QByteArray& envelope, const char* name) {
    const QRegularExpression re(QLatin1String(name) + QStringLiteral(":(\\d{10})\r\n"));
    // The header is 105 bytes long (13 + 22 + 20 + 26 + 24 for its five lines). Cutting there
    // keeps text in the fragment from being taken for a header line.
    const auto match = re.match(QString::fromLatin1(envelope.left(105)));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

} // namespace

class TestClipboardTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void makeCFHtml_data() {
        QTest::addColumn<QByteArray>("fragment");
        QTest::addColumn<QByteArray>("header");
        // With nothing between the markers both fragment offsets are 150. The 32 bytes from the
        // end marker to the closing tag give 150 + 32 = 182.
        QTest::newRow("empty") << QByteArray()
                               << QByteArray("Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000182\r\n"
                                             "StartFragment:0000000150\r\nEndFragment:0000000150\r\n");
        // Offsets count UTF-8 bytes, not characters: the one letter moves EndFragment from 150 to
        // 152 and EndHTML from 182 to 184.
        QTest::newRow("e acute counts two bytes")
            << QStringLiteral("\u00e9").toUtf8()
            << QByteArray("Version:0.9\r\nStartHTML:0000000105\r\nEndHTML:0000000184\r\n"
                          "StartFragment:0000000150\r\nEndFragment:0000000152\r\n");
        // The empty header column means that no literal header is compared; this row relies on the
        // offset checks alone.
        QTest::newRow("a longer fragment")
            << QStringLiteral("<b>Ventil \u20ac</b><br>").toUtf8() << QByteArray();
    }
    void makeCFHtml() {
        QFETCH(QByteArray, fragment);
        QFETCH(QByteArray, header);
        const QByteArray envelope = MakeCFHtml(fragment);
        if (!header.isEmpty())
            QCOMPARE(envelope.left(105), header);
        // The offsets frame exactly the document and the fragment.
        const qsizetype startHtml = HeaderValue(envelope, "StartHTML"),
                        endHtml = HeaderValue(envelope, "EndHTML");
        const qsizetype startFragment = HeaderValue(envelope, "StartFragment");
        const qsizetype endFragment = HeaderValue(envelope, "EndFragment");
        // EndHTML points one past the last byte, so nothing may follow the closing tag.
        QCOMPARE(endHtml, envelope.size());
        QVERIFY(envelope.mid(startHtml).startsWith("<html>"));
        QVERIFY(envelope.left(endHtml).endsWith("</html>"));
        // Start and end are byte positions with the end exclusive, hence the plain difference as
        // length. The two checks below make sure the markers themselves stay outside the range.
        QCOMPARE(envelope.mid(startFragment, endFragment - startFragment), fragment);
        QVERIFY(envelope.left(startFragment).endsWith("<!--StartFragment-->"));
        QVERIFY(envelope.mid(endFragment).startsWith("<!--EndFragment-->"));
    }

    void addClipboardLine_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // The & of the link is escaped in the href but stays bare in the plain text, where the
        // address must remain usable as it is.
        QTest::newRow("with link") << QStringLiteral("Datasheet") << QStringLiteral("https://h/a?x=1&y=2")
                                   << QString()
                                   << QStringLiteral(
                                          "<a style=\"color: #0091DC;\" href=\"https://h/a?x=1&amp;y=2\">"
                                          "Datasheet</a><br>")
                                   << QStringLiteral("Datasheet --> https://h/a?x=1&y=2\r\n");
        // The icon appears in the HTML only, its address made of the icon base and the file name.
        // The base is passed for every row, so it is the empty icon name that suppresses the
        // image.
        QTest::newRow("with link and icon")
            << QStringLiteral("Docs") << QStringLiteral("https://h/d") << QStringLiteral("icon_doc.gif")
            << QStringLiteral("<a style=\"color: #0091DC;\" href=\"https://h/d\">Docs</a>"
                              " <img src=\"https://files/icon/icon_doc.gif\"><br>")
            << QStringLiteral("Docs --> https://h/d\r\n");
        QTest::newRow("plain, escaped")
            << QStringLiteral("a < b & c") << QString() << QString() << QStringLiteral("a &lt; b &amp; c<br>")
            << QStringLiteral("a < b & c\r\n");
        // CR LF and a lone LF each become one <br>, while the plain text keeps the breaks it was
        // given and just gains a final CR LF.
        QTest::newRow("line breaks") << QStringLiteral("one\r\ntwo\nthree") << QString() << QString()
                                     << QStringLiteral("one<br>two<br>three<br>")
                                     << QStringLiteral("one\r\ntwo\nthree\r\n");
        // An empty caption still produces a line in both buffers, so it can serve as a blank
        // separator.
        QTest::newRow("empty") << QString() << QString() << QString() << QStringLiteral("<br>")
                               << QStringLiteral("\r\n");
    }
    void addClipboardLine() {
        QFETCH(QString, caption);
        QFETCH(QString, link);
        QFETCH(QString, icon);
        QFETCH(QString, html);
        QFETCH(QString, text);
        // Both buffers start filled to prove that a line is appended and earlier content is kept.
        QByteArray clipHtml("start:");
        QString clipText(QStringLiteral("start:"));
        AddClipboardLine(clipHtml, clipText, caption, link, QStringLiteral("https://files/icon/"), icon);
        QCOMPARE(QString::fromUtf8(clipHtml), QStringLiteral("start:") + html);
        QCOMPARE(clipText, QStringLiteral("start:") + text);
    }

    // The caption-and-link buffers, read back by a real HTML parser: texts stay texts, the link
    // stays one attribute value.
    void linkBuffersParse() {
        // The old content must vanish: unlike AddClipboardLine(), this builder starts both buffers
        // afresh.
        QByteArray clipHtml("old");
        QString clipText(QStringLiteral("old"));
        int headers = 0;
        // The quote and angle brackets would end the attribute or open a tag if they were not
        // escaped; the umlaut and blank check that the link survives unchanged.
        const QString link = QStringLiteral("https://host/a?q=\u00e4 b&x=\"<y>\"");
        BuildLinkBuffers(clipHtml, clipText, QStringLiteral("Language: English"),
                         QStringLiteral("Caf\u00e9 <A&B>"), link, QString(), [&] {
                             // The callback adds to the same text buffer that is being built. Its
                             // line is expected first and kept, so it has to run after the buffer
                             // is emptied and before the language line is added.
                             ++headers;
                             clipText += QStringLiteral("header\r\n");
                         });
        QCOMPARE(headers, 1);
        // Of the two final line ends, the first closes the link line and the second is the empty
        // extra line.
        QCOMPARE(clipText, QStringLiteral("header\r\nLanguage: English\r\nCaf\u00e9 <A&B> --> ") + link +
                               QStringLiteral("\r\n\r\n"));
        QVERIFY(clipHtml.startsWith(ClipboardFontTag));
        QVERIFY(clipHtml.endsWith("<br><br></font>")); // the extra line, even when empty
        const QJsonArray items = ParsedHtml(HtmlDocument(clipHtml));
        QVERIFY2(items.contains(QStringLiteral("Caf\u00e9 <A&B>")),
                 qPrintable(QJsonDocument(items).toJson()));
        // The parser lists an attribute as name=value with entities decoded, so the original link
        // is found whole only if it stayed in one attribute.
        QVERIFY(items.contains(QStringLiteral("href=") + link));
        QVERIFY(items.contains(QStringLiteral("Language: English")));
    }

    void routeLink_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("browserIndex");
        QTest::addColumn<int>("target");
        const QString web = QStringLiteral("https://www.example.com/a/123/?x=1&y=\u00e4 b");
        const QString pdf = QStringLiteral("/tmp/docs/123.pdf");
        const QString basket = QStringLiteral("/tmp/out/Export.html");
        // The expected target for each browser choice from 0 to 4; choice 1 gives 2, for example,
        // and choice 4 gives 7. The value -1 stands for no browser target.
        const int targets[] = {-1, 2, 3, 4, 7};
        for (int index = 0; index <= 5; ++index) {
            // Choice 5 lies beyond the table and falls back to -1; the condition also keeps the
            // index inside the array.
            const int target = index <= 4 ? targets[index] : -1;
            QTest::addRow("web, choice %d", index) << web << index << target;
            // A local PDF gets no browser target whatever the choice, while the local basket page
            // below is routed like a web address.
            QTest::addRow("pdf, choice %d", index) << pdf << index << -1;
            QTest::addRow("basket page, choice %d", index) << basket << index << target;
        }
    }
    void routeLink() {
        QFETCH(QString, link);
        QFETCH(int, browserIndex);
        QFETCH(int, target);
        const TLinkOpening opening = RouteLink(link, browserIndex);
        QCOMPARE(opening.Target, target);
        // The link is compared only when a browser target was chosen.
        if (target >= 0)
            QCOMPARE(opening.Link, link);
    }

    // A relative local basket page beginning with "-" reaches the browser as an absolute path,
    // never as an option.
    void routeLinkOptionLike() {
        const TLinkOpening opening = RouteLink(QStringLiteral("-x\\Export.html"), 2);
        QCOMPARE(opening.Target, 3);
        // The backslash has become a slash as well. The expected path is taken from the current
        // directory, so the test does not depend on where it is started.
        QCOMPARE(opening.Link, QDir::current().absoluteFilePath(QStringLiteral("-x/Export.html")));
    }

    void officeSubject_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("withSubject");
        QTest::addColumn<bool>("vrqCopy");
        QTest::addColumn<QString>("subject");
        // Without the subject neither product nor columns are added, even though the clipboard
        // flag is set.
        QTest::newRow("prefix only") << QStringLiteral("Datasheet") << false << true
                                     << QStringLiteral("Datasheet");
        QTest::newRow("empty prefix") << QString() << true << false << QStringLiteral("Valve VUVG-L14 8040");
        QTest::newRow("prefix and product") << QStringLiteral("Datasheet") << true << false
                                            << QStringLiteral("Datasheet: Valve VUVG-L14 8040");
        // Columns 1 and 3 may go to the clipboard, 2 and 4 not.
        QTest::newRow("columns on the clipboard, one blank apart")
            << QString() << true << true << QStringLiteral("Valve VUVG-L14 8040 Info one Info three");
    }
    void officeSubject() {
        QFETCH(QString, prefix);
        QFETCH(bool, withSubject);
        QFETCH(bool, vrqCopy);
        QFETCH(QString, subject);
        TOfficeSubjectCaptions captions;
        captions.Description = QStringLiteral("Valve");
        captions.TypeCode = QStringLiteral("VUVG-L14");
        captions.PartNo = QStringLiteral("8040");
        captions.AddInfo = {QStringLiteral("Info one"), QStringLiteral("Info two"),
                            QStringLiteral("Info three"), QStringLiteral("Info four")};
        TAddInfoTable addInfo;
        // The array counts from zero, so these are columns 1 and 3. The flags are set for all
        // rows, and the rows with vrqCopy false show that they have no effect without it.
        addInfo.Columns[0].OnClipboard = true;
        addInfo.Columns[2].OnClipboard = true;
        QCOMPARE(BuildOfficeSubject(prefix, withSubject, captions, vrqCopy, addInfo), subject);
    }

    // The document for a new office document: the HTML, else the text escaped with its breaks.
    void officeDocument() {
        // When both forms are given the HTML wins and the text is not used at all.
        const QJsonArray fromHtml =
            ParsedHtml(OfficeDocumentHtml(QStringLiteral("ignored"), "<b>x &amp; \xc3\xa9</b>"));
        QVERIFY(fromHtml.contains(QStringLiteral("x & \u00e9")));
        QVERIFY(!fromHtml.contains(QStringLiteral("ignored")));
        const QJsonArray fromText = ParsedHtml(OfficeDocumentHtml(QStringLiteral("a <b>\r\n\u00e9 & c"), {}));
        // The parser reports real tags in the same list as texts. Finding "a <b>" as one item
        // shows that the brackets were escaped and did not open a bold tag.
        const int at = int(fromText.toVariantList().indexOf(QStringLiteral("a <b>")));
        QVERIFY2(at >= 0, qPrintable(QJsonDocument(fromText).toJson()));
        // CR LF must give a single break, so the second text comes directly after one <br> item.
        QCOMPARE(fromText[at + 1].toString(), QStringLiteral("<br>"));
        QCOMPARE(fromText[at + 2].toString(), QStringLiteral("\u00e9 & c"));
    }

    // The document is one document, whatever shape the builder gave its HTML: the product sheet
    // comes in a body of its own, a parts list's export as a whole document with a line break
    // after it. xmllint finds no tag out of place; the head's styles and every text are kept.
    void officeDocumentIsOneDocument_data() {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("fragment") << QByteArray("<b>Valve</b><br>") << QStringList{QStringLiteral("Valve")};
        // Body and font tags here differ in case between opening and closing, and the row has no
        // html or head of its own.
        QTest::newRow("sheet in a body")
            << QByteArray("<body><br><table border=\"0\"><tr><td>Photo</td></tr></table>"
                          "<br><br><font size=\"3\">Valve<br><table><tbody><tr><td>PartNo"
                          "</td></tr></tbody> </table><br></Font></body>")
            << QStringList{QStringLiteral("Photo"), QStringLiteral("Valve"), QStringLiteral("PartNo")};
        // The tags in capitals, the style in the head and the <br> after the closing html tag all
        // have to be fitted into one document.
        QTest::newRow("whole document")
            << QByteArray("<html><head><style>td { color: red; }</style></head>"
                          "<BODY class=\"list\"><table><tr><td>Line 1</td></tr></table>"
                          "</BODY></html><br>")
            << QStringList{QStringLiteral("td { color: red; }"), QStringLiteral("Line 1")};
    }
    void officeDocumentIsOneDocument() {
        QFETCH(QByteArray, html);
        QFETCH(QStringList, texts);
        const QByteArray document = OfficeDocumentHtml(QStringLiteral("ignored"), html);
        const QString problems = HtmlLintProblems(document);
        QVERIFY2(problems.isEmpty(), qPrintable(problems + QString::fromUtf8(document)));
        const QVariantList items = ParsedHtml(document).toVariantList();
        // A builder's html, head or body left nested inside the outer one would raise a count to
        // 2.
        for (const char* tag : {"<html>", "<head>", "<body>"})
            QCOMPARE(items.count(QLatin1String(tag)), 1);
        for (const QString& text : texts)
            QVERIFY2(items.contains(text), qPrintable(text));
        // The character set is declared first in the head, ahead of any styles taken over from the
        // builder's document.
        QVERIFY(document.startsWith("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">"));
    }
};

QTEST_GUILESS_MAIN(TestClipboardTexts)
#include "tst_clipboard_texts.moc"
