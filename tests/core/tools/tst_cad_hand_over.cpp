/*
 * Exercises the ways a product reaches the CAD program: an assistant process that reads its
 * request from environment variables, an API object obtained through a loader, and a job file of
 * key lines for a basket or a parts list. Configurable products first need a parameter string from
 * the catalogue's web service, which a local HTTP server plays with canned answers. Dialogs,
 * queries and messages are callbacks that the tests fill with logging or counting lambdas, so
 * results are compared as call logs, counts and exact bytes.
 */
#include "core/base/program_error.h"
#include "core/services/http_client.h"
#include "core/catalogue/product_node_data.h"
#include "core/tools/cad_basket_job.h"
#include "core/tools/cad_hand_over.h"
#include "support/recording_launcher.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTest>
#include <tuple>

using namespace zembrix;
using namespace zembrix::test;

// Test data columns store their values by meta type, so a column of canned answers needs this
// declaration. The macro specialises a Qt template and has to stand outside every namespace.
Q_DECLARE_METATYPE(zembrix::test::CannedResponse)

namespace {

// Both values are inserted as they are, so a caller must pass parameters already escaped for XML.
// An empty flag gives an empty CADIsConfigured element, not a missing one.
QByteArray Answer(const QByteArray& parameters, const QByteArray& configured) {
    return "<?xml version=\"1.0\"?><xKXB:Document xmlns:xKXB=\"urn:kxb\"><xKXB:ApplicationParameter><xKXBDocument>"
           "<CADParameters>" + parameters + "</CADParameters><CADIsConfigured>" + configured +
           "</CADIsConfigured></xKXBDocument></xKXB:ApplicationParameter></xKXB:Document>";
}

// The "Ł" in the second code is not in Windows-1252, so a request built from this product also
// shows how such a character is replaced.
TCadProduct Configurable() {
    TCadProduct p;
    p.Kind = QStringLiteral("F");
    p.PartNo = QStringLiteral("8047614");
    p.EditID1 = QStringLiteral("DFPD-10-RP-90-RS60-F03");
    p.EditID2 = QStringLiteral("ZŁ 2");
    p.EditID2Visible = true;
    return p;
}

// The API and its parts, recording every call in order.
struct FakeApi final : IPartDataMgrApi {
    // Loader, API and test callbacks append to one list owned by the test, which is what makes the
    // order of their calls comparable. The list must outlive them.
    QStringList& log;
    bool drillOffered = false;
    bool available = true;
    explicit FakeApi(QStringList& l) : log(l) {}
    struct Part final : IPartDataMgrPart {
        bool offers;
        explicit Part(bool o) : offers(o) {}
        bool OffersDrillTemplate() override { return offers; }
    };
    void Initialize(const QString& folder) override { log << "Initialize " + folder; }
    std::unique_ptr<IPartDataMgrPart> GetPart(qint32 partNo) override {
        log << QStringLiteral("GetPart %1").arg(partNo);
        return std::make_unique<Part>(drillOffered);
    }
    bool IsCadAvailable(qint32 partNo, double stroke, const QString& items) override {
        // The stroke is printed in its shortest form, so 125.5 stays "125.5" and a missing stroke
        // reads "0". The brackets make an empty item text visible in the log.
        log << QStringLiteral("IsCadAvailable %1 %2 [%3]").arg(partNo).arg(stroke).arg(items);
        return available;
    }
    void OpenCad(qint32 partNo, double stroke, const QString& items, const QString& language, const QString& customer,
                 qint32 reserved) override {
        // The two numbers take %1 and %2, the three-text arg then fills %3 to %5, the lowest
        // markers left, and %6 remains for the last number.
        log << QStringLiteral("OpenCad %1 %2 [%3] %4 %5 %6").arg(partNo).arg(stroke).arg(items, language, customer).arg(reserved);
    }
    void OpenCadWithDrillTemplate(qint32 partNo, double stroke, const QString& items, const QString& language,
                                  const QString& customer, qint32 reserved) override {
        log << QStringLiteral("OpenCadWithDrillTemplate %1 %2 [%3] %4 %5 %6")
                   .arg(partNo).arg(stroke).arg(items, language, customer).arg(reserved);
    }
};

// Its switches stop the API road at successive points: found at loading, givesObject at creation.
// The other two are copied into the API object when that is created, so a test must set them
// before it runs the road.
struct FakeLoader final : TCadApiLoader {
    QStringList& log;
    bool found = true;
    bool givesObject = true;
    bool drillOffered = false;
    bool available = true;
    explicit FakeLoader(QStringList& l) : log(l) {}
    bool InitCadApi(const QString& manifest, const QString& folder) override {
        log << "InitCadApi [" + manifest + "] " + folder;
        // CadApiAvailable answers from this field, so the API counts as available only after an
        // InitCadApi that found it.
        ready = found;
        return found;
    }
    bool CadApiAvailable() const override { return ready; }
    std::unique_ptr<IPartDataMgrApi> CreateCadApi() override {
        log << "CreateCadApi";
        if (!givesObject)
            return nullptr;
        auto api = std::make_unique<FakeApi>(log);
        api->drillOffered = drillOffered;
        api->available = available;
        return api;
    }
    void DoneCadApi() override {}
    bool ready = false;
};

} // namespace

