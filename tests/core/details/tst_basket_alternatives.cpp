/*
 * Follows chosen products out of the program: as JSON posted to a cart service, as an HTML page
 * saved in a private folder, and as links and commands that compare alternatives. Local HTTP
 * servers play the remote side, and Python's json, html.parser and urllib read the output back, so
 * that the code is not checked with its own escaping rules. The tests share no state; each builds
 * its own rows, folders and servers. Refused input and failed transfers are covered next to the
 * good cases, since some come back as a result and others as an exception.
 */
#include "core/details/alternatives.h"
#include "core/details/basket_hand_over.h"
#include "core/details/quick_datasheet.h"
#include "core/services/json_text.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <sys/stat.h>
#include <unistd.h>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// Reads the basket JSON with Python's json and prints the items as one line each.
const char kReadJson[] =
    "import json,sys\n"
    "d=json.loads(sys.stdin.buffer.read().decode('utf-8'))\n"
    "print(d['userId'], d['Source'], d['Description'], sep='|')\n"
    "for i in d['items']:\n"
    "  print(i['materialNumber'], i['orderCode1'], i['orderCode2'], repr(i['xstroke']),\n"
    "        repr(i['quantity']), i['typeCode'], sep='|')\n";

// Reads the basket page with Python's html.parser: the form's action, the inputs and the cells.
const char kReadPage[] = "import sys\n"
                         "from html.parser import HTMLParser\n"
                         "class P(HTMLParser):\n"
                         "  def handle_starttag(self, tag, attrs):\n"
                         "    a=dict(attrs)\n"
                         "    if tag=='form': print('action', a['action'])\n"
                         "    if tag=='input': print('input', a['name'], a['value'], sep='|')\n"
                         "  def handle_data(self, data):\n"
                         "    if self.lasttag=='td' and data.strip(): print('td', data)\n"
                         "raw=sys.stdin.buffer.read()\n"
                         "assert raw.startswith(b'\\xef\\xbb\\xbf')\n"
                         "P().feed(raw[3:].decode('utf-8'))\n";

// Feeds the input through standard input and returns the printed lines without the empty ones. A
// script that fails logs its error output and still returns what it had printed, so the caller's
// comparison is what fails the test.
QStringList Python(const char* script, const QByteArray& input) {
    const ToolResult result =
        RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QLatin1String(script)}, input);
    if (!result.ok)
        qWarning() << result.err;
    return QString::fromUtf8(result.out).split(u'\n', Qt::SkipEmptyParts);
}

// The defaults, a short type and no stroke, let a test name just the fields it is about; the
// packing unit is fixed at 1.
TBasketLine Line(const QString& partNo, const QString& quantity, const QString& type = QStringLiteral("T"),
                 const QString& stroke = {}) {
    TBasketLine line;
    line.PartNo = partNo;
    line.Quantity = quantity;
    line.TypeCode = type;
    line.PackingUnit = QStringLiteral("1");
    line.Stroke = stroke;
    return line;
}

// Leaves ChinaLanguage and PublicShop for the caller to set. ShopBase has no trailing slash, since
// the page puts "/addtobasket/wrap" behind it.
TBasketPageTexts PageTexts() {
    TBasketPageTexts texts;
    texts.Title = QStringLiteral("Add to basket");
    texts.QuantityHint = QStringLiteral("Quantity");
    texts.PartNoCaption = QStringLiteral("Part no.");
    texts.TypeCaption = QStringLiteral("Type");
    texts.DesignationCaption = QStringLiteral("Designation");
    texts.ShopBase = QStringLiteral("https://www.kavlo.example/de/de/ols");
    texts.WebSite = QStringLiteral("https://www.kavlo.example/");
    texts.CampaignId = QStringLiteral("zbx1");
    return texts;
}

// WebBase ends in a slash and LangPath does not, which together give ".../de/de" before
// "/article-comparison/". SuffixAmp starts with "&" because the link already has a query by then.
// CustomerKeys is left to the caller.
TLinkContext CompareContext() {
    TLinkContext c;
    c.Language.WebBase = QStringLiteral("https://www.kavlo.example/");
    c.Language.LangPath = QStringLiteral("de/de");
    c.CampaignInfo.SuffixAmp = QStringLiteral("&zbcid=zbx1");
    return c;
}

