// The steps of the list-wide actions: the configuration check's remark table against a real
// silent-check server on 127.0.0.1, which lines are asked without their price, the basket's
// titles and rounding, and the mass download's file names and files (archive and server).
#include "core/catalogue/catalogue.h"
#include "core/partslist/list_runs.h"
#include "support/fake_offline_configurator.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// QTest keeps each table cell in a QVariant, so CannedResponse must be a declared metatype before
// addColumn and QFETCH can use it. The macro specialises a Qt template and therefore has to stand
// outside any namespace of our own.
Q_DECLARE_METATYPE(zembrix::test::CannedResponse)

using namespace zembrix;
using namespace zembrix::test;
using namespace PartsListColumns;
using namespace std::chrono_literals;

namespace {

// Two seconds for both limits keeps a run short when the local server gives no usable reply, as in
// the row that closes the connection after the request.
constexpr HttpTimeouts QuickTimeouts{2000ms, 2000ms};

// The caption holds the quantity, which the basket test reads back as 3. The remark starts out
// filled so that a test can tell a remark that was rewritten or cleared from one that was left
// alone.
PartsListLine Line(const QString& partNo, const QString& id1 = {}, const QString& id2 = {}) {
    PartsListLine line;
    line.caption = QStringLiteral("3");
    line.Column(ColPartNo) = partNo;
    line.Column(ColID1) = id1;
    line.Column(ColID2) = id2;
    line.Column(ColRemarks) = QStringLiteral("old remark");
    return line;
}

// A null argument leaves its element out of the answer altogether, which is how the table
// expresses a missing value by passing {}. The test is isNull and not isEmpty, so an empty but
// non-null text would still write an empty element.
QByteArray Answer(const QByteArray& matNo, const QByteArray& code1, const QByteArray& code2) {
    QByteArray xml = "<?xml version=\"1.0\"?><Items><Item_Kavlo>";
    if (!matNo.isNull())
        xml += "<MatNo>" + matNo + "</MatNo>";
    xml += "<SAP_Configuration>";
    if (!code1.isNull())
        xml += "<OrderCode_01>" + code1 + "</OrderCode_01>";
    if (!code2.isNull())
        xml += "<OrderCode_02>" + code2 + "</OrderCode_02>";
    return xml + "</SAP_Configuration></Item_Kavlo></Items>";
}

} // namespace