// Qt Test runs the slots in the order of declaration, and a slot ending in _data supplies the rows
// for the one of the same name without the ending. The class has no fields; servers, launchers and
// logs are locals, so a test can also be run alone.
class TestCadHandOver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void languageName_data();
    void languageName();
    void query_data();
    void query();
    void queryRequest();
    void deadServerRaises();
    void failedQueryNamesItsService_data();
    void failedQueryNamesItsService();
    void listJobGolden();
    void listJobConfigurable_data();
    void listJobConfigurable();
    void listJobDeadServerRaises();
    void queryStrings_data();
    void queryStrings();
    void assistantGetsItsEnvironmentAlone();
    void assistantRoadMessages();
    void apiRoad_data();
    void apiRoad();
    void basketJob();
    void basketJobUnwritable();
    void lossWarningOfALongList_data();
    void lossWarningOfALongList();
};

// A path is country, slash, language, and the country can decide: cn, tw and hk share the language
// zh yet give three different names. hk/zh and the empty path both end at english.
void TestCadHandOver::languageName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("de/de") << "de/de" << "german";
    QTest::newRow("cn/zh") << "cn/zh" << "chinese";
    QTest::newRow("tw/zh") << "tw/zh" << "chinese_traditional";
    QTest::newRow("hk/zh") << "hk/zh" << "english";
    QTest::newRow("se/sv") << "se/sv" << "swedish";
    QTest::newRow("ch/fr") << "ch/fr" << "french";
    QTest::newRow("us/en") << "us/en" << "english";
    QTest::newRow("country rule overrides language") << "lt/ru" << "lithuanian";
    QTest::newRow("upper case") << "PL/PL" << "polish";
    QTest::newRow("empty") << "" << "english";
}

void TestCadHandOver::languageName() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(CadLanguageName(path), name);
}

void TestCadHandOver::query_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("configured");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("expected");
    // One layer of encoding stays in the result: reading the XML turns the answer's &amp;#x26;
    // into &#x26;, and the step from there to a plain ampersand belongs to the query string
    // builder, which queryStrings tests.
    QTest::newRow("configured") << "F" << 200 << QByteArray("X") << false << "P=1&#x26;Q=&#x22;a&#x22;";
    QTest::newRow("not configured") << "F" << 200 << QByteArray() << false << "";
    QTest::newRow("not configured, forced (Shift)") << "F" << 200 << QByteArray() << true << "P=1&#x26;Q=&#x22;a&#x22;";
    QTest::newRow("stroke product needs no configuration")
        << "X" << 200 << QByteArray() << false << "P=1&#x26;Q=&#x22;a&#x22;";
    QTest::newRow("standard product asks nothing") << "S" << 200 << QByteArray("X") << false << "";
}

void TestCadHandOver::query() {
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, configured);
    QFETCH(bool, force);
    QFETCH(QString, expected);
    TestHttpServer server;
    CannedResponse answer = CannedResponse::Ok(Answer("P=1&amp;#x26;Q=&amp;#x22;a&amp;#x22;", configured), "text/xml");
    answer.status = status;
    server.SetResponse(answer);
    TCadProduct product = Configurable();
    product.Kind = kind;
    product.TypeCode = QStringLiteral("DSBC-32-    -PPVA");
    product.EditX = QStringLiteral("125");
    HttpClient client;
    QCOMPARE(QueryCadParameters(client, server.Url(), QStringLiteral("Agent/1"), product, force), expected);
    // An empty result alone would not tell whether the service was asked. The count shows that
    // kind S sends no request, while the unconfigured F product does send one and drops the
    // answer.
    QCOMPARE(server.RequestCount(), kind == "S" ? 0 : 1);
}

void TestCadHandOver::queryRequest() {
    TestHttpServer server;
    server.SetResponse(CannedResponse::Ok(Answer("x", "X"), "text/xml"));
    TCadProduct product = Configurable();
    product.PartNo = QStringLiteral("80&4");
    HttpClient client;
    // The base address brings a path of its own and a closing slash, so the expected path shows
    // that the fixed part is appended to it without doubling the slash.
    QueryCadParameters(client, server.Url(QStringLiteral("/base/")), QStringLiteral("Agent/1"), product, false);
    const RecordedRequest r = server.LastRequest();
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.path, QByteArray("/base/cat/xkxb/xkxb.asp"));
    QCOMPARE(r.Header("User-Agent"), QByteArray("Agent/1"));
    // "Ł" is not in the code page: it arrives as "?"; the part number's "&" stays inside its value.
    QCOMPARE(r.query, QByteArray("xR=KXB3WebCadenasV2&xU=MIRKOLT&xP=MIRKOLT&IDCODE1=DFPD-10-RP-90-RS60-F03"
                                 "&IDCODE2=Z%3F%202&PartNo=80%264&XMLOnly=X"));
}

void TestCadHandOver::deadServerRaises() {
    quint16 port = 0;
    {
        // A server that is opened and destroyed again leaves a port nobody listens on, so the
        // connection is refused at once. The inner block matters: the server must be gone before
        // the query starts.
        TestHttpServer gone;
        port = gone.Port();
    }
    HttpClient client;
    try {
        QueryCadParameters(client, QStringLiteral("http://127.0.0.1:%1/").arg(port), QStringLiteral("A"),
                           Configurable(), true);
        QFAIL("no failure");
    } catch (const EHttpTransportError& e) {
        QCOMPARE(e.Message(), QStringLiteral("The CAD parameters could not be fetched from the catalogue: "
                                             "Connection refused"));
    }
}