// Customer keys of the fast-type mode: "K-7" stands for part number 8047915.
class Keys final : public TCustomerKeyLookup {
public:
    bool FastTypeMode() const override { return true; }
    QString CustomerKeyForRow(const TProductNodeData&) const override { return {}; }
    // A key other than K-7 gives an empty text, which stands for "no such key".
    QString PartNoForCustomerKey(const QString& key) const override {
        return key == u"K-7" ? QStringLiteral("8047915") : QString();
    }
    bool RowMarkedByKey(const TProductNodeData&) const override { return false; }
};

} // namespace

class TestBasketAlternatives : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapeString() {
        QCOMPARE(EscapeString(QStringLiteral("a\"b/c\\d\u00e9\t\x01~")),
                 QStringLiteral("a\\\"b\\/c\\\\d\\u00E9\\t\\u0001~"));
    }

    void roundUp_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("rounded");
        QTest::newRow("up") << "7"
                            << "5"
                            << "10";
        QTest::newRow("multiple") << "10"
                                  << "5"
                                  << "10";
        // A unit of 0 must return the quantity as it is; rounding by it would mean a division by
        // zero.
        QTest::newRow("unit 0") << "7"
                                << "0"
                                << "7";
        // A quantity that is not a whole number passes through as text, neither rounded nor
        // refused.
        QTest::newRow("not whole") << "7.5"
                                   << "5"
                                   << "7.5";
    }
    void roundUp() {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        QFETCH(QString, rounded);
        QCOMPARE(RoundUpToPackingUnit(quantity, unit), rounded);
    }

    // Python's json reads every text back as it was, the last item without a trailing comma.
    void cpqJson() {
        // The group row is handed over last, after both products, so the comma rule is tested
        // where the last row is not the last item.
        TProductNodeData a, group, b;
        a.PartNo = QStringLiteral("8047915");
        a.TypeCode = QStringLiteral("VUVG \"L\" \u00e9");
        a.PackingUnit = QStringLiteral("5");
        group.IsGroupRow = true;
        b.PartNo = QStringLiteral("1/2");
        b.Kind = QStringLiteral("A");
        b.PackingUnit = QStringLiteral("1");
        // The group row yields no line, which leaves two of the three rows.
        const QList<TBasketLine> lines = BasketLinesOfRows({&a, &b, &group}, false);
        QCOMPARE(lines.size(), 2);
        const QByteArray body =
            BuildCpqBasketJson(QStringLiteral("O'NEIL \"JR\""), QStringLiteral("Sel <1>"), lines);
        // Looked up in the raw bytes, because Python would decode the letter whichever way it was
        // written.
        QVERIFY(body.contains("VUVG \\\"L\\\" \\u00E9"));
        QVERIFY(body.endsWith("}\r\n]}\r\n"));
        // The script prints quantity and xstroke with repr, so a quoted value would show its
        // quotes: 5 and 0 prove JSON numbers. Each quantity equals the row's packing unit, 5 and
        // 1, and an empty stroke is sent as 0.
        QCOMPARE(Python(kReadJson, body), QStringList({"O'NEIL \"JR\"|Zembrix|Sel <1>",
                                                       "8047915|||0|5|VUVG \"L\" \u00e9", "1/2|||0|1|"}));
        // With the flag set the same rows give one line fewer. The count alone is fixed here, not
        // which product remains.
        QCOMPARE(BasketLinesOfRows({&a, &b, &group}, true).size(), 1);
    }

    void cpqRefusesNonNumbers_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<bool>("sent");
        QTest::newRow("plain") << "7"
                               << "100" << true;
        QTest::newRow("decimal") << "1.5"
                                 << "" << true;
        QTest::newRow("letters") << "7a"
                                 << "" << false;
        // "1e3" would be a valid JSON number, yet it is refused: plain digits pass, and so does a
        // decimal point, but no exponent.
        QTest::newRow("stroke letters") << "7"
                                        << "1e3" << false;
        // Quantities go out without quotes, so this text would add a member of its own to the item
        // if it were let through.
        QTest::newRow("json") << "1,\"x\":2"
                              << "" << false;
    }
    // The first line is good on purpose: the message must count from 1 and name the second line
    // with its part number. Without an exception the message stays empty, which is how a sent
    // basket is recognised.
    void cpqRefusesNonNumbers() {
        QFETCH(QString, quantity);
        QFETCH(QString, stroke);
        QFETCH(bool, sent);
        QString message;
        try {
            BuildCpqBasketJson(QStringLiteral("U"), {},
                               {Line(QStringLiteral("1"), QStringLiteral("1")),
                                Line(QStringLiteral("8047915"), quantity, QStringLiteral("T"), stroke)});
        } catch (const EProgramError& e) {
            message = ExceptionMessage(e);
        }
        QCOMPARE(message.isEmpty(), sent);
        if (!sent)
            QVERIFY2(message.startsWith(QStringLiteral("Line 2 (8047915)")), qPrintable(message));
    }

    void cpqPost_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("created") << 201 << "Transfer to CPQ shopping cart finished"
                                 << "2 position(s) successfully transferred to CPQ basket of MAYER";
        QTest::newRow("failed") << 500 << "Transfer to CPQ shopping cart failed"
                                << "";
    }
    // An answer with an error status comes back as a result with Success false and a text for the
    // user. That differs from a broken connection, which raises; see cpqPostCutOff.
    void cpqPost() {
        QFETCH(int, status);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        TestHttpServer server;
        HttpClient client(HttpTimeouts{2000ms, 2000ms});
        server.QueueResponse(
            CannedResponse::Status(status, status == 201 ? "Created" : "Internal Server Error"));
        const TCpqPostResult result =
            PostCpqBasket(client, server.Url(QStringLiteral("/")), QStringLiteral("Zembrix/1"), "{}", 2,
                          QStringLiteral("CPQ"), QStringLiteral("MAYER"));
        QCOMPARE(result.Success, status == 201);
        QCOMPARE(result.Caption, caption);
        // The failure text holds the address of the server started above, which the data table
        // cannot know, so it is put together here from the address, the reason phrase with its
        // status, and the user name.
        if (text.isEmpty())
            text = server.Url(QString()) +
                   QStringLiteral("/cpp/camosWebAPIService\r\nInternal Server Error 500\r\nUser name: MAYER");
        QCOMPARE(result.Text, text);
        const RecordedRequest request = server.LastRequest();
        // The base address ended in a slash, and the path must still start with a single one.
        QCOMPARE(request.path, QByteArray("/cpp/camosWebAPIService/api/stateless/v1.0.0/cart-items"));
        QCOMPARE(request.Header("CWA_STATELESS_CMDLN"), QByteArray("CPQConnect"));
        QCOMPARE(request.Header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.Header("User-Agent"), QByteArray("Zembrix/1"));
    }

    // A cart service that cuts its answer off: the transfer is reported as failed, with what
    // happened and for whom, and never as done.
    void cpqPostCutOff_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("beforeBody");
        // The status already says 201, but 80 bytes are announced and one arrives. Success must
        // not be concluded from the status line alone.
        QTest::newRow("created, its body cut")
            << QByteArray("HTTP/1.1 201 Created\r\nContent-Length: 80\r\n\r\n{") << true;
        QTest::newRow("status line cut") << QByteArray("HTTP/1.1 20") << false;
    }
    void cpqPostCutOff() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, beforeBody);
        TestHttpServer server;
        server.SetResponse(CannedResponse::CutOff(answer, beforeBody));
        HttpClient client(HttpTimeouts{2000ms, 2000ms});
        QString message;
        try {
            const TCpqPostResult result =
                PostCpqBasket(client, server.Url(QStringLiteral("/")), QStringLiteral("Zembrix/1"),
                              "{\"items\":[]}", 2, QStringLiteral("CPQ"), QStringLiteral("MAYER"));
            // Reached when the call returns instead of raising. The text is then a single line, so
            // the count of three below fails whatever the caption says.
            message = QStringLiteral("reported: ") + result.Caption;
        } catch (const EHttpTransportError& e) {
            message = e.Message();
        }
        const QStringList lines = message.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("Transfer to CPQ shopping cart failed:"));
        QVERIFY2(lines[1].contains(
                     server.Url(QStringLiteral("/cpp/camosWebAPIService/api/stateless/v1.0.0/cart-items"))) &&
                     lines[1].contains(QLatin1String("connection")),
                 qPrintable(lines[1]));
        QCOMPARE(lines[2], QStringLiteral("User name: MAYER"));
        // The post must not be repeated after the cut: the service may have taken the items
        // already, and a second request could add them twice.
        QCOMPARE(server.RequestCount(), 1);
    }

    void page_data() {
        QTest::addColumn<bool>("china");
        QTest::addColumn<QString>("action");
        QTest::newRow("shop base") << false << "https://www.kavlo.example/de/de/ols/addtobasket/wrap";
        // The China page has its own shop address, so the ShopBase from PageTexts must not appear
        // in the action.
        QTest::newRow("China") << true << "https://www.kavlo-china.example/ols/addtobasket/wrap";
    }
    void page() {
        QFETCH(bool, china);
        QFETCH(QString, action);
        TBasketPageTexts texts = PageTexts();
        texts.ChinaLanguage = china;
        texts.PublicShop = true;
        TBasketLine line = Line(QStringLiteral("8047915"), QStringLiteral("3"), QStringLiteral("VUVG"));
        line.IdentCode1 = QStringLiteral("A+B/C");
        // The markup characters must come back unchanged from the parser, which they do when the
        // page writes them as entities; a raw "<2/2>" could be taken for a tag.
        line.Designation = QStringLiteral("Valve <2/2> & \"co\"");
        const QByteArray page = BuildBasketPage(QStringLiteral("Selection"), {line}, texts);
        // The China form has a blank after the equals sign, the other one has not. HTML allows
        // both, so the parser below reads either action.
        QCOMPARE(page.contains("action= \""), china);
        // The script also insists on the UTF-8 byte order mark and strips it before parsing.
        // Without the mark it stops, and the list comes back empty.
        const QStringList seen = Python(kReadPage, page);
        // value(0) gives an empty text for an empty list, so a failed script ends in a comparison
        // error and not in an index out of range.
        QCOMPARE(seen.value(0), QStringLiteral("action ") + action);
        // Field names carry the number of the line, counted from 1: m_1, ic1_1 and q_1 belong to
        // the first line.
        QVERIFY(seen.contains(QStringLiteral("input|m_1|8047915")));
        QVERIFY(seen.contains(QStringLiteral("input|ic1_1|A+B/C")));
        QVERIFY(seen.contains(QStringLiteral("input|q_1|3")));
        // The campaign id is followed by a blank inside the value; the comparison includes it.
        QVERIFY(seen.contains(QStringLiteral("input|zbcid|zbx1 ")));
        QVERIFY(seen.contains(QStringLiteral("td Valve <2/2> & \"co\"")));
        QVERIFY(seen.contains(QStringLiteral("td Quantity")));
    }

    // The parent of the path is a plain file, so the write fails for root too, which a folder with
    // narrow permissions would not guarantee.
    void pageWriteFailure() {
        QTemporaryDir dir;
        const QString plainFile = dir.filePath(QStringLiteral("temp"));
        QVERIFY(WriteFile(plainFile, "x"));
        const QString path = plainFile + QStringLiteral("/Export.html");
        try {
            SaveBasketPage(path, "page");
            QFAIL("a page was written below a plain file");
        } catch (const EProgramError& e) {
            QVERIFY(ExceptionMessage(e).startsWith(QStringLiteral("Cannot write \"") + path + u'"'));
        }
    }

    // The shared temp folder as another user of the machine may have prepared it: the page goes
    // to a private folder of the user's own, and nothing is written through a planted link.
    void basketPageInPrivateFolder_data() {
        QTest::addColumn<QString>("planted");
        QTest::newRow("nothing") << QString();
        QTest::newRow("link as the private folder") << QStringLiteral("folder link");
        QTest::newRow("foreign folder with a link as the page") << QStringLiteral("foreign folder");
        QTest::newRow("plain file as the private folder") << QStringLiteral("file");
        QTest::newRow("link as the shared page") << QStringLiteral("shared page link");
    }
    void basketPageInPrivateFolder() {
        QFETCH(QString, planted);
        QTemporaryDir shared;
        QTemporaryDir victim;
        const QString victimFile = victim.filePath(QStringLiteral("profile"));
        QVERIFY(WriteFile(victimFile, "mine"));
        // The private folder's expected name, occupied beforehand in three of the rows below so
        // that another one has to be chosen.
        const QString own = shared.filePath(QStringLiteral("Zembrix-") + QString::number(::geteuid()));
        if (planted == u"folder link") {
            QVERIFY(QFile::link(victim.path(), own));
        } else if (planted == u"foreign folder") {
            QVERIFY(QDir().mkdir(own));
            QVERIFY(QFile::link(victimFile, own + QStringLiteral("/Export.html")));
            // lchown changes the link itself; chown would follow it and give the victim's file
            // away. Both calls normally need root, so without it this row fails here.
            QCOMPARE(::lchown(QFile::encodeName(own + QStringLiteral("/Export.html")).constData(), 65534, 65534), 0);
            QCOMPARE(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
            // Open to all, so writing into the folder would succeed. It has to be turned down for
            // its owner, not because a write fails.
            QCOMPARE(::chmod(QFile::encodeName(own).constData(), 0777), 0);
        } else if (planted == u"file") {
            QVERIFY(WriteFile(own, "x"));
        } else if (planted == u"shared page link") {
            // Sits where a page written straight into the shared folder would go; a write there
            // would end up in the victim's file.
            QVERIFY(QFile::link(victimFile, shared.filePath(QStringLiteral("Export.html"))));
        }

        // Choosing the folder and writing the page are two steps: the path returned here must
        // already lie in a folder that belongs to the user.
        const QString path = BasketPagePath(shared.path() + u'/');
        SaveBasketPage(path, "page");
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Export.html"));
        const QString folder = QFileInfo(path).absolutePath();
        struct stat info {};
        // lstat and not stat, so that a link to a proper folder does not pass as one in the checks
        // below.
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::geteuid());
        QCOMPARE(info.st_mode & 0777, mode_t(0700));
        // The folder lies directly in the shared one, so a replacement for an occupied name is not
        // made somewhere else.
        QCOMPARE(QFileInfo(folder).absolutePath(), QFileInfo(shared.path()).absoluteFilePath());
        QCOMPARE(ReadFile(path), QByteArray("page"));
        // Nothing reached the victim's files.
        QCOMPARE(ReadFile(victimFile), QByteArray("mine"));
        // Hidden entries are listed too, so a temporary file left in the victim's folder would be
        // noticed as well.
        QCOMPARE(QDir(victim.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("profile")});
        // Asked again, the same folder.
        QCOMPARE(BasketPagePath(shared.path() + u'/'), path);
    }

    void alternativesShown_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("visible");
        // The text is a flat list of pairs, part number then type: "111;A-1;222;B-2" holds two
        // alternatives. The label shows the types and numbers them from the second alternative on;
        // a single one is just "Alt".
        QTest::newRow("two") << "111;A-1;222;B-2"
                             << "Alt 1: A-1\r\nAlt 2: B-2" << 2;
        QTest::newRow("one") << "111;A-1"
                             << "Alt: A-1" << 1;
        // The label keeps to two lines: the third and fourth alternatives are appended to the
        // second line in a shorter form.
        QTest::newRow("four") << "111;A-1;222;B-2;333;C-3;0815;D-4"
                              << "Alt 1: A-1\r\nAlt 2: B-2 3:C-3 4:D-4" << 4;
        // A type without a part number is no alternative, so the label stays hidden and its text
        // empty.
        QTest::newRow("none") << ";X"
                              << "" << 0;
    }
    void alternativesShown() {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QFETCH(int, visible);
        TAlternativesTexts texts;
        texts.Column = QStringLiteral("Alt");
        texts.CopyWord = QStringLiteral("Copy");
        texts.CadCompare = QStringLiteral("CAD");
        texts.ShownType = QStringLiteral("VUVG");
        const TAlternatives alternatives = ParseAlternatives(text, false, {});
        const TAlternativesView view = ShowAlternatives(alternatives, texts);
        QCOMPARE(view.LabelVisible, visible > 0);
        QCOMPARE(view.LabelText, label);
        // The view has four slots; the used ones come first and the rest are hidden.
        for (int k = 0; k < 4; ++k)
            QCOMPARE(view.Visible[size_t(k)], k < visible);
        if (visible == 4) {
            // Part numbers are handled as text, so the leading zero of 0815 survives in the
            // caption and in the list.
            QCOMPARE(view.CopyPartNoCaption[3], QStringLiteral("Copy: '0815'"));
            QCOMPARE(AlternativePartNos(alternatives).last(), QStringLiteral("0815"));
        }
        if (visible >= 2) {
            QCOMPARE(view.CadCaption[0], QStringLiteral("CAD:  VUVG \U0001F504\uFE0FA-1"));
            QCOMPARE(view.CadCaption[1], QStringLiteral("CAD:  VUVG \U0001F504 B-2"));
        }
    }

    // Part numbers go into the comparison link each percent-encoded; empty ones are left out.
    void compareLinks() {
        // Declared before the context, which keeps just a pointer to it, and so it outlives the
        // context.
        Keys keys;
        TLinkContext c = CompareContext();
        c.CustomerKeys = &keys;
        // Three pairs: an empty one, "R&D 1" and a part number with an umlaut. The empty one drops
        // out, and the shown product comes first with its key K-7 turned into 8047915.
        const TAlternatives alternatives =
            ParseAlternatives(QStringLiteral(";;R&D 1;x;M\u00e4x;y"), false, {});
        const QString link =
            BuildArticleCompareLink(c, AlternativesComparePartNos(c, QStringLiteral("K-7"), alternatives));
        QVERIFY(
            link.startsWith(QStringLiteral("https://www.kavlo.example/de/de/article-comparison/?articles=")));
        // An unencoded "&" in "R&D 1" would end the articles parameter after "R". Getting the
        // whole list back shows that it was encoded, while the comma still separates the numbers.
        const QUrlQuery query{QUrl(link)};
        QCOMPARE(query.queryItemValue(QStringLiteral("articles"), QUrl::FullyDecoded),
                 QStringLiteral("8047915,R&D 1,M\u00e4x"));
        QCOMPARE(query.queryItemValue(QStringLiteral("zbcid")), QStringLiteral("zbx1"));
        // The same texts read back by Python's urllib.
        const QStringList parsed = Python("import sys,urllib.parse\n"
                                          "q=urllib.parse.urlsplit(sys.stdin.read()).query\n"
                                          "print(urllib.parse.parse_qs(q)['articles'][0])\n",
                                          link.toUtf8());
        QCOMPARE(parsed, QStringList({"8047915,R&D 1,M\u00e4x"}));

        // The group row in the middle has no product behind it and must not leave an empty entry
        // between 1 and 3.
        TProductNodeData first, group, third;
        first.PartNo = QStringLiteral("1");
        group.IsGroupRow = true;
        third.PartNo = QStringLiteral("3");
        QCOMPARE(ProductComparePartNos({&first, &group, &third}), QStringList({"1", "3"}));
    }

    void cadCompare_data() {
        QTest::addColumn<QString>("kind1");
        QTest::addColumn<QString>("kind2");
        QTest::addColumn<bool>("configurable");
        QTest::addColumn<int>("strokeHints");
        QTest::newRow("plain") << ""
                               << "" << false << 0;
        // Kind "X" asks for one stroke hint and does not make the pair configurable.
        QTest::newRow("stroke") << "X"
                                << "" << false << 1;
        QTest::newRow("configurable") << ""
                                      << "F" << true << 0;
        // Either product can make the pair configurable: here the first one does with "A", in the
        // row above the second with "F". The "X" beside it then gives no stroke hint, so the
        // configurable case comes first.
        QTest::newRow("additional") << "A"
                                    << "X" << true << 0;
    }
    void cadCompare() {
        QFETCH(QString, kind1);
        QFETCH(QString, kind2);
        QFETCH(bool, configurable);
        QFETCH(int, strokeHints);
        TProductNodeData a, b;
        a.PartNo = QStringLiteral("0815");
        a.Kind = kind1;
        a.TypeCode = QStringLiteral("DSBC");
        b.PartNo = QStringLiteral("2");
        b.Kind = kind2;
        const TCadCompareCheck check = CheckCadCompare(a, b);
        QCOMPARE(check.Configurable, configurable);
        QCOMPARE(check.StrokeHintTypes.size(), strokeHints);
        // The part numbers are compared for pairs that can go on to the comparison; for
        // configurable ones the test leaves them open.
        if (!configurable)
            QCOMPARE(check.PartNo1, QStringLiteral("0815"));
    }

    // The command line reaches the program argument by argument (a stub program records them).
    void cadCommandLine() {
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("args.txt"));
        const QString stub = dir.filePath(QStringLiteral("pdatamgr.exe"));
        // A shell script that prints one argument per line. "A B" must come out on a single line,
        // which shows that the blank did not split it into two arguments.
        QVERIFY(WriteFile(stub, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                    record.toUtf8() + "\"\n"));
        // The execute bit is needed to start the stub; its shebang line picks the shell, and the
        // .exe ending plays no part in that.
        QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Gets the path of assistantredirector.exe and must answer with pdatamgr.exe from the same
        // folder, which is where the stub lies.
        const TCadCompareCommand command =
            CadCompareCommand(dir.filePath(QStringLiteral("assistantredirector.exe")),
                              QStringLiteral("/cad/3d-libs/kavlo/script/kxb/compare.vbb"),
                              QStringLiteral("0815"), QStringLiteral("A B"));
        QCOMPARE(command.Program, stub);
        const ToolResult run = RunTool(command.Program, command.Arguments);
        QVERIFY(run.ok);
        QCOMPARE(
            QString::fromUtf8(ReadFile(record)),
            QStringLiteral("-script\n/cad/3d-libs/kavlo/script/kxb/compare.vbb\n-TNR1\n0815\n-TNR2\nA B\n"));
        QVERIFY(StrokeHintText(QStringLiteral("DSBC")).endsWith(QStringLiteral("for \r\nDSBC")));
        QVERIFY(ConfigurableCompareHintText().contains(QStringLiteral("\r\n\r\n1. Start PARTdataManager")));
    }

    // One feature makes one row however many values it has: the three texts are joined by line
    // breaks. The row takes the feature's Label, "Material", and not its Name, "A". A null
    // datasheet gives an empty list.
    void quickDatasheetRows() {
        TPdhDatasheet datasheet;
        auto feature = std::make_unique<TPdhDatasheetStringFeature>();
        feature->Name = QStringLiteral("A");
        feature->Label = QStringLiteral("Material");
        for (const char* text : {"steel", "brass", "PA"}) {
            auto value = std::make_unique<TPdhDatasheetStringValue>();
            value->Text = QLatin1String(text);
            // The feature owns the value from here on; the local pointer is empty after the move.
            feature->AddValue(std::move(value));
        }
        datasheet.AddFeature(std::move(feature));
        const QList<TQuickDatasheetRow> rows = QuickDatasheetRows(&datasheet);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).Name, QStringLiteral("Material"));
        QCOMPARE(rows.at(0).Value, QStringLiteral("steel\r\nbrass\r\nPA"));
        QVERIFY(QuickDatasheetRows(nullptr).isEmpty());
    }

    // A product the service has no datasheet for has no rows; a failing fetch raises.
    void failedFetchRaises() {
        TestHttpServer server;
        HttpClient client(HttpTimeouts{2000ms, 2000ms});
        TQuickDatasheetAsk ask{
            server.Url(QStringLiteral("/g")), {}, {}, QStringLiteral("EN"), NumberFormat{}, {}};
        // Two empty answers are queued for the first product. Both have to be used up by its one
        // call, or the second product would receive the leftover in place of the 500 and nothing
        // would be raised.
        server.QueueResponse(CannedResponse::Ok(R"({"data":{"article":null}})"));
        server.QueueResponse(CannedResponse::Ok(R"({"data":{"article":null}})"));
        QVERIFY(AskQuickDatasheetRows(ask, client, QStringLiteral("1")).isEmpty());
        server.QueueResponse(CannedResponse::Status(500, "Internal Server Error"));
        bool raised = false;
        try {
            AskQuickDatasheetRows(ask, client, QStringLiteral("2"));
        } catch (const EProgramError&) {
            // The caller has to tell "no datasheet", an empty list, from "could not ask", an
            // exception; an empty list here would hide the server's error.
            raised = true;
        }
        QVERIFY(raised);
    }
};

QTEST_GUILESS_MAIN(TestBasketAlternatives)
#include "tst_basket_alternatives.moc"
