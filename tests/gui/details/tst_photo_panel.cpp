// The photo panel alone on the fixture catalogue: pictures from the additional files, the
// picture archive (made by `zip -P`) and a real HTTP server on 127.0.0.1.
#include "core/partslist/workbook_fetch.h"
#include "core/platform/data_file_hash.h"
#include "core/platform/file_reading.h"
#include "core/services/http_client.h"
#include "gui/controls/error_report.h"
#include "gui/details/photo_panel.h"
#include "support/panel_state.h"
#include "support/test_http_server.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

QSize Shown(const QLabel* label) {
    return label->pixmap().isNull() ? QSize() : label->pixmap().size();
}

// A JPEG of `size`, green, with a red band along its right edge and a blue one along its bottom:
// where the bands are drawn, the picture's far edges are.
QByteArray BandedPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    const int band = size.width() / 25;
    painter.fillRect(size.width() - band, 0, band, size.height() - band, Qt::red);
    painter.fillRect(0, size.height() - band, size.width(), band, Qt::blue);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Whether `drawn` holds a clear patch of `colour`'s hue (a JPEG's colours are near, not exact).
bool Holds(const QImage& drawn, Qt::GlobalColor colour) {
    const QColor wanted(colour);
    int count = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            if (std::abs(c.red() - wanted.red()) < 60 && std::abs(c.green() - wanted.green()) < 60 &&
                std::abs(c.blue() - wanted.blue()) < 60)
                ++count;
        }
    return count >= 25;
}

struct Fixture {
    PanelState ps;
    TestHttpServer server;
    QTemporaryDir dir;
    QWidget window;
    QWidget* top = nullptr;
    QLabel* si0 = nullptr;
    QLabel* sym = nullptr;
    PhotoPanel* panel = nullptr;
    TPhotoPanelFrame frame;
    TCustomerKeyPictures key;
    QStringList errors;

    Fixture() {
        SetErrorSink([this](QWidget*, const QString& message) { errors << message; });
        window.resize(1000, 600);
        top = new QWidget(&window);
        top->setGeometry(0, 0, 1000, 320);
        si0 = new QLabel(top);
        si0->setObjectName(QStringLiteral("Image_SI0"));
        sym = new QLabel(top);
        auto* buttons = new QWidget(top);
        new QVBoxLayout(buttons);
        panel = new PhotoPanel(ps.state, ps.shown, si0, sym, top, &window, buttons);
        panel->SetTransport(std::make_unique<HttpClient>(HttpTimeouts{1000ms, 1000ms}));
        frame.PanelTopWidth = 1000;
        frame.PanelSubTopWidth = 600;
        frame.PanelSubTopHeight = 100; // below the least height: the large photo only follows the archive
        frame.PanelTopRightLeft = 700;
        frame.PanelTopRightHeight = 120;
        frame.SplitterTopMinimum = 132;
        panel->SetFrameSource([this] { return frame; });
        panel->SetCustomerKeySource([this] { return key; });
        ps.state.Language.Fields.WebBase = server.Url(QStringLiteral("/de/"));
        ps.state.Folders.DataFolder = dir.path() + u'/';
        window.show();
    }
    ~Fixture() { SetErrorSink({}); }

    TProductNodeData& Focus(int index, const QString& pictureId, const QString& symbolId = {},
                            const QString& kind = {}) {
        TProductListModel& model = ps.state.ListModel;
        TProductNode* node = model.Node(model.index(index, 0));
        node->Data.PictureId = pictureId;
        node->Data.SymbolId = symbolId;
        node->Data.Kind = kind;
        ps.shown.Select(node, false);
        return node->Data;
    }
    bool OpenArchive(const QHash<QString, QByteArray>& members) {
        const QString path = dir.filePath(QStringLiteral("202502.PIC"));
        if (!MakeZip(path, QLatin1String(LocalArchivePassword), members))
            return false;
        ps.state.Archives.HasPicArchive = ps.state.Archives.Pic.Open(path, LocalArchivePassword);
        return ps.state.Archives.HasPicArchive;
    }
    QFrame* HiRes() const { return window.findChild<QFrame*>(QStringLiteral("PanelPhotoHiRes")); }
    QLabel* HiResImage() const { return window.findChild<QLabel*>(QStringLiteral("ImagePICHiRes")); }
    QFrame* SymHiRes() const { return window.findChild<QFrame*>(QStringLiteral("PanelSymHiRes")); }
};

} // namespace

class TestPhotoPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A picture that cannot be had clears the last product's photo; a missing customer picture
    // falls through to the web.
    void failedPhotoClears_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("404") << "404" << false;
        QTest::newRow("time-out") << "never" << false;
        QTest::newRow("PNG sent as the JPEG") << "png" << false;
        QTest::newRow("missing customer picture: the web's") << "customer" << true;
    }
    void failedPhotoClears() {
        QFETCH(QString, answer);
        QFETCH(bool, shown);
        Fixture f;
        f.server.SetResponse(CannedResponse::Ok(EncodedPicture(168, 126), "image/jpeg"));
        f.panel->LoadProductPhoto(&f.Focus(0, QStringLiteral("P0")));
        QCOMPARE(Shown(f.si0), QSize(168, 126));
        if (answer == u"404")
            f.server.SetResponse(CannedResponse::Status(404, "Not Found", "<html>gone</html>"));
        else if (answer == u"never")
            f.server.SetResponse(CannedResponse::Never());
        else if (answer == u"png")
            f.server.SetResponse(CannedResponse::Ok(EncodedPicture(168, 126, "PNG"), "image/jpeg"));
        else
            f.key = {true, 2, f.dir.filePath(QStringLiteral("missing.jpg")), {}};
        const TProductNodeData& row = f.Focus(1, QStringLiteral("P1"), {}, QStringLiteral("F"));
        f.panel->LoadProductPhoto(&row);
        QCOMPARE(Shown(f.si0), shown ? QSize(168, 126) : QSize());
        QCOMPARE(f.panel->PhotoUrl(), f.server.Url(QStringLiteral("/de/media/catalog/P1_168x126-j.jpg")));
    }

    // With the archive the large photo is the archive's 378x283 member while its address names
    // the 540x625 web picture.
    void archiveHiRes() {
        if (!HaveTool(QStringLiteral("zip")))
            QSKIP("zip is not installed");
        Fixture f;
        const QByteArray member = EncodedPicture(378, 283);
        QVERIFY(f.OpenArchive({{QStringLiteral("pic\\P1_378x283-j.jpg"), member}}));
        f.panel->LoadProductPhoto(&f.Focus(0, QStringLiteral("P1")));
        // Refilled from the archive, the panel itself still hidden.
        QCOMPARE(Shown(f.si0), QSize(378, 283));
        QVERIFY(f.HiRes()->isHidden());
        const QString hiResUrl = f.server.Url(QStringLiteral("/de/media/catalog/P1_540x625-j.jpg"));
        QCOMPARE(f.panel->PhotoHiResUrl(), hiResUrl);

        QTest::mouseClick(f.si0, Qt::LeftButton);
        QVERIFY(f.HiRes()->isVisible());
        QCOMPARE(Shown(f.HiResImage()), QSize(378, 283));
        QCOMPARE(f.HiRes()->geometry(), PhotoHiResGeometry(QSize(378, 283), f.frame));

        QCOMPARE(f.server.RequestCount(), 0);

        QTest::mouseClick(f.HiResImage(), Qt::LeftButton);
        QVERIFY(f.HiRes()->isHidden());
    }

    // A large photo that cannot be had shows no empty panel and leaves the photo.
    void failedHiResShowsNothing() {
        Fixture f;
        f.server.QueueResponse(CannedResponse::Ok(EncodedPicture(168, 126), "image/jpeg"));
        f.server.SetResponse(CannedResponse::Status(404, "Not Found"));
        f.panel->LoadProductPhoto(&f.Focus(0, QStringLiteral("P1")));
        QTest::mouseClick(f.si0, Qt::LeftButton);
        QVERIFY(f.HiRes()->isHidden());
        QCOMPARE(Shown(f.si0), QSize(168, 126));
    }

    // The quick datasheet comes with the large photo only once the search field was cleared.
    void quickDataAfterClearing() {
        Fixture f;
        f.server.SetResponse(CannedResponse::Ok(EncodedPicture(60, 40), "image/jpeg"));
        QSignalSpy requested(f.panel, &PhotoPanel::QuickDatasheetRequested);
        const TProductNodeData& row = f.Focus(0, QStringLiteral("P1"));
        f.panel->LoadProductPhoto(&row);
        QTest::mouseClick(f.si0, Qt::LeftButton);
        QVERIFY(f.HiRes()->isVisible());
        QCOMPARE(requested.count(), 0);
        QTest::mouseClick(f.si0, Qt::LeftButton); // hides it
        f.panel->ClearQuickDataSuppressed();
        QTest::mouseClick(f.si0, Qt::LeftButton);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.first().first().toString(), row.PartNo);
        // The pairs go below the picture.
        f.panel->ShowQuickDatasheetPairs({{QStringLiteral("Stroke"), QStringLiteral("25 mm")}});
        auto* label2 = f.window.findChild<QLabel*>(QStringLiteral("Label2"));
        QCOMPARE(label2->geometry().left(), 5);
        QVERIFY(label2->geometry().top() > HiResLabelTop(QSize(60, 40)));
        QVERIFY(f.HiRes()->height() > label2->geometry().bottom());
    }

    // The names and values on the large photo, and the failure that quotes the service's
    // answer, are drawn as the text they are: one that looks like markup is not taken for it,
    // and a right-to-left override reverses its own line only, not the values below it.
    void quickDataDrawnAsText() {
        Fixture f;
        f.server.SetResponse(CannedResponse::Ok(EncodedPicture(60, 40), "image/jpeg"));
        const TProductNodeData& row = f.Focus(0, QStringLiteral("P1"));
        f.panel->LoadProductPhoto(&row);
        QTest::mouseClick(f.si0, Qt::LeftButton);
        QVERIFY(f.HiRes()->isVisible());
        // Beside each label the same text drawn as plain text.
        const auto drawnAsText = [&f](const char* name, const QString& text) {
            auto* label = f.window.findChild<QLabel*>(QLatin1String(name));
            QLabel plain(f.HiRes());
            plain.setTextFormat(Qt::PlainText);
            plain.setWordWrap(true);
            plain.setFont(label->font());
            plain.setText(text);
            plain.setGeometry(label->geometry());
            plain.show();
            return label->isVisible() && label->grab().toImage() == plain.grab().toImage();
        };
        const QString value = QStringLiteral("<b>10</b> &amp; <a href=\"x\">20</a>");
        f.panel->ShowQuickDatasheetPairs({{QStringLiteral("<i>Stroke</i>"), value}});
        QVERIFY(drawnAsText("Label1", QStringLiteral("<i>Stroke</i>")));
        QVERIFY(drawnAsText("Label2", value));
        f.panel->ShowQuickDatasheetPairs(
            {{QStringLiteral("\u202EStroke"), QStringLiteral("\u202Eab\r\n5 mm\r\nv2")}});
        QVERIFY(drawnAsText("Label1", QStringLiteral("ekortS")));
        QVERIFY(drawnAsText("Label2", QStringLiteral("ba\n5 mm\nv2")));
        const QString failure =
            QStringLiteral("Error: <html><body><h1>Internal Server Error</h1></body></html>");
        f.panel->ShowQuickDatasheetProblem(failure);
        QVERIFY(drawnAsText("QuickDataProblem", failure));
    }

    // Additional products: the ".jpg" wins over the ".png"; the
    // names are compared without regard to case.
    void additionalProduct() {
        Fixture f;
        TProductNodeData& row = f.Focus(0, {}, {}, QStringLiteral("A"));
        const QString base = f.dir.filePath(QStringLiteral("AdditionalPictures/")) + row.PartNo;
        QVERIFY(WriteFile(base + ".png", EncodedPicture(20, 20, "PNG")));
        QVERIFY(WriteFile(base + ".jpg", EncodedPicture(40, 30)));
        QVERIFY(WriteFile(base + "_SYM.png", EncodedPicture(16, 12, "PNG")));
        // The sizes of the photo and the symbol shown.
        const auto shown = [&] {
            f.panel->LoadProductPhoto(&row);
            f.panel->LoadProductSymbol(&row);
            return std::pair{Shown(f.si0), Shown(f.sym)};
        };
        QCOMPARE(shown(), std::pair(QSize(40, 30), QSize(16, 12)));
        QCOMPARE(f.sym->maximumWidth(), 16);
        QCOMPARE(f.server.RequestCount(), 0);
        // The names in any case, as a Windows installation's folder may hold them.
        for (const char* suffix : {".png", ".jpg", "_SYM.png"})
            QVERIFY(QFile::remove(base + suffix));
        QVERIFY(WriteFile(base + ".JPG", EncodedPicture(30, 20)));
        QVERIFY(WriteFile(base + "_sym.Png", EncodedPicture(18, 14, "PNG")));
        QCOMPARE(shown(), std::pair(QSize(30, 20), QSize(18, 14)));
        // A symbol taller than the panel it stands in (a camera picture) is drawn at the panel's
        // height, keeping its proportions, so that it leaves the photo its room.
        QVERIFY(WriteFile(base + "_sym.Png", EncodedPicture(3000, 2000, "PNG")));
        QCOMPARE(shown().second, QSize(480, 320));
        QCOMPARE(f.sym->maximumWidth(), 480);
    }

    // A customer's own picture file is shown as what it holds, whatever its name says: a PNG
    // named ".jpg", a JPEG named ".png", a BMP named ".jpg" (the customer key's photo and symbol,
    // an additional product's photo). Bytes of no picture kind show nothing.
    void ownFilesDecodedByContent_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shown");
        QTest::newRow("key: PNG named .jpg") << "key" << QByteArray("PNG") << "photo.jpg" << true;
        QTest::newRow("key: BMP named .jpg") << "key" << QByteArray("BMP") << "photo.jpg" << true;
        QTest::newRow("key: JPEG named .png") << "key" << QByteArray("JPG") << "photo.png" << true;
        QTest::newRow("key: no picture named .jpg") << "key" << QByteArray() << "photo.jpg" << false;
        QTest::newRow("additional: PNG named .jpg") << "additional" << QByteArray("PNG") << ".jpg" << true;
    }
    void ownFilesDecodedByContent() {
        QFETCH(QString, owner);
        QFETCH(QByteArray, format);
        QFETCH(QString, name);
        QFETCH(bool, shown);
        Fixture f;
        const QByteArray photo =
            format.isEmpty() ? QByteArray("no picture at all") : EncodedPicture(64, 48, format);
        const QByteArray symbol = format.isEmpty() ? photo : EncodedPicture(24, 18, format);
        const TProductNodeData* row = nullptr;
        if (owner == u"key") {
            const QString photoFile = f.dir.filePath(name);
            const QString symbolFile =
                f.dir.filePath(QStringLiteral("symbol") + name.mid(name.lastIndexOf(u'.')));
            QVERIFY(WriteFile(photoFile, photo));
            QVERIFY(WriteFile(symbolFile, symbol));
            f.key = {true, 2, photoFile, symbolFile};
            row = &f.Focus(1, QStringLiteral("P1"), QStringLiteral("S1"), QStringLiteral("F"));
        } else {
            TProductNodeData& additional = f.Focus(0, {}, {}, QStringLiteral("A"));
            const QString base = f.dir.filePath(QStringLiteral("AdditionalPictures/")) + additional.PartNo;
            QVERIFY(WriteFile(base + name, photo));
            QVERIFY(WriteFile(base + QStringLiteral("_SYM") + name, symbol));
            row = &additional;
        }
        f.panel->LoadProductPhoto(row);
        f.panel->LoadProductSymbol(row);
        QCOMPARE(Shown(f.si0), shown ? QSize(64, 48) : QSize());
        QCOMPARE(Shown(f.sym), shown ? QSize(24, 18) : QSize());
        QCOMPARE(f.server.RequestCount(), 0);
    }

    // The large photo and the large symbol, open for a catalogue product, never go on showing its
    // pictures for the next product whose pictures are its own files (an additional product, a
    // customer key's) or which has none.
    void largePicturesOfTheProductBeforeGo_data() {
        QTest::addColumn<QString>("next");
        QTest::newRow("additional product") << "additional";
        QTest::newRow("customer key") << "key";
        QTest::newRow("no pictures") << "none";
    }
    void largePicturesOfTheProductBeforeGo() {
        QFETCH(QString, next);
        Fixture f;
        f.server.SetResponse(CannedResponse::Ok(EncodedPicture(168, 126, "JPG", Qt::red), "image/jpeg"));
        TProductNodeData& first = f.Focus(0, QStringLiteral("P0"), QStringLiteral("S0"));
        f.panel->LoadProductPhoto(&first);
        f.panel->LoadProductSymbol(&first);
        QTest::mouseClick(f.si0, Qt::LeftButton);
        QTest::mouseClick(f.sym, Qt::LeftButton);
        QVERIFY(f.HiRes()->isVisible() && f.SymHiRes()->isVisible());

        TProductNodeData* row = nullptr;
        QString ownPicture;
        if (next == u"additional") {
            row = &f.Focus(1, {}, {}, QStringLiteral("A"));
            ownPicture =
                f.dir.filePath(QStringLiteral("AdditionalPictures/")) + row->PartNo + QStringLiteral(".jpg");
            QVERIFY(WriteFile(ownPicture, EncodedPicture(40, 30, "JPG", Qt::blue)));
            QVERIFY(WriteFile(f.dir.filePath(QStringLiteral("AdditionalPictures/")) + row->PartNo +
                                  QStringLiteral("_SYM.png"),
                              EncodedPicture(16, 12, "PNG", Qt::blue)));
        } else if (next == u"key") {
            ownPicture = f.dir.filePath(QStringLiteral("key.jpg"));
            QVERIFY(WriteFile(ownPicture, EncodedPicture(40, 30, "JPG", Qt::blue)));
            QVERIFY(WriteFile(f.dir.filePath(QStringLiteral("key_sym.jpg")),
                              EncodedPicture(16, 12, "JPG", Qt::blue)));
            f.key = {true, 1, ownPicture, f.dir.filePath(QStringLiteral("key_sym.jpg"))};
            row = &f.Focus(1, ownPicture, QStringLiteral("S1"), QStringLiteral("F"));
        } else {
            row = &f.Focus(1, {}, {});
        }
        f.panel->LoadProductPhoto(row);
        f.panel->LoadProductSymbol(row);
        // Nothing of the product before is drawn large: the panels closed, or this product's.
        if (f.HiRes()->isVisible()) {
            const QImage drawn = f.HiRes()->grab().toImage();
            QVERIFY(!Holds(drawn, Qt::red) && Holds(drawn, Qt::blue));
        } else {
            QCOMPARE(next, QStringLiteral("none"));
        }
        QVERIFY(f.SymHiRes()->isHidden());
    }

    // A customer key's picture is both the photo and the open large photo: a showing reads the
    // file once. The next showing reads it again and draws what it holds then.
    void customerPictureReadOncePerShowing() {
        Fixture f;
        const QString picture = f.dir.filePath(QStringLiteral("key.jpg"));
        QVERIFY(WriteFile(picture, EncodedPicture(40, 30, "JPG", Qt::blue)));
        f.key = {true, 1, picture, QString()};
        TProductNodeData& row = f.Focus(1, picture, {}, QStringLiteral("F"));
        f.panel->LoadProductPhoto(&row);
        QTest::mouseClick(f.si0, Qt::LeftButton);
        QVERIFY(f.HiRes()->isVisible());

        std::atomic<int> reads = 0;
        SetBeforeFileRead([&](const QString& path) {
            if (QFileInfo(path) == QFileInfo(picture))
                ++reads;
        });
        const auto noHook = qScopeGuard([] { SetBeforeFileRead({}); });
        QVERIFY(WriteFile(picture, EncodedPicture(60, 45, "JPG", Qt::red)));
        f.panel->LoadProductPhoto(&row);
        QCOMPARE(reads.load(), 1);
        QVERIFY(f.HiRes()->isVisible());
        QVERIFY(Holds(f.HiRes()->grab().toImage(), Qt::red));

        QVERIFY(WriteFile(picture, EncodedPicture(60, 45, "JPG", Qt::blue)));
        f.panel->LoadProductPhoto(&row);
        QCOMPARE(reads.load(), 2);
        const QImage drawn = f.HiRes()->grab().toImage();
        QVERIFY(Holds(drawn, Qt::blue) && !Holds(drawn, Qt::red));
    }

    // The large symbol is placed by the symbol panel and follows the product; a product without
    // a symbol hides it.
    // An export's picture is the catalogue's, whatever customer key the window shows; the
    // workbook's large photo of a configurable line is its own customer key's picture, else the
    // catalogue's.
    void exportPictureIgnoresShownKey() {
        if (!HaveTool(QStringLiteral("zip")))
            QSKIP("zip is not installed");
        Fixture f;
        const QByteArray member = EncodedPicture(378, 283);
        QVERIFY(f.OpenArchive({{QStringLiteral("pic\\P1_378x283-j.jpg"), member}}));
        const QString keyFile = f.dir.filePath(QStringLiteral("key.jpg"));
        QVERIFY(WriteFile(keyFile, EncodedPicture(50, 40)));
        f.key.PanelVisible = true;
        f.key.KeyIndex = 1;
        f.key.PictureFile = keyFile;
        const TProductNodeData& row = f.Focus(0, QStringLiteral("P1"), {}, QStringLiteral("F"));
        f.panel->LoadProductPhoto(&row);
        QCOMPARE(Shown(f.si0), QSize(50, 40));
        TExportPictureSources sources;
        f.panel->FillExportPictureSources(sources);
        const auto exported = [&](ProductPicture picture, const TProductNodeData& line, const QString& key) {
            return sources.ReadLocal(sources.Choose(picture, line, key)).Bytes;
        };
        QCOMPARE(exported(ProductPicture::Photo, row, QString()), member);

        const QString lineKeyFile = f.dir.filePath(QStringLiteral("line-key.png"));
        QVERIFY(WriteFile(lineKeyFile, EncodedPicture(30, 20, "PNG")));
        TAddSearchKey lineKey;
        lineKey.PartNo = row.PartNo;
        lineKey.CustomerKey = QStringLiteral("K1");
        lineKey.Picture = lineKeyFile;
        f.ps.state.Customer.AddSearchKeys.SetKeys({lineKey});
        QCOMPARE(exported(ProductPicture::PhotoHiRes, row, QStringLiteral("K1")), ReadFile(lineKeyFile));
        QCOMPARE(exported(ProductPicture::PhotoHiRes, row, QStringLiteral("K2")), member);
        TProductNodeData plain = row;
        plain.Kind.clear();
        QCOMPARE(exported(ProductPicture::PhotoHiRes, plain, QStringLiteral("K1")), member);
        QCOMPARE(f.server.RequestCount(), 0);
    }

    void symbolPanelFollows() {
        Fixture f;
        f.server.SetResponse(CannedResponse::Ok(EncodedPicture(90, 67), "image/jpeg"));
        f.panel->LoadProductSymbol(&f.Focus(0, {}, QStringLiteral("S1")));
        QCOMPARE(f.sym->maximumWidth(), 90);
        f.server.SetResponse(CannedResponse::Ok(EncodedPicture(377, 283), "image/jpeg"));
        QTest::mouseClick(f.sym, Qt::LeftButton);
        QVERIFY(f.SymHiRes()->isVisible());
        QCOMPARE(f.SymHiRes()->geometry(), SymbolHiResGeometry(QSize(377, 283), f.frame));
        f.server.ClearRequests();
        f.panel->LoadProductSymbol(&f.Focus(1, {}, QStringLiteral("S2")));
        QVERIFY(f.SymHiRes()->isVisible());
        QCOMPARE(f.server.Requests().last().path, QByteArray("/de/media/catalog/S2_378x283-j.jpg"));
        f.panel->LoadProductSymbol(&f.Focus(2, {}, {}));
        QVERIFY(f.SymHiRes()->isHidden());
        QCOMPARE(f.sym->maximumWidth(), 0);
    }

    // A picture larger than the window (a customer's own photo, a large symbol) is drawn whole:
    // scaled into the room its host leaves, the panel inside the host, its far edges in sight.
    // The copy still takes the picture itself.
    void largePicturesDrawnWhole() {
        Fixture f;
        const QSize large(1600, 1200);
        f.server.SetResponse(CannedResponse::Ok(BandedPicture(large), "image/jpeg"));
        f.panel->LoadProductPhoto(&f.Focus(0, QStringLiteral("P0")));
        QTest::mouseClick(f.si0, Qt::LeftButton);
        QVERIFY(f.HiRes()->isVisible());
        QVERIFY2(f.top->rect().contains(f.HiRes()->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                               .arg(f.HiRes()->x())
                                                                               .arg(f.HiRes()->y())
                                                                               .arg(f.HiRes()->width())
                                                                               .arg(f.HiRes()->height())));
        const QImage photo = f.top->grab().toImage();
        QVERIFY(Holds(photo, Qt::red));
        QVERIFY(Holds(photo, Qt::blue));
        QCOMPARE(f.panel->HighResolutionPhoto().size(), large);
        QTest::mouseClick(f.HiRes(), Qt::LeftButton);
        QVERIFY(f.HiRes()->isHidden());

        f.panel->LoadProductSymbol(&f.Focus(1, {}, QStringLiteral("S1")));
        QTest::mouseClick(f.sym, Qt::LeftButton);
        QVERIFY(f.SymHiRes()->isVisible());
        QVERIFY(f.window.rect().contains(f.SymHiRes()->geometry()));
        const QImage symbol = f.window.grab(f.SymHiRes()->geometry() & f.window.rect()).toImage();
        QVERIFY(Holds(symbol, Qt::red));
        QVERIFY(Holds(symbol, Qt::blue));
        QCOMPARE(f.panel->HighResolutionSymbol().size(), large);
    }

    // The copy commands' large symbol: a panel opened for the copy closes again, one already
    // open stays; without a large symbol the small one; without a symbol none. Esc's close
    // hides both large panels.
    void copiedSymbolAndClose() {
        Fixture f;
        f.server.SetResponse(CannedResponse::Ok(EncodedPicture(90, 67), "image/jpeg"));
        f.panel->LoadProductSymbol(&f.Focus(0, {}, QStringLiteral("S1")));
        f.server.SetResponse(CannedResponse::Ok(EncodedPicture(377, 283), "image/jpeg"));
        QCOMPARE(f.panel->HighResolutionSymbol().size(), QSize(377, 283));
        QVERIFY(f.SymHiRes()->isHidden());
        QTest::mouseClick(f.sym, Qt::LeftButton);
        QVERIFY(f.SymHiRes()->isVisible());
        QCOMPARE(f.panel->HighResolutionSymbol().size(), QSize(377, 283));
        QVERIFY(f.SymHiRes()->isVisible());
        f.panel->CloseHiResPanels();
        QVERIFY(f.SymHiRes()->isHidden());

        // Another symbol (the first one's pictures are cached by address) without a large one.
        f.server.SetResponse(CannedResponse::Ok(EncodedPicture(90, 67), "image/jpeg"));
        f.panel->LoadProductSymbol(&f.Focus(1, {}, QStringLiteral("S3")));
        f.server.SetResponse(CannedResponse::Status(404, "Not Found"));
        QCOMPARE(f.panel->HighResolutionSymbol().size(), QSize(90, 67));
        QVERIFY(f.SymHiRes()->isHidden());
        f.panel->LoadProductSymbol(&f.Focus(2, {}, {}));
        QVERIFY(f.panel->HighResolutionSymbol().isNull());
    }

    // The archive download: a whole answer of the expected hash replaces the copy and asks for
    // the restart; anything else leaves the old copy byte for byte.
    void archiveDownload_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("good") << "good";
        QTest::newRow("404") << "404";
        QTest::newRow("cut body") << "cut";
        QTest::newRow("wrong hash") << "hash";
        QTest::newRow("cancelled") << "cancel";
    }
    void archiveDownload() {
        QFETCH(QString, answer);
        Fixture f;
        const QByteArray archive = QByteArray("PK new archive ").repeated(500);
        const QString copy = f.dir.filePath(QStringLiteral("app/202502.PIC"));
        QVERIFY(WriteFile(copy, "old copy"));
        QVERIFY(WriteFile(f.dir.filePath(QStringLiteral("expected")), archive));
        f.panel->SetArchiveHash(DataFileHash(f.dir.filePath(QStringLiteral("expected")).toStdString()));
        f.panel->SetArchiveTransport(std::make_unique<HttpClient>(HttpTimeouts{1000ms, 2000ms}));
        f.ps.state.Installation.Services.FileServer = f.server.Url(QStringLiteral("/"));
        f.ps.state.Folders.AppDataFolder = f.dir.filePath(QStringLiteral("app/"));
        if (answer == u"good")
            f.server.SetResponse(CannedResponse::Ok(archive, "application/octet-stream"));
        else if (answer == u"404")
            f.server.SetResponse(CannedResponse::Status(404, "Not Found", "<html>no</html>"));
        else if (answer == u"hash")
            f.server.SetResponse(CannedResponse::Ok(archive + "x", "application/octet-stream"));
        else if (answer == u"cancel")
            f.server.SetResponse(CannedResponse::Ok(archive, "application/octet-stream").Trickled(5));
        else {
            CannedResponse cut = CannedResponse::Ok(archive.left(100), "application/octet-stream");
            cut.headers = {{"Content-Length", QByteArray::number(archive.size())}, {"Connection", "close"}};
            f.server.SetResponse(cut);
        }
        auto* button = f.window.findChild<QPushButton*>(QStringLiteral("ButtonGetLocalPIC"));
        f.panel->UpdateGetLocalPicButton();
        QVERIFY(button->isVisible());
        QSignalSpy restart(f.panel, &PhotoPanel::RestartRequested);
        // The progress shows the archive's length; Cancel stops the download at once.
        int shownMaximum = -1;
        QTimer canceller;
        if (answer == u"cancel") {
            connect(&canceller, &QTimer::timeout, &canceller, [&] {
                auto* progress = f.window.findChild<QProgressDialog*>(QStringLiteral("ArchiveDownloadProgress"));
                if (progress && progress->isVisible() && progress->maximum() > 0) {
                    shownMaximum = progress->maximum();
                    progress->cancel();
                    canceller.stop();
                }
            });
            canceller.start(10);
        }
        button->click();
        QVERIFY2(f.server.RequestCount() == 1, qPrintable(f.errors.join(u'|')));
        QCOMPARE(f.server.LastRequest().path, QByteArray("/Public/RIRIDUZAD/SOFTWARE_SERVICE/Zembrix/202502.PIC"));
        QCOMPARE(f.errors.size(), answer == u"cancel" ? 0 : 1); // a cancel is no failure to report
        if (answer == u"cancel") {
            QCOMPARE(shownMaximum, int(archive.size() / 1024));
            QCOMPARE(QDir(f.dir.filePath(QStringLiteral("app"))).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("202502.PIC")}); // no temporary file left
        }
        if (answer == u"good") {
            QCOMPARE(ReadFile(copy), archive);
            QCOMPARE(restart.count(), 1);
        } else {
            QCOMPARE(ReadFile(copy), QByteArray("old copy"));
            QCOMPARE(restart.count(), 0);
        }
        // Without a release archive to match there is nothing to offer.
        f.panel->SetArchiveHash(0);
        f.panel->UpdateGetLocalPicButton();
        QVERIFY(button->isHidden());
    }
};

QTEST_MAIN(TestPhotoPanel)
#include "tst_photo_panel.moc"