// A query that brings no answer, or one with a status other than 200, says that the CAD
// parameters could not be fetched, then why: the network layer's text alone names no service,
// and a failed service is no invalid order code.
void TestCadHandOver::failedQueryNamesItsService_data() {
    QTest::addColumn<CannedResponse>("answer");
    QTest::addColumn<QString>("why");
    QTest::newRow("closed without answering")
        << CannedResponse::CloseAfterRequest() << "The server closed the connection without answering";
    // The header promises 400 bytes and only five arrive, so this has to be reported as a broken
    // transfer, not as bad XML. The expected text gives just the start of the reason.
    QTest::newRow("answer cut short")
        << CannedResponse::CutOff("HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n<?xml")
        << "The connection to ";
    QTest::newRow("never answers") << CannedResponse::Never() << "The server did not answer in time";
    // The streamed body is 2 MB, twice the limit that the message names.
    QTest::newRow("answer too large") << CannedResponse::Streamed(2 * 1024 * 1024) << "is larger than 1 MB";
    QTest::newRow("status 500") << CannedResponse::Status(500, "Internal Server Error")
                                << "500 Internal Server Error";
    QTest::newRow("status 404") << CannedResponse::Status(404, "Not Found") << "404 Not Found";
    // This answer arrives whole and with a good status, so only the parser can refuse it. The
    // message then quotes the body, which shows the user what answered in the catalogue's place.
    QTest::newRow("no XML") << CannedResponse::Ok("<html><body>Proxy error", "text/html")
                            << "the answer is no XML document: <html><body>Proxy error";
}

void TestCadHandOver::failedQueryNamesItsService() {
    QFETCH(CannedResponse, answer);
    QFETCH(QString, why);
    TestHttpServer server;
    server.SetResponse(answer);
    // Short limits let the row whose server never answers end quickly. The other rows run under
    // the same limits, including the one that streams a large body.
    HttpClient client({std::chrono::milliseconds(500), std::chrono::milliseconds(800)});
    const QString head = QStringLiteral("The CAD parameters could not be fetched from the catalogue: ");
    try {
        QueryCadParameters(client, server.Url(), QStringLiteral("A"), Configurable(), true);
        QFAIL("no failure");
    } catch (const EProgramError& e) {
        // The rows fail at different points, from the connection to the parser, so the general
        // error type is caught and only the common head and the row's own reason are compared.
        QVERIFY2(e.Message().startsWith(head) && e.Message().contains(why), qPrintable(e.Message()));
    }
}

// The builders are called while the rows are made, so a row already holds the finished string and
// the test body only compares.
void TestCadHandOver::queryStrings_data() {
    QTest::addColumn<QString>("queryString");
    QTest::addColumn<QString>("expected");
    // The $CADENAS_DATA is plain text here and is not expanded; assistantGetsItsEnvironmentAlone
    // finds it unchanged in the child's environment.
    const QString head = QStringLiteral("script=$CADENAS_DATA/23d-libs/kavlo/webkavlo.vbb&ATYP=ASSISTANT&APP=PartAssembly"
                                        "&COMPANY=kavlo_kxb&firm=kavlo_kxb&");
    QTest::newRow("standard") << CadStandardQueryString("1234", "DSBC-32", false, {})
                              << head + "M_GROUP=01&M_PARTNO=1234&IDCODE1=DSBC-32&IDCODE2=&SINGLEPART=1&LOD=HI"
                                        "&LOCKERP=0&MATES=1";
    // The only difference from the standard row is that SINGLEPART=1 is left out; the order of the
    // other parameters stays.
    QTest::newRow("outdated for CAD") << CadStandardQueryString("1234", "DSBC-32", true, {})
                                      << head + "M_GROUP=01&M_PARTNO=1234&IDCODE1=DSBC-32&IDCODE2=&LOD=HI&LOCKERP=0"
                                                "&MATES=1";
    // Unlike the request to the catalogue, this string is not percent-encoded. That is why the
    // assistant road has to refuse an ampersand in these values, as assistantRoadMessages checks.
    QTest::newRow("raw values: slash, blank, umlaut")
        << CadStandardQueryString("RZCN-R3/8-10-Y", "A B\u00e4", false, CadCustomerParameter("K/1 x"))
        << head + "M_GROUP=01&M_PARTNO=RZCN-R3/8-10-Y&IDCODE1=A B\u00e4&IDCODE2=&SINGLEPART=1&LOD=HI&LOCKERP=0"
                  "&MATES=1&customer_number_cns=K/1 x";
    // The layer of encoding that the catalogue query leaves is removed here: &#x26; becomes an
    // ampersand and &#x22; a quote. The true adds Drilltemp=1 after the parameters.
    QTest::newRow("encoded ampersand and quote") << CadConfiguredQueryString("P=1&#x26;Q=&#x22;a&#x22;", true, {})
                                                 << head + "P=1&Q=\"a\"&Drilltemp=1";
}

void TestCadHandOver::queryStrings() {
    QFETCH(QString, queryString);
    QFETCH(QString, expected);
    QCOMPARE(queryString, expected);
}

