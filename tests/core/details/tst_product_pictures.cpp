/*
 * Checks where a product's picture comes from and what fetching it returns. ChoosePictureSource
 * turns the inputs about row, files, customer key and archive into a choice of origin, path and
 * address; FetchPicture then reads that choice from a file, the archive or the web. The large
 * table tests the choice without touching disk or network, and the later tests carry choices
 * through to the bytes. A picture that cannot be had comes back empty, and the last test also
 * expects a problem text with it.
 */
#include "core/details/product_pictures.h"
#include "core/services/exchange_guard.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// Ends in a slash, because the expected addresses are joined straight onto it.
const QString kWeb = QStringLiteral("https://www.example.com/de/");

// Indexed by the value of the origin, so the names must stay in the order of that enumeration.
const char* kOriginNames[] = {"Unchanged", "NoConnection", "Clear", "File", "Archive", "Web"};

} // namespace

class TestProductPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Additional file, customer key, archive, web; the address set whatever the source.
    void choosesTheSource_data() {
        QTest::addColumn<int>("picture");
        QTest::addColumn<QString>("kind");      // "-" for no row
        QTest::addColumn<QString>("id");        // picture and symbol id
        QTest::addColumn<bool>("archive");      // the picture archive is open
        QTest::addColumn<int>("keyIndex");      // the chosen customer key
        QTest::addColumn<QStringList>("files"); // the files that exist
        QTest::addColumn<bool>("writing");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address"); // "<none>": the addresses stay
        const int photo = int(ProductPicture::Photo), hiRes = int(ProductPicture::PhotoHiRes);
        const int symbol = int(ProductPicture::Symbol), symbolHiRes = int(ProductPicture::SymbolHiRes);
        const QString photoUrl = kWeb + "media/catalog/P1_168x126-j.jpg";
        // Without a row the photo shows the "no connection" state, and no address is set.
        QTest::newRow("no product") << photo << "-"
                                    << "P1" << true << 0 << QStringList{} << false << "NoConnection"
                                    << ""
                                    << "<none>";
        // The archive holds the photo as 378x283, while the web address names the 168x126 size.
        // Path and address therefore differ unless the web is the source.
        QTest::newRow("photo from the archive") << photo << ""
                                                << "P1" << true << 0 << QStringList{} << false << "Archive"
                                                << "pic/P1_378x283-j.jpg" << photoUrl;
        QTest::newRow("photo from the web")
            << photo << ""
            << "P1" << false << 0 << QStringList{} << false << "Web" << photoUrl << photoUrl;
        // The archive member is named by the part after the slash alone. The web address keeps the
        // whole id, with the slash encoded as %2F.
        QTest::newRow("photo id with a folder")
            << photo << ""
            << "x/P1" << true << 0 << QStringList{} << false << "Archive"
            << "pic/P1_378x283-j.jpg" << kWeb + "media/catalog/x%2FP1_168x126-j.jpg";
        // The picture is cleared, yet the address is still built around the empty id. The large
        // photo without an id gets an empty address instead.
        QTest::newRow("no photo id") << photo << ""
                                     << "" << true << 0 << QStringList{} << false << "Clear"
                                     << "" << kWeb + "media/catalog/_168x126-j.jpg";
        // The file is looked up by part number, 4711, in the additional folder. The .jpg is
        // preferred even though the .png stands first in the list.
        QTest::newRow("additional: the .jpg wins")
            << photo << "A"
            << "P1" << true << 0 << QStringList{"/data/AP/4711.png", "/data/AP/4711.jpg"} << false << "File"
            << "/data/AP/4711.jpg" << photoUrl;
        QTest::newRow("additional: a .png alone")
            << photo << "A"
            << "P1" << true << 0 << QStringList{"/data/AP/4711.png"} << false << "File"
            << "/data/AP/4711.png" << photoUrl;
        // An additional product has no second source: the archive is open and the id is set, but
        // the picture is still cleared.
        QTest::newRow("additional without a file") << photo << "A"
                                                   << "P1" << true << 0 << QStringList{} << false << "Clear"
                                                   << "" << photoUrl;
        // With a customer key chosen, its file comes before the open archive.
        QTest::newRow("customer picture")
            << photo << "F"
            << "P1" << true << 2 << QStringList{"/keys/pic.png"} << false << "File"
            << "/keys/pic.png" << photoUrl;
        // Unlike an additional product, a customer row goes on to the archive when its file is
        // missing.
        QTest::newRow("customer picture missing: the archive")
            << photo << "F"
            << "P1" << true << 2 << QStringList{} << false << "Archive"
            << "pic/P1_378x283-j.jpg" << photoUrl;
        // Index 0 stands for no chosen key, so the file is passed over although it exists. The
        // closed archive then leaves the web.
        QTest::newRow("first key item: no customer picture")
            << photo << "F"
            << "P1" << false << 0 << QStringList{"/keys/pic.png"} << false << "Web" << photoUrl << photoUrl;
        // The same key and file as for kind "F", but kind "X" does not use them.
        QTest::newRow("customer picture only for configurable rows")
            << photo << "X"
            << "P1" << false << 2 << QStringList{"/keys/pic.png"} << false << "Web" << photoUrl << photoUrl;
        // The source is the same as for showing the photo; the address is left unset.
        QTest::newRow("written to a file: addresses stay")
            << photo << ""
            << "P1" << true << 0 << QStringList{} << true << "Archive"
            << "pic/P1_378x283-j.jpg"
            << "<none>";
        // The archive has one photo size for both uses, so the large photo takes the same member
        // as the small one. The web has its own size, 540x625.
        QTest::newRow("large photo: archive member, web address")
            << hiRes << ""
            << "P1" << true << 0 << QStringList{} << false << "Archive"
            << "pic/P1_378x283-j.jpg" << kWeb + "media/catalog/P1_540x625-j.jpg";
        QTest::newRow("large photo from the web")
            << hiRes << ""
            << "P1" << false << 0 << QStringList{} << false << "Web"
            << kWeb + "media/catalog/P1_540x625-j.jpg" << kWeb + "media/catalog/P1_540x625-j.jpg";
        QTest::newRow("large photo without id") << hiRes << ""
                                                << "" << true << 0 << QStringList{} << false << "Clear"
                                                << ""
                                                << "";
        // The large photo is the same file as the small one, and the web address is emptied even
        // though the row has a picture id.
        QTest::newRow("large photo of an additional product")
            << hiRes << "A"
            << "P1" << true << 0 << QStringList{"/data/AP/4711.jpg"} << false << "File"
            << "/data/AP/4711.jpg"
            << "";
        // The address belongs to the 378x283 symbol, not to the 90x67 one that is shown.
        QTest::newRow("symbol from the archive")
            << symbol << ""
            << "S1" << true << 0 << QStringList{} << false << "Archive"
            << "sy1/S1_90x67-j.jpg" << kWeb + "media/catalog/S1_378x283-j.jpg";
        // The small symbol is the one case where a web picture's path and address differ, as the
        // address again names the large size.
        QTest::newRow("symbol from the web")
            << symbol << ""
            << "S1" << false << 0 << QStringList{} << false << "Web" << kWeb + "media/catalog/S1_90x67-j.jpg"
            << kWeb + "media/catalog/S1_378x283-j.jpg";
        // A missing row leaves the symbol as it is, while the photo in the same case switches to
        // "NoConnection".
        QTest::newRow("symbol without a row") << symbol << "-"
                                              << "S1" << true << 0 << QStringList{} << false << "Unchanged"
                                              << ""
                                              << "<none>";
        QTest::newRow("additional symbol: _SYM.jpg wins")
            << symbol << "A"
            << "S1" << true << 0 << QStringList{"/data/AP/4711_SYM.png", "/data/AP/4711_SYM.jpg"} << false
            << "File"
            << "/data/AP/4711_SYM.jpg" << kWeb + "media/catalog/S1_378x283-j.jpg";
        // The first key after index 0 is enough for a customer symbol.
        QTest::newRow("customer symbol")
            << symbol << "F"
            << "S1" << true << 1 << QStringList{"/keys/sym.png"} << false << "File"
            << "/keys/sym.png" << kWeb + "media/catalog/S1_378x283-j.jpg";
        // The large symbol is read from sym/ and the small one from sy1/.
        QTest::newRow("large symbol") << symbolHiRes << ""
                                      << "S1" << true << 0 << QStringList{} << false << "Archive"
                                      << "sym/S1_378x283-j.jpg" << kWeb + "media/catalog/S1_378x283-j.jpg";
        QTest::newRow("large symbol without id") << symbolHiRes << ""
                                                 << "" << true << 0 << QStringList{} << false << "Clear"
                                                 << ""
                                                 << "";
    }
    void choosesTheSource() {
        QFETCH(int, picture);
        QFETCH(QString, kind);
        QFETCH(QString, id);
        QFETCH(bool, archive);
        QFETCH(int, keyIndex);
        QFETCH(QStringList, files);
        QFETCH(bool, writing);
        QFETCH(QString, origin);
        QFETCH(QString, path);
        QFETCH(QString, address);
        PictureInputs in;
        // The dash marks a missing row in the table.
        in.HasRow = kind != u"-";
        in.Kind = kind;
        in.PartNo = QStringLiteral("4711");
        // The table's one id feeds both photo and symbol, so each row tests whichever its picture
        // asks for.
        in.PictureId = id;
        in.SymbolId = id;
        in.WebBase = kWeb;
        in.HasPicArchive = archive;
        in.AdditionalPicturesFolder = QStringLiteral("/data/AP/");
        in.CustomerKeyPanelVisible = true;
        in.CustomerKeyIndex = keyIndex;
        in.CustomerPictureFile = QStringLiteral("/keys/pic.png");
        in.CustomerSymbolFile = QStringLiteral("/keys/sym.png");
        in.WritingFile = writing;
        // The look at the disk is replaced by the table's list, so paths such as /data/AP/ need
        // not exist on the test machine.
        in.FileExists = [&](const QString& file) { return files.contains(file); };
        const PictureChoice choice = ChoosePictureSource(ProductPicture(picture), in);
        // Comparing names instead of numbers makes a failed row readable.
        QCOMPARE(QLatin1String(kOriginNames[int(choice.Origin)]), origin);
        QCOMPARE(choice.Path, path);
        QCOMPARE(choice.Address.value_or(QStringLiteral("<none>")), address);
    }

    // A customer key's row names its picture file in the picture id.
    void customerRowLargePhotoIsItsFile() {
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("keys/k.png")), EncodedPicture(20, 10, "PNG")));
        PictureInputs in;
        in.HasRow = true;
        in.Kind = QStringLiteral("F");
        // As a key file written for Windows names it.
        in.PictureId = QStringLiteral("%EXEDIR%\\keys\\k.png");
        // Takes the place of %EXEDIR% in the picture id. The fetch below finds the file only if
        // the backslashes are turned into slashes as well.
        in.ProgramFolder = dir.path() + QLatin1Char('/');
        // The archive is marked as present so that the test also shows the customer's file going
        // before it.
        in.HasPicArchive = true;
        in.CustomerKeyPanelVisible = true;
        const PictureChoice choice = ChoosePictureSource(ProductPicture::PhotoHiRes, in);
        QCOMPARE(choice.Origin, PictureOrigin::File);
        // The address is set and empty, not unset: a picture from the customer's own file has no
        // web address.
        QCOMPARE(choice.Address, std::optional<QString>(QString()));
        LocalArchive closed;
        HttpClient client;
        const PictureBytes bytes = FetchPicture(choice, {closed, client, {}, {}});
        // The bytes are handed over as they lie in the file; nothing is encoded anew.
        QCOMPARE(bytes.Bytes, EncodedPicture(20, 10, "PNG"));
        QCOMPARE(bytes.Format, QByteArray("PNG"));
        QCOMPARE(bytes.Decode().size(), QSize(20, 10));
        // A name there that leads to a pipe is refused at once, without waiting for a writer.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("keys/k.png"))));
        // Needs the mkfifo tool; an exit code other than 0 fails the test here, before the fetch.
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {dir.filePath(QStringLiteral("keys/k.png"))}),
                 0);
        // The choice made for the ordinary file is used again, so the kind of file has to be
        // checked when fetching and not just when choosing.
        const PictureBytes pipe = FetchPicture(choice, {closed, client, {}, {}});
        QVERIFY(pipe.IsEmpty());
        QVERIFY2(pipe.Problem.endsWith(QStringLiteral("k.png\": it is a pipe, not a file")),
                 qPrintable(pipe.Problem));
    }

    // The archive gives the member's bytes unchanged; a missing member gives nothing.
    void archiveMembers() {
        if (!HaveTool(QStringLiteral("zip")))
            QSKIP("zip is not installed");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("202502.PIC"));
        // The members are stored with backslashes, while a choice names them with forward slashes,
        // such as pic/P1_378x283-j.jpg. The lookup must match the two.
        QVERIFY(MakeZip(path, QLatin1String(LocalArchivePassword),
                        {{QStringLiteral("pic\\P1_378x283-j.jpg"), EncodedPicture(378, 283, "JPG")},
                         {QStringLiteral("sy1\\S1_90x67-j.jpg"), QByteArray("not a picture")}}));
        LocalArchive archive;
        QVERIFY(archive.Open(path, LocalArchivePassword));
        HttpClient client;
        PictureInputs in;
        in.HasRow = true;
        in.PictureId = QStringLiteral("P1");
        in.SymbolId = QStringLiteral("S1");
        in.HasPicArchive = true;
        const PictureBytes large =
            FetchPicture(ChoosePictureSource(ProductPicture::PhotoHiRes, in), {archive, client, {}, {}});
        QCOMPARE(large.Bytes, EncodedPicture(378, 283, "JPG"));
        QCOMPARE(large.Decode().size(), QSize(378, 283));
        // This member exists, but its bytes are not an image, so the result is as empty as for a
        // missing one.
        QVERIFY(FetchPicture(ChoosePictureSource(ProductPicture::Symbol, in), {archive, client, {}, {}})
                    .IsEmpty());
        // The zip has no member for P2. The archive is still the chosen source, and the fetch from
        // it yields nothing.
        in.PictureId = QStringLiteral("P2");
        QVERIFY(FetchPicture(ChoosePictureSource(ProductPicture::Photo, in), {archive, client, {}, {}})
                    .IsEmpty());
    }

    // Only a complete 200 answer that is a JPEG gives a picture; anything else gives none, so
    // the last product's photo is never left standing.
    void webPicture_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("picture");
        QTest::newRow("200 JPEG") << "jpeg" << true;
        QTest::newRow("404") << "404" << false;
        QTest::newRow("time-out") << "never" << false;
        QTest::newRow("PNG body") << "png" << false;
        QTest::newRow("HTML body") << "html" << false;
        QTest::newRow("refused while another call waits") << "nested" << false;
    }
    void webPicture() {
        QFETCH(QString, answer);
        QFETCH(bool, picture);
        TestHttpServer server;
        // "nested" gets a good JPEG answer, so its failure can come only from the refusal. The PNG
        // is announced as image/jpeg, which shows that the body counts and not the header.
        if (answer == u"jpeg" || answer == u"nested")
            server.SetResponse(CannedResponse::Ok(EncodedPicture(168, 126, "JPG"), "image/jpeg"));
        else if (answer == u"404")
            server.SetResponse(CannedResponse::Status(404, "Not Found", "<html>gone</html>"));
        else if (answer == u"never")
            server.SetResponse(CannedResponse::Never());
        else if (answer == u"png")
            server.SetResponse(CannedResponse::Ok(EncodedPicture(168, 126, "PNG"), "image/jpeg"));
        else
            server.SetResponse(CannedResponse::Ok("<html>not here</html>", "text/html"));
        // Short limits, so that the row whose answer does not come ends soon.
        HttpClient client(HttpTimeouts{1000ms, 500ms});
        LocalArchive closed;
        PictureInputs in;
        in.HasRow = true;
        in.PictureId = QStringLiteral("P1");
        in.WebBase = server.Url(QStringLiteral("/de/"));
        const PictureChoice choice = ChoosePictureSource(ProductPicture::Photo, in);
        QCOMPARE(choice.Origin, PictureOrigin::Web);
        PictureBytes bytes;
        if (answer == u"nested") {
            // The scope lasts to the end of the block, so the fetch below runs while another
            // exchange counts as open and is refused.
            const ExchangeGuard::Scope waiting; // another call is waiting for its answer
            bytes = FetchPicture(choice, {closed, client, QStringLiteral("Agent/1"), {}});
        } else {
            bytes = FetchPicture(choice, {closed, client, QStringLiteral("Agent/1"), {}});
        }
        // Bytes and problem text exclude each other: a picture comes without a problem, and an
        // empty result names one.
        QCOMPARE(!bytes.IsEmpty(), picture);
        QCOMPARE(bytes.Problem.isEmpty(), picture);
        if (picture) {
            QCOMPARE(bytes.Decode().size(), QSize(168, 126));
            QCOMPARE(server.LastRequest().path, QByteArray("/de/media/catalog/P1_168x126-j.jpg"));
            // The text passed along with the sources reaches the server as the User-Agent header.
            QCOMPARE(server.LastRequest().Header("User-Agent"), QByteArray("Agent/1"));
        }
    }
};

// Encoding and decoding QImage works without a GUI application, so the main function without one
// is enough.
QTEST_GUILESS_MAIN(TestProductPictures)
#include "tst_product_pictures.moc"