// No state is shared between the tests: each builds its own server, client, folder or line. QTest
// pairs a function with the one of the same name plus _data and runs it once per row, so a new
// case is normally just a new row.
class TestListRuns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each answer of the silent check, as the line then reads; a missing value changes nothing.
    void configurationCheck_data() {
        QTest::addColumn<CannedResponse>("answer");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QStringList>("line"); // PartNo, ID1, ID2 afterwards
        // These are the line's own values, expected wherever the answer brings nothing new or the
        // check fails.
        const QStringList same{"1001", "DSBC-A", "K1"};
        // The blank after OK belongs to the remark, because the comparison is exact.
        QTest::newRow("accepted") << CannedResponse::Ok(Answer("1001", "DSBC-A", "K1"), "text/xml")
                                  << "Config. OK " << same;
        QTest::newRow("new part number")
            << CannedResponse::Ok(Answer("2002", "DSBC-A", "K1"), "text/xml")
            << "Config. OK - new Part no./Type 2002 / DSBC-A" << QStringList{"2002", "DSBC-A", "K1"};
        QTest::newRow("new code") << CannedResponse::Ok(Answer("1001", "DSBC-B", "K2"), "text/xml")
                                  << "Config. OK - new Code: DSBC-B" << QStringList{"1001", "DSBC-B", "K2"};
        // The remark has room for one change and names the code, yet the new part number is still
        // taken over: the line reads 2002 afterwards.
        QTest::newRow("both new: code wins")
            << CannedResponse::Ok(Answer("2002", "DSBC-B", "K2"), "text/xml") << "Config. OK - new Code: DSBC-B"
            << QStringList{"2002", "DSBC-B", "K2"};
        QTest::newRow("no MatNo, no codes") << CannedResponse::Ok(Answer({}, {}, {}), "text/xml") << "Config. OK "
                                            << same;
        // A new first code replaces the pair. K1 is emptied although the answer has no second
        // code, so it does not stay beside DSBC-C; in the row above, where both codes are missing,
        // it is kept.
        QTest::newRow("new code without code 2")
            << CannedResponse::Ok(Answer({}, "DSBC-C", {}), "text/xml") << "Config. OK - new Code: DSBC-C"
            << QStringList{"1001", "DSBC-C", ""};
        QTest::newRow("409") << CannedResponse::Status(409, "Conflict") << "Config. NOT OK" << same;
        QTest::newRow("417") << CannedResponse::Status(417, "Expectation Failed") << "Config. NOT OK" << same;
        QTest::newRow("500") << CannedResponse::Status(500, "Internal Server Error") << "Server Error" << same;
        // Status 200 alone does not count as acceptance. A body that cannot be read as the
        // expected XML gives the same remark as a failed request and leaves the line's values
        // alone.
        QTest::newRow("200 not XML") << CannedResponse::Ok("<html>busy", "text/html") << "Server Error" << same;
        QTest::newRow("no answer") << CannedResponse::CloseAfterRequest() << "Server Error" << same;
    }
    void configurationCheck() {
        QFETCH(CannedResponse, answer);
        QFETCH(QString, remark);
        QFETCH(QStringList, line);
        TestHttpServer server;
        server.SetResponse(answer);
        HttpClient client(QuickTimeouts);
        // The blanks around the first code are deliberate input: the request must carry the code
        // without them, while the line itself may keep them, hence the trimmed comparison of
        // ColID1 below.
        PartsListLine l = Line("1001", " DSBC-A ", "K1");
        // The returned true means that the line was asked, not that it was accepted; the 409 and
        // 500 rows expect it too. The outcome is read from the remark.
        QVERIFY(CheckLineConfiguration(l, "F", OnlineLineConfigCheck(client, server.Url("/cpp/npc-csl/NpcCslSilent.do"))));
        QCOMPARE(l.Column(ColRemarks), remark);
        QCOMPARE(l.Column(ColPartNo), line[0]);
        QCOMPARE(l.Column(ColID1).trimmed(), line[1]);
        QCOMPARE(l.Column(ColID2), line[2]);
        // The part number went as head material number, the codes trimmed.
        const QByteArray body = QByteArray::fromPercentEncoding(server.LastRequest().body.replace('+', ' '));
        QVERIFY2(body.contains("<HEADMATNO>1001</HEADMATNO>") && body.contains("<ORDERCODE_01>DSBC-A</ORDERCODE_01>"),
                 body.constData());
    }

    // The offline road: the call XML of the line (built on the previous one), the server's
    // statuses as remarks.
    void offlineConfigurationCheck() {
        FakeOfflineConfigurator server;
        QString callXml;
        // The check keeps working on this server and this callXml after it is made: later changes
        // to server.answer take effect, and callXml holds the sent XML afterwards. Both must
        // therefore outlive it.
        const TLineConfigCheck check = OfflineLineConfigCheck(server, callXml, "de/en");
        server.answer = OfflineAnswer(0, Items("1001", "NEW-A", "K9"));
        PartsListLine l = Line("1001", " DSBC-A ", "K1");
        QVERIFY(CheckLineConfiguration(l, "F", check));
        QCOMPARE(l.Column(ColRemarks), QStringLiteral("Config. OK - new Code: NEW-A"));
        // The fake records the procedure name first and its XML second. Reading with value() makes
        // a call that did not happen fail the comparison instead of running past the end of the
        // list.
        QCOMPARE(server.calls.value(0), QStringLiteral("ConfigureSilent"));
        QVERIFY2(server.calls.value(1).contains("1001") && server.calls.value(1).contains(">DSBC-A<"),
                 qPrintable(server.calls.value(1)));
        QCOMPARE(callXml, server.calls.value(1));
        // Status 3 is a refusal and status 2, further down, a failure. They lead to the same
        // remarks as a 409 and a 500 from the online server.
        server.answer = OfflineAnswer(3, QString());
        QVERIFY(CheckLineConfiguration(l, "F", check));
        QCOMPARE(l.Column(ColRemarks), QStringLiteral("Config. NOT OK"));
        server.answer = OfflineAnswer(2, QString());
        QVERIFY(CheckLineConfiguration(l, "F", check));
        QCOMPARE(l.Column(ColRemarks), QStringLiteral("Server Error"));
        // The code taken from the first answer survives the two unsuccessful checks, which touch
        // the remark and not the codes.
        QCOMPARE(l.Column(ColID1), QStringLiteral("NEW-A"));
    }

    // A line of another kind is not asked and keeps an empty remark.
    void otherKindsNotChecked() {
        int asked = 0;
        PartsListLine l = Line("1001", "X");
        // The lambda accepts whatever arguments the check is given and counts its calls, so a
        // wrongly asked line would show up in the counter as well as in the returned value.
        QVERIFY(!CheckLineConfiguration(l, "W", [&](auto&&...) { return ++asked, true; }));
        QCOMPARE(asked, 0);
        QVERIFY(l.Column(ColRemarks).isEmpty());
    }

    // SkipPrice by line and shown fields: lines 11/12 without the customer box, 26/27 with it,
    // never with the country field.
    void skipPrice_data() {
        QTest::addColumn<bool>("country");
        QTest::addColumn<bool>("custNo");
        QTest::addColumn<int>("firstSkipped"); // 0-based, -1 none
        QTest::newRow("neither") << false << false << 11;
        QTest::newRow("customer box") << false << true << 26;
        QTest::newRow("country") << true << false << -1;
        QTest::newRow("country and customer box") << true << true << -1;
    }
    void skipPrice() {
        QFETCH(bool, country);
        QFETCH(bool, custNo);
        QFETCH(int, firstSkipped);
        // Forty lines reach past both limits. With firstSkipped 26, line index 25 is still priced
        // and 26 is the first to be skipped; with -1 the right side is false for every index.
        for (int i = 0; i < 40; ++i)
            QCOMPARE(DeliveryDateSkipPrice(i, country, custNo), firstSkipped >= 0 && i >= firstSkipped);
        QCOMPARE(DeliveryDateColumnWidth(10, custNo), custNo ? 150 : 90);
    }

    void basketTitlesAndRounding() {
        TShopChoice cpq;
        cpq.UseCPQ = true;
        // The CPQ title is composed from the count, the shop name and the user name in capitals;
        // the last two arguments do not appear in it. The OSP title below uses just those two.
        QCOMPARE(ListBasketTitle(cpq, 3, "CPQ", "jdoe", "Basket", "Pumps"),
                 QStringLiteral("Transfer 3 positions to CPQ basket of JDOE"));
        TShopChoice osp;
        osp.UseOSP = true;
        QCOMPARE(ListBasketTitle(osp, 3, "CPQ", "jdoe", "Basket", "Pumps"), QStringLiteral("Basket: Pumps"));
        PartsListLine l = Line("1001");
        // The packing unit matters only when rounding is requested: a quantity of 3 with a unit of
        // 10 stays 3 without the flag and becomes 10 with it.
        l.Column(ColPU) = QStringLiteral("10");
        QCOMPARE(ListBasketLines({l}, false).first().Quantity, QStringLiteral("3"));
        QCOMPARE(ListBasketLines({l}, true).first().Quantity, QStringLiteral("10"));
    }

    // The datasheet's name, sanitised; every name stays inside the folder.
    void massDownloadNames() {
        PartsListLine l = Line("123", "ABC");
        l.Column(ColCustPartNo) = QStringLiteral("K-1");
        // The customer's part number leads, then part number, first code and the language in
        // capitals, so en-gb_gb contributes EN. When the customer number is empty, as below, no
        // leading blank is left behind.
        QCOMPARE(MassDatasheetName(l, "en-gb_gb"), QStringLiteral("K-1 123 ABC EN.pdf"));
        l.Column(ColCustPartNo).clear();
        QCOMPARE(MassDatasheetName(l, "de_de"), QStringLiteral("123 ABC DE.pdf"));
        TMassDownloadInputs in;
        in.Links.Language.WebBase = QStringLiteral("http://w/");
        // Both lookups ignore the part number they get. P1 and S1 can thus show up only in
        // addresses and archive members, while the file names come from the line.
        in.PictureId = [](const QString&) { return QStringLiteral("P1"); };
        in.SymbolId = [](const QString&) { return QStringLiteral("S1"); };
        // The part number tries to climb out of the folder. Dropping the slash turns ../x into
        // ..x, which is an ordinary file name without a path step.
        const QList<TMassDownloadItem> items = MassDownloadItems(Line("../x", "a/b"), MassDownloadKindsOfTag(7), in);
        QStringList names;
        for (const TMassDownloadItem& item : items)
            names << item.FileName;
        QCOMPARE(names, (QStringList{"..x.jpg", "..x_S.jpg", "..x_SYM.jpg"}));
        QCOMPARE(items[1].Url, QStringLiteral("http://w/media/catalog/P1_168x126-j.jpg"));
        // With the picture archive open, the same kinds name an archive member. Kinds are bits and
        // can be joined, so two of them give two items.
        in.PictureArchiveOpen = true;
        const QList<TMassDownloadItem> local = MassDownloadItems(Line("9"), MassLineDrawing | MassSymbol, in);
        QCOMPARE(local.size(), 2);
        QCOMPARE(local[0].Member, QStringLiteral("pic/P1_378x283-j.jpg"));
        QCOMPARE(local[0].FileName, QStringLiteral("9_D.jpg"));
        QCOMPARE(local[1].Member, QStringLiteral("sym/S1_378x283-j.jpg"));
        // Tags on either side of the valid ones give an empty set of kinds, and so nothing to
        // download.
        for (int tag : {0, 8})
            QCOMPARE(MassDownloadKindsOfTag(tag), 0);
    }

    // Tag 3 on two lines with reliability datasheets: four PDFs from the server.
    void datasheetsAndReliabilityDatasheets() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("%PDF", "application/pdf"));
        HttpClient client(QuickTimeouts);
        TCatalogue catalogue;
        // The first entry is the column's heading; a reliability datasheet is offered for the part
        // numbers after it. Both test lines are listed, so each yields two items.
        catalogue.RelDatasheetPartNos = TCatalogueColumn(QStringList{"RelDataSheet", "123", "456"});
        TMassDownloadInputs in;
        in.Links.Language.WebBase = server.Url("/");
        in.Links.Language.LangPath = QStringLiteral("gb/en");
        in.Links.Language.SiteLocale = QStringLiteral("en_gb");
        // The links hold a plain pointer, so the catalogue must live as long as the inputs are
        // used.
        in.Links.Catalogue = &catalogue;
        QTemporaryDir dir;
        LocalArchives archives;
        for (const PartsListLine& line : {Line("123", "A"), Line("456", "B")})
            for (const TMassDownloadItem& item : MassDownloadItems(line, MassDownloadKindsOfTag(3), in))
                QVERIFY(SaveMassDownloadItem(item, dir.path() + u'/', archives, client, "agent").isEmpty());
        // QDir lists by name, not in the order of download, which is why the R_ files come last
        // here although they were fetched alternately with the others.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 (QStringList{"123 A EN.pdf", "456 B EN.pdf", "R_123 A EN.pdf", "R_456 B EN.pdf"}));
        // Request 1 is the second one. It belongs to the first line, which shows that a line's
        // datasheet and reliability datasheet are fetched before the next line begins.
        QVERIFY(server.Requests().at(1).path.contains("/gb/en/x/pdf-reliability-datasheet/123"));
    }

    // Tag 3 of two lines from a server: two datasheets, two reliability datasheets where the
    // link exists; a 404 is named and leaves no file; an archive member is copied under its name.
    void massDownloadFiles() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("%PDF-1.4 data", "application/pdf"));
        HttpClient client(QuickTimeouts);
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        // The fields are source, archive member, address and file name. An online item leaves the
        // member empty, and an archive item leaves the address empty.
        TMassDownloadItem ok{TMassDownloadItem::Source::Online, {}, server.Url("/a.pdf"), "K-1 123 ABC EN.pdf"};
        LocalArchives archives;
        QVERIFY(SaveMassDownloadItem(ok, folder, archives, client, "agent").isEmpty());
        QCOMPARE(ReadFile(folder + ok.FileName), QByteArray("%PDF-1.4 data"));
        server.SetResponse(CannedResponse::Status(404, "Not Found"));
        TMassDownloadItem missing{TMassDownloadItem::Source::Online, {}, server.Url("/b.pdf"), "b.pdf"};
        const QString problem = SaveMassDownloadItem(missing, folder, archives, client, "agent");
        QVERIFY2(problem.contains("404") || problem.contains(server.Url("/b.pdf")), qPrintable(problem));
        // A failed download must not leave an empty or partial file that a user could take for the
        // datasheet.
        QVERIFY(!QFile::exists(folder + "b.pdf"));

        const QString archivePath = dir.path() + "/pic.zip";
        QVERIFY(MakeZip(archivePath, {}, {{"pic/P1_378x283-j.jpg", "JPEGBYTES"}}));
        // The archive has to be open before an item with this source can be saved. The server
        // still answers 404 at this point, so the bytes compared below can only come from the zip.
        QVERIFY(archives.Pic.Open(archivePath, {}));
        TMassDownloadItem local{TMassDownloadItem::Source::PictureArchive, "pic/P1_378x283-j.jpg", {}, "9_D.jpg"};
        QVERIFY(SaveMassDownloadItem(local, folder, archives, client, "agent").isEmpty());
        QCOMPARE(ReadFile(folder + "9_D.jpg"), QByteArray("JPEGBYTES"));
        local.Member = "pic/none.jpg";
        QVERIFY(!SaveMassDownloadItem(local, folder, archives, client, "agent").isEmpty());
    }
};

// This main creates a QCoreApplication but needs no display. The .moc include after it is required
// because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestListRuns)
#include "tst_list_runs.moc"