void TestCadHandOver::assistantGetsItsEnvironmentAlone() {
    // A stub assistant that writes its arguments and environment beside itself.
    QTemporaryDir dir;
    const QString stub = dir.filePath(QStringLiteral("assistantredirector.exe"));
    // The stub is a shell script despite its name. It writes the environment under a temporary
    // name and renames it, so the .env file is complete as soon as it exists; the argument count
    // is written before that and is then there too.
    QVERIFY(WriteFile(stub, "#!/bin/sh\necho \"$#\" > \"$0.args\"\nenv > \"$0.env.tmp\" && mv \"$0.env.tmp\" \"$0.env\"\n"));
    QVERIFY(QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    DesktopLauncher launcher;
    TCadProduct product;
    product.Kind = QStringLiteral("S");
    product.PartNo = QStringLiteral("1234");
    product.TypeCode = QStringLiteral("DSBC");
    QString cache;
    QStringList messages;
    TCadAssistantRoadCalls calls;
    // Only this callback is set. A product of kind S without a drill template must get through
    // without the query and without the dialog.
    calls.ShowMessage = [&](const QString& c, const QString& t) { messages << c + ": " + t; };
    QVERIFY(RunCadAssistantRoad(launcher, stub, product, QStringLiteral("de/de"), CadCustomerParameter("K/1 x"), false,
                                false, cache, calls));
    // The road can report success before the stub has written anything, so the test polls for the
    // file for up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(stub + ".env"), 10000);
    const QString env = QString::fromUtf8(ReadFile(stub + ".env"));
    QVERIFY(env.contains("CADENAS_LANGUAGE=german\n"));
    QVERIFY(env.contains("REQUEST_METHOD=GET\n"));
    QVERIFY(env.contains("QUERY_STRING=script=$CADENAS_DATA/23d-libs/kavlo/webkavlo.vbb&"));
    QVERIFY(env.contains("&IDCODE1=DSBC&"));
    // env prints one variable per line, so the line break in the expected text proves that nothing
    // follows the customer key in the query string.
    QVERIFY(env.contains("&customer_number_cns=K/1 x\n"));
    // The count is the shell's $#: the request travels in the environment alone, and nothing is
    // passed on the command line.
    QCOMPARE(ReadFile(stub + ".args").trimmed(), QByteArray("0"));
    // This process's own environment is unchanged.
    const QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    QVERIFY(!own.contains("QUERY_STRING") && !own.contains("CADENAS_LANGUAGE") && !own.contains("REQUEST_METHOD"));
    QVERIFY(messages.isEmpty());
}

// The steps form one scenario: they share the cache, the query counter and the launcher's record,
// and the expected counts add up from step to step. A step can't be moved or removed without
// changing the numbers after it.
void TestCadHandOver::assistantRoadMessages() {
    RecordingLauncher launcher;
    TCadProduct product = Configurable();
    QStringList messages;
    int queries = 0;
    QString answer;
    TCadAssistantRoadCalls calls;
    calls.ShowMessage = [&](const QString& c, const QString& t) { messages << c + ": " + t; };
    calls.QueryParameters = [&] {
        ++queries;
        return answer;
    };
    bool drillChoice = true;
    bool dialogOk = true;
    calls.AskDrillTemplate = [&](bool& drill) {
        drill = drillChoice;
        return dialogOk;
    };
    QString cache;
    // No parameters: the invalid-code message, nothing started.
    QVERIFY(!RunCadAssistantRoad(launcher, "/a", product, "de/de", {}, false, false, cache, calls));
    QCOMPARE(messages, QStringList{"Invalid ID Code: Unable to start Kavlo PARTdataManager. Invalid order code."});
    QVERIFY(launcher.calls.isEmpty());
    // Drill template cancelled: nothing asked, nothing started.
    dialogOk = false;
    QVERIFY(!RunCadAssistantRoad(launcher, "/a", product, "de/de", {}, false, true, cache, calls));
    // The one query is that of the first step. The dialog comes before the query, so cancelling it
    // costs no request to the catalogue.
    QCOMPARE(queries, 1);
    // With parameters and the drill template: started; the cache is used the next time.
    dialogOk = true;
    answer = QStringLiteral("P=1");
    QVERIFY(RunCadAssistantRoad(launcher, "/a", product, "de/de", {}, false, true, cache, calls));
    // The cache takes the bare parameters, without the Drilltemp=1 that was added for this start,
    // so a later start can do without the template. The first step's empty answer was not kept, or
    // this call would not have asked again.
    QCOMPARE(cache, QStringLiteral("P=1"));
    QVERIFY(launcher.calls.contains(QStringLiteral("env:QUERY_STRING=script=$CADENAS_DATA/23d-libs/kavlo/webkavlo.vbb"
                                                   "&ATYP=ASSISTANT&APP=PartAssembly&COMPANY=kavlo_kxb&firm=kavlo_kxb"
                                                   "&P=1&Drilltemp=1")));
    QVERIFY(RunCadAssistantRoad(launcher, "/a", product, "de/de", {}, false, false, cache, calls));
    // Still two, from the first step and the drill template step: this start was served from the
    // cache.
    QCOMPARE(queries, 2);
    // A product with a stroke asks again each time.
    product.Kind = QStringLiteral("X");
    QVERIFY(RunCadAssistantRoad(launcher, "/a", product, "de/de", {}, false, false, cache, calls));
    // The cache still holds P=1 here, so the rise to three shows that kind X passes over a filled
    // cache.
    QCOMPARE(queries, 3);
    // Values the raw query string cannot carry are refused, nothing starts.
    const int started = int(launcher.calls.size());
    TCadProduct standard;
    standard.Kind = QStringLiteral("S");
    standard.PartNo = QStringLiteral("1234");
    // In the raw string an ampersand would begin a new parameter, and a null character would end
    // the environment entry early. The cases put a bad character into part number, type code and
    // customer key in turn. The null is appended as a QChar because a string literal would end at
    // it.
    for (const auto& [partNo, type, customer] :
         QList<std::tuple<QString, QString, QString>>{{"12&34", "A", {}},
                                                      {"1234", QStringLiteral("A\nB"), {}},
                                                      {"1234", QString("A") + QChar(0), {}},
                                                      {"1234", "A", CadCustomerParameter("K&1")}}) {
        messages.clear();
        standard.PartNo = partNo;
        standard.TypeCode = type;
        QVERIFY(!RunCadAssistantRoad(launcher, "/a", standard, "de/de", customer, false, false, cache, calls));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.at(0).startsWith(QStringLiteral("Error: \"")), qPrintable(messages.at(0)));
    }
    // A configured product takes the catalogue's parameters as they are, its customer key not.
    messages.clear();
    QVERIFY(!RunCadAssistantRoad(launcher, "/a", product, "de/de", CadCustomerParameter("K&1"), false, false, cache,
                                 calls));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(int(launcher.calls.size()), started);
    // The assistant does not start.
    launcher.answer = false;
    messages.clear();
    QVERIFY(!RunCadAssistantRoad(launcher, "/a", product, "de/de", {}, false, false, cache, calls));
    QCOMPARE(messages, QStringList{"Error: Couldn't start CAD"});
}

// A setup text is split at its colons into kind, part number and an optional third part, which is
// the stroke for kind X and a switch word otherwise. The expected list is the complete log, so an
// additional call fails a row just as a missing one does.
void TestCadHandOver::apiRoad_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("expected");
    const QString init = QStringLiteral("InitCadApi [] /inst");
    const QString noCad = QStringLiteral("error: There is no CAD available for \r\nPart number: %1\r\n\r\n"
                                         "Please use PartUpdate from inside your Cadenas PartDataManager for latest "
                                         "CAD data");
    // For kind X neither GetPart nor the code check appears: the stroke goes to the API as a
    // number and the item text stays empty.
    QTest::newRow("stroke 125.5, no items") << "X:1234:125.5"
                                            << QStringList{init, "CreateCadApi", "IsCadAvailable 1234 125.5 []",
                                                           "OpenCad 1234 125.5 [] DE &customer_number_cns=K 0"};
    // The part is fetched first because it says whether a drill template is offered. The dialog
    // follows only if it is, and the codes are checked after it.
    QTest::newRow("configured with drill template")
        << "F:8047614:drill" << QStringList{init, "CreateCadApi", "GetPart 8047614", "drill dialog", "check codes",
                                            "IsCadAvailable 8047614 0 [<items/>]",
                                            "OpenCadWithDrillTemplate 8047614 0 [<items/>] DE &customer_number_cns=K 0"};
    // Rejected codes end the road before the API is asked whether CAD data exist, and the error
    // names both ID codes.
    QTest::newRow("rejected codes") << "F:8047614:reject"
                                    << QStringList{init, "CreateCadApi", "GetPart 8047614", "check codes",
                                                   "error: Invalid Code:\r\nDFPD-10-RP-90-RS60-F03\r\nZŁ 2"};
    QTest::newRow("no CAD") << "S:1234:nocad"
                            << QStringList{init, "CreateCadApi", "IsCadAvailable 1234 0 []", noCad.arg("1234")};
    QTest::newRow("fast-type row takes the row's part number")
        << "T:8047614" << QStringList{init, "CreateCadApi", "GetPart 8047614", "check codes",
                                      "IsCadAvailable 8047614 0 [<items/>]",
                                      "OpenCad 8047614 0 [<items/>] DE &customer_number_cns=K 0"};
    // The API takes a 32-bit number, which this text cannot give. IsCadAvailable is therefore not
    // called, and the user sees the same message as for a part without CAD data.
    QTest::newRow("part number that is no number") << "S:ABC-1"
                                                   << QStringList{init, "CreateCadApi", noCad.arg("ABC-1")};
    // When loading fails, the road shows no error and raises nothing; the log ends with the
    // attempt.
    QTest::newRow("not installed") << "S:1234:absent" << QStringList{init};
    // A loader that succeeds but gives no object is treated differently from a missing
    // installation: it raises.
    QTest::newRow("no object") << "S:1234:noobject" << QStringList{init, "CreateCadApi", "raised: Error instantiating PartDataManager API"};
}

void TestCadHandOver::apiRoad() {
    QFETCH(QString, setup);
    QFETCH(QStringList, expected);
    const QStringList parts = setup.split(u':');
    QStringList log;
    FakeLoader loader(log);
    loader.found = !parts.contains("absent");
    loader.givesObject = !parts.contains("noobject");
    loader.drillOffered = parts.contains("drill");
    loader.available = !parts.contains("nocad");
    TCadProduct product = Configurable();
    product.Kind = parts[0];
    product.PartNo = parts[1];
    // Rows of other kinds may have only two parts, as S:ABC-1 does, so the third is read as a
    // stroke only here.
    if (product.Kind == "X")
        product.EditX = parts[2];
    TCadApiRoadCalls calls;
    calls.AskDrillTemplate = [&](bool& drill) {
        log << "drill dialog";
        drill = true;
        return true;
    };
    // A false result means that the codes were rejected. Otherwise the text set through the
    // reference is what the later log entries show in brackets.
    calls.CheckCodes = [&](QString& items) {
        log << "check codes";
        if (parts.contains("reject"))
            return false;
        items = QStringLiteral("<items/>");
        return true;
    };
    calls.ShowError = [&](const QString& text) { log << "error: " + text; };
    // Starts out null, so the road has to ask the loader for an object. It is declared after the
    // log and so destroyed before it, as the fake API inside refers to that list.
    std::unique_ptr<IPartDataMgrApi> api;
    try {
        RunCadApiRoad(loader, api, QStringLiteral("/inst"), product, QStringLiteral("de/de"),
                      CadCustomerParameter(QStringLiteral("K")), calls);
    } catch (const EProgramError& e) {
        // Logging the exception lets rows that raise and rows that don't share the one comparison
        // below.
        log << "raised: " + e.Message();
    }
    QCOMPARE(log, expected);
}

void TestCadHandOver::basketJob() {
    TProductNodeData standard, configurable, group, stroke;
    standard.PartNo = "1001";
    standard.TypeCode = "ÄBC-1";
    configurable.PartNo = "1002";
    configurable.Kind = "F";
    group.PartNo = "G";
    group.IsGroupRow = true;
    stroke.PartNo = "1003";
    stroke.Kind = "X";
    stroke.TypeCode = "DSBC-32-    -A";
    const TCadJob job = BuildCadBasketJob({&standard, &configurable, &group, &stroke});
    // Four rows give two blocks: the group row and the configurable product of kind F are left
    // out, and neither 1002 nor G appears in the file text below.
    QCOMPARE(job.Blocks, 2);
    QVERIFY(CadJobLossWarning(job).isEmpty()); // "Ä" is in the code page
    QTemporaryDir temp;
    QString error;
    const QString path = WriteCadBasketJob(temp.path(), job.Bytes, &error);
    QVERIFY2(!path.isEmpty(), qPrintable(error));
    QVERIFY(QFileInfo(path).fileName().startsWith("tmp") && path.endsWith(".tmp"));
    QCOMPARE(CadBasketArguments(path), QStringList{"-job=" + path});
    // An independent reader: the file's lines in the Windows-1252 code page, each ended by CR LF.
    const ToolResult python = RunTool(
        "/usr/bin/python3",
        {"-c", "import sys; d=open(sys.argv[1],'rb').read(); assert d.endswith(b'\\r\\n'); "
               "print('|'.join(d.decode('cp1252').split('\\r\\n')[:-1]))",
         path});
    QVERIFY2(python.ok, python.err.constData());
    // The type code fills both FA and TB, and the gap of blanks in it is kept. XH and CA are
    // written even when empty, so a block keeps its nine lines.
    QCOMPARE(QString::fromUtf8(python.out).trimmed(),
             QStringLiteral("FILETYPE=Vorbix_Tool_ASCII_File|START:|PN:=1001|O1:=|O2:=|FA:=ÄBC-1|TB:=ÄBC-1|XH:=|CA:=|"
                            "END:|START:|PN:=1003|O1:=|O2:=|FA:=DSBC-32-    -A|TB:=DSBC-32-    -A|XH:=|CA:=|END:"));

    // The main window's rows are named by their part numbers when the code page lacks a
    // character of theirs ("Ω", "→").
    stroke.TypeCode = QStringLiteral("DSBC-Ω");
    TProductNodeData arrow = standard;
    arrow.PartNo = "1004";
    arrow.TypeCode = QStringLiteral("A→B");
    const TCadJob lossy = BuildCadBasketJob({&standard, &stroke, &arrow});
    // 1001 is not named although it is in the job, since its "Ä" can be written.
    QCOMPARE(lossy.LossyPartNos, (QStringList{"1003", "1004"}));
    QVERIFY(lossy.LossyLines.isEmpty());
    QCOMPARE(CadJobLossWarning(lossy),
             QStringLiteral("The products 1003, 1004 hold characters the CAD basket job "
                            "cannot keep; they were written as \"?\"."));
}

namespace {

// Type and second ID code follow from fixed patterns, so a value that lands on the wrong key line
// shows: part number 1001 gives the type T-1001, and the second code is Z2.
PartsListLine JobLine(const QString& partNo, const QString& id1, const QString& stroke, const QString& addInfo2) {
    PartsListLine l;
    l.Column(PartsListColumns::ColPartNo) = partNo;
    l.Column(PartsListColumns::ColType) = QStringLiteral("T-") + partNo;
    l.Column(PartsListColumns::ColID1) = id1;
    l.Column(PartsListColumns::ColID2) = QStringLiteral("Z2");
    l.Column(PartsListColumns::ColStroke) = stroke;
    l.Column(PartsListColumns::ColAddInfo2) = addInfo2;
    return l;
}

} // namespace

void TestCadHandOver::listJobGolden() {
    TProductNodeData standard;
    standard.PartNo = "1001";
    int queries = 0;
    TCadListJobCalls calls;
    // A null row tells the job that the catalogue does not hold the line, and such a line gives no
    // block. Only 1001 is known here.
    calls.FindRow = [&](const QString& text) { return text == u"1001" ? &standard : nullptr; };
    calls.QueryParameters = [&](const PartsListLine&) -> std::optional<QString> { ++queries; return {}; };
    const TCadJob job = BuildCadJob(CadJobBlocksOfList({JobLine("1001", "DSBC-32-100", "100", "C-77")}, calls, false));
    QCOMPARE(job.Bytes, QByteArray("FILETYPE=Vorbix_Tool_ASCII_File\r\nSTART:\r\nPN:=1001\r\nO1:=DSBC-32-100\r\n"
                                   "O2:=Z2\r\nFA:=T-1001\r\nTB:=T-1001\r\nXH:=100\r\nCA:=customer_number_cns=C-77\r\n"
                                   "END:\r\n"));
    QCOMPARE(queries, 0);
    // Only lines the catalogue does not hold: the FILETYPE line alone.
    QCOMPARE(BuildCadJob(CadJobBlocksOfList({JobLine("9", "", "", "")}, calls, false)).Bytes,
             QByteArray("FILETYPE=Vorbix_Tool_ASCII_File\r\n"));
    // A TAB or line break in a value starts no key line; "Ω" is not in the code page.
    QList<PartsListLine> lines;
    // Eleven lines are just enough to have one past the ten whose additional information 2 is
    // written in either case.
    for (int i = 1; i <= 11; ++i)
        lines << JobLine("1001", "A\r\nCA:=evil", "", QStringLiteral("K%1").arg(i));
    lines[2].Column(PartsListColumns::ColType) = QStringLiteral("Ω-1");
    const TCadJob mixed = BuildCadJob(CadJobBlocksOfList(lines, calls, false));
    QCOMPARE(mixed.Blocks, 11);
    // The changed line has index 2 and is reported as 3, since the numbers count from 1. Its type
    // goes to both FA and TB, yet the line is listed once.
    QCOMPARE(mixed.LossyLines, QList<int>{3});
    QVERIFY(CadJobLossWarning(mixed).contains(QStringLiteral("Lines 3 ")));
    const QList<QByteArray> fileLines = mixed.Bytes.split('\n');
    // One FILETYPE line, nine lines for each of the eleven blocks from START to END, and the empty
    // piece after the last line feed: 1 + 99 + 1 = 101.
    QCOMPARE(fileLines.size(), 1 + 11 * 9 + 1);
    // CR and LF are each replaced by a blank, hence the two blanks, and the would-be CA line stays
    // inside the value of O1.
    QCOMPARE(fileLines[3], QByteArray("O1:=A  CA:=evil\r"));
    // A block with index n begins at 1 + n * 9, and FA is the fifth of its lines: 1 + 2 * 9 + 4 =
    // 23 for the third block. The CA lines below use offset 7 in the same way.
    QCOMPARE(fileLines[1 + 2 * 9 + 4], QByteArray("FA:=?-1\r"));
    // Additional information 2 leaves the program from line 11 on only when it may.
    QCOMPARE(fileLines[1 + 9 * 9 + 7], QByteArray("CA:=customer_number_cns=K10\r"));
    QCOMPARE(fileLines[1 + 10 * 9 + 7], QByteArray("CA:=customer_number_cns=\r"));
    QCOMPARE(BuildCadJob(CadJobBlocksOfList(lines, calls, true)).Bytes.split('\n')[1 + 10 * 9 + 7],
             QByteArray("CA:=customer_number_cns=K11\r"));
}

// The column ca holds one of three outcomes: the expected CA line, an empty text when the line
// gives no block, or "raises" when the failure must reach the caller.
void TestCadHandOver::listJobConfigurable_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("parameters");
    QTest::addColumn<QByteArray>("configured");
    QTest::addColumn<QString>("ca");
    QTest::newRow("answer") << 200 << QByteArray("A=1&amp;#x26;B=2") << QByteArray("X") << "CA:=A=1&B=2";
    QTest::newRow("no flag") << 200 << QByteArray("A=1") << QByteArray() << "";
    QTest::newRow("no parameters") << 200 << QByteArray() << QByteArray("X") << "";
    // A failed service ends the job with its message: a job without the line would pass for whole.
    QTest::newRow("404") << 404 << QByteArray("A=1") << QByteArray("X") << "raises";
}

void TestCadHandOver::listJobConfigurable() {
    QFETCH(int, status);
    QFETCH(QByteArray, parameters);
    QFETCH(QByteArray, configured);
    QFETCH(QString, ca);
    TestHttpServer server;
    CannedResponse answer = CannedResponse::Ok(Answer(parameters, configured), "text/xml");
    answer.status = status;
    answer.reason = status == 200 ? "OK" : "Not Found";
    server.SetResponse(answer);
    TProductNodeData configurable;
    configurable.Kind = "F";
    HttpClient client;
    TCadListJobCalls calls;
    calls.FindRow = [&](const QString&) { return &configurable; };
    calls.QueryParameters = [&](const PartsListLine& line) {
        return QueryListLineCadParameters(client, server.Url(QStringLiteral("/base/")), QStringLiteral("Agent/1"), line);
    };
    // Declared outside the try block so that the checks below also run after an exception; the
    // list is then still empty.
    QList<TCadJobBlock> blocks;
    try {
        blocks = CadJobBlocksOfList({JobLine("80&4", "VTUG Ł", "7", "C")}, calls, true);
        // Reached only when nothing was raised, so a row that expects a failure ends here.
        QVERIFY(ca != u"raises");
    } catch (const EProgramError& e) {
        QCOMPARE(e.Message(),
                 QStringLiteral("The CAD parameters could not be fetched from the catalogue: 404 Not Found"));
        QCOMPARE(ca, QStringLiteral("raises"));
    }
    const RecordedRequest r = server.LastRequest();
    QCOMPARE(r.path, QByteArray("/base/cat/xkxb/xkxb.asp"));
    QCOMPARE(r.Header("User-Agent"), QByteArray("Agent/1"));
    // The ID codes and part number come from the parts list line; the catalogue row found for it
    // sets nothing but its kind. "Ł" is sent as an encoded question mark, as in queryRequest.
    QCOMPARE(r.query, QByteArray("xR=KXB3WebCadenasV2&xU=MIRKOLT&xP=MIRKOLT&IDCODE1=VTUG%20%3F&IDCODE2=Z2"
                                 "&PartNo=80%264&XMLOnly=X"));
    const QByteArray bytes = BuildCadJob(blocks).Bytes;
    if (ca.isEmpty() || ca == u"raises") {
        QVERIFY(blocks.isEmpty());
    } else {
        QCOMPARE(blocks.size(), 1);
        // The line's stroke 7 and its additional information C are not written: XH stays empty,
        // and CA holds the catalogue's parameters in place of the customer number.
        QVERIFY2(bytes.contains("\r\nXH:=\r\n" + ca.toLatin1() + "\r\nEND:\r\n"), bytes.constData());
    }
}

// Like deadServerRaises, but the failure has to pass through CadJobBlocksOfList with its type
// kept, instead of being taken for a line without parameters.
void TestCadHandOver::listJobDeadServerRaises() {
    quint16 port = 0;
    {
        TestHttpServer gone;
        port = gone.Port();
    }
    TProductNodeData configurable;
    configurable.Kind = "F";
    HttpClient client;
    TCadListJobCalls calls;
    calls.FindRow = [&](const QString&) { return &configurable; };
    calls.QueryParameters = [&](const PartsListLine& line) {
        return QueryListLineCadParameters(client, QStringLiteral("http://127.0.0.1:%1/").arg(port), "A", line);
    };
    try {
        CadJobBlocksOfList({JobLine("1", "V", "", "")}, calls, true);
        QFAIL("no failure");
    } catch (const EHttpTransportError& e) {
        QVERIFY2(e.Message().startsWith(
                     QStringLiteral("The CAD parameters could not be fetched from the catalogue: ")),
                 qPrintable(e.Message()));
    }
}

void TestCadHandOver::basketJobUnwritable() {
    QTemporaryDir temp;
    QVERIFY(WriteFile(temp.filePath("file"), "x"));
    QString error;
    // A plain file in place of the folder makes writing fail whatever rights the test runs with; a
    // write-protected folder would not stop root. Failure shows as an empty path, and the error
    // text names the location.
    QVERIFY(WriteCadBasketJob(temp.filePath("file"), "job", &error).isEmpty());
    QVERIFY2(error.contains(temp.filePath("file")), qPrintable(error));
}

// A job of a long list that lost characters on many lines names the first ten and counts the
// rest, so that the warning keeps its point; it listed every line number before it (a list of
// 300,000 such lines: 2 MB of numbers in a box that showed the first of them and no reason).
void TestCadHandOver::lossWarningOfALongList_data() {
    QTest::addColumn<int>("lossy");
    QTest::addColumn<bool>("listLines");
    QTest::addColumn<QString>("named");
    // Ten is the longest list written in full. From eleven on the rest is counted: 11 - 10 = 1,
    // 999 - 10 = 989, and for the products 500 - 10 = 490.
    QTest::newRow("ten lines") << 10 << true << "Lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10";
    QTest::newRow("eleven lines") << 11 << true << "Lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 1 more";
    QTest::newRow("999 lines") << 999 << true << "Lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 989 more";
    QTest::newRow("two products") << 2 << false << "The products P1, P2";
    QTest::newRow("500 products") << 500 << false
                                  << "The products P1, P2, P3, P4, P5, P6, P7, P8, P9, P10 and 490 more";
}

void TestCadHandOver::lossWarningOfALongList() {
    QFETCH(int, lossy);
    QFETCH(bool, listLines);
    QFETCH(QString, named);
    // Only one of the two loss lists is filled, and bytes and blocks stay untouched, so long lists
    // can be tested without building their jobs. Which list holds entries decides whether the
    // warning speaks of lines or of products.
    TCadJob job;
    for (int i = 1; i <= lossy; ++i) {
        if (listLines)
            job.LossyLines << i;
        else
            job.LossyPartNos << QStringLiteral("P%1").arg(i);
    }
    QCOMPARE(CadJobLossWarning(job),
             named + QStringLiteral(
                         " hold characters the CAD basket job cannot keep; they were written as \"?\"."));
}

// The HTTP client, the test server and the started processes need an application object and its
// event loop, which this macro creates without a GUI.
QTEST_GUILESS_MAIN(TestCadHandOver)
#include "tst_cad_hand_over.moc"
