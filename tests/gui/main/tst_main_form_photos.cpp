// The main window's photo panel: a downloaded picture archive restarts the program only after
// the close has saved the settings; a search that finds nothing shows nothing of the product before.
#include "core/platform/data_file_hash.h"
#include "core/services/http_client.h"
#include "gui/details/photo_panel.h"
#include "support/fixture_catalogue.h"
#include "support/main_form_fixture.h"
#include "support/test_http_server.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// Pictures from the web through a client that waits as long as any test here holds an answer.
void DownloadsWebPictures(TMainForm& form) {
    form.Photos().SetTransport(std::make_unique<HttpClient>(HttpTimeouts{20s, 20s}));
}

// Points the started window's web pictures and services at the server.
void UseServer(StartedMainForm& run, const TestHttpServer& server) {
    run.State().Language.Fields.WebBase = server.Url(QStringLiteral("/de/"));
    run.State().Installation.Services.ApiGateway = server.Url(QStringLiteral("/gw"));
}

// The colour drawn at the middle of the widget; invalid when it draws nothing.
QColor DrawnCentre(QWidget* widget) {
    const QImage drawn = widget->grab().toImage();
    return drawn.isNull() ? QColor() : drawn.pixelColor(drawn.width() / 2, drawn.height() / 2);
}

// Whether the server has had a request for the path.
bool Asked(const TestHttpServer& server, const QByteArray& path) {
    const QList<RecordedRequest> requests = server.Requests();
    return std::any_of(requests.begin(), requests.end(),
                       [&](const RecordedRequest& r) { return r.path == path; });
}

// Pastes the text whole into the emptied field, as Ctrl+V does, so that no later key of it
// follows what the test types meanwhile.
void PasteInto(QLineEdit* edit, const QString& text) {
    edit->clear();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Records each program start with whether the settings file held the close's values by then.
class SaveCheckingLauncher final : public Launcher {
public:
    explicit SaveCheckingLauncher(QString settingsFile) : settingsFile_(std::move(settingsFile)) {}
    bool OpenUrl(const QString&) override { return true; }
    bool OpenFile(const QString&) override { return true; }
    bool StartProgram(const QString& program, const QStringList&) override {
        starts << program;
        savedBefore = ReadFile(settingsFile_).contains("WindowPositionLeft");
        return true;
    }
    QStringList starts;
    bool savedBefore = false;

private:
    QString settingsFile_;
};

} // namespace

class TestMainFormPhotos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Without a product the photo shows the "no product" picture in the room it has: the
    // window keeps its size and the photo panel its width.
    void noProductPictureKeepsTheLayout() {
        StartedMainForm run;
        QVERIFY(run.Start(QSize(611, 433)));
        const QSize started = run.form->size(); // the smallest the window can be
        ShownProduct& shown = run.form->Shown();
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* panel = run.Find<QWidget>(QStringLiteral("PanelTopRight"));
        QVERIFY(photo && panel);
        const auto showNoProduct = [&] {
            shown.ClearSelection();
            run.form->ShowProductDetails(false);
            QCoreApplication::processEvents();
        };
        showNoProduct();
        QCOMPARE(run.form->size(), started);

        // With room for a photo (as a product's leaves it) the picture fills exactly that room.
        panel->setFixedWidth(panel->width() + 120);
        QTRY_VERIFY(photo->width() >= 100);
        const int panelWidth = panel->width();
        showNoProduct();
        QTRY_VERIFY(!photo->pixmap().isNull());
        QCOMPARE(photo->pixmap().size(), photo->size());
        run.form->LayoutPhotoPanel();
        QVERIFY2(qAbs(panel->width() - panelWidth) <= 2, qPrintable(QString::number(panel->width())));
        QCOMPARE(run.form->size(), started);
    }

    // A text typed on until it finds nothing leaves nothing of the product found on the way in
    // the photo panel: the "no product" picture and no symbol.
    void noProductShowsNoSymbolOfTheLastOne() {
        TestHttpServer server;
        StartedMainForm run({}, [](TMainForm& form) {
            form.Photos().SetTransport(std::make_unique<HttpClient>(HttpTimeouts{2000ms, 2000ms}));
        });
        QVERIFY(run.Start());
        UseServer(run, server);
        server.SetResponse(CannedResponse::Ok(EncodedPicture(168, 126), "image/jpeg")); // dark green
        auto* edit = run.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* symbol = run.Find<QLabel>(QStringLiteral("Image_SYM"));
        auto* panel = run.Find<QWidget>(QStringLiteral("PanelTopRight"));
        const auto greenDrawn = [panel] {
            const QImage drawn = panel->grab().toImage();
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    if (const QColor c = drawn.pixelColor(x, y);
                        c.green() > 90 && c.red() < 40 && c.blue() < 40)
                        return true;
            return false;
        };
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("100001"));
        QTRY_VERIFY(!symbol->pixmap().isNull());
        QVERIFY(greenDrawn());

        QTest::keyClicks(edit, QStringLiteral("999"));
        QTRY_VERIFY(run.Find<QWidget>(QStringLiteral("LabelSearchSP"))->isVisible());
        QTRY_VERIFY(!greenDrawn());
        QVERIFY(symbol->pixmap().isNull());
    }

    // A product chosen while a customer's large photo is still being read keeps its own details
    // and pictures: the photo of the product before is not drawn over them when its read ends.
    void productChosenWhileAPhotoIsReadKeepsItsOwn() {
        StartedMainForm run;
        const QString folder = run.system.ProgramFolder();
        QVERIFY(WriteFile(
            folder + QStringLiteral("AdditionalProducts.txt"),
            "[Settings]\r\nDescription=Own\r\n[Additional_Products]\r\n97001;OWN-PHOTO;Own product;;1\r\n"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("AdditionalPictures")));
        QVERIFY(NoisyRedPhoto(QSize(6000, 4000))
                    .save(folder + QStringLiteral("AdditionalPictures/97001.jpg"), "JPG"));
        QVERIFY(run.Start());
        auto* edit = run.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        QVERIFY(edit && photo);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("9700"));
        // The other product is typed while the photo of the first is read.
        QTimer::singleShot(30, edit, [edit] {
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("100001"));
        });
        QTest::keyClicks(edit, QStringLiteral("1"));
        QTRY_VERIFY(run.form->windowTitle().startsWith(QStringLiteral("100001")));
        QTest::qWait(200);
        QVERIFY2(run.form->windowTitle().startsWith(QStringLiteral("100001")),
                 qPrintable(run.form->windowTitle()));
        QCOMPARE(edit->text(), QStringLiteral("100001"));
        const QColor centre = DrawnCentre(photo);
        QVERIFY2(!(centre.red() > 150 && centre.green() < 110), qPrintable(centre.name()));
    }

    // A product chosen while the photo of the one before still downloads from a slow picture
    // server shows its own photo at once; the photo before, when its answer comes, is not drawn
    // over it.
    void productChosenWhileAPhotoDownloadsKeepsItsOwn() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Status(404, "Not Found"));
        StartedMainForm run({}, DownloadsWebPictures);
        QVERIFY(run.Start());
        UseServer(run, server);
        const TProductList& products = run.State().Products;
        const TProductNodeData* first = products.FindProductByPartNo(QStringLiteral("100001"));
        QVERIFY(first && !first->PictureId.isEmpty());
        const TProductNodeData* other = nullptr;
        for (const QString& partNo : LoadedFixtureCatalogue().PartNoList.Lines().mid(1))
            if (const TProductNodeData* row = products.FindProductByPartNo(partNo);
                row && !row->PictureId.isEmpty() && row->PictureId != first->PictureId) {
                other = row;
                break;
            }
        QVERIFY(other);
        const QByteArray catalog = "/de/media/catalog/";
        const QByteArray firstPhoto = catalog + first->PictureId.toUtf8() + "_168x126-j.jpg";
        server.SetResponseForPath(
            firstPhoto, CannedResponse::Ok(EncodedPicture(168, 126, "JPG", Qt::red), "image/jpeg").Held());
        server.SetResponseForPath(
            catalog + other->PictureId.toUtf8() + "_168x126-j.jpg",
            CannedResponse::Ok(EncodedPicture(168, 126, "JPG", Qt::blue), "image/jpeg"));
        auto* edit = run.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        QVERIFY(edit && photo);
        const auto blue = [](const QColor& c) { return c.blue() > 150 && c.red() < 110 && c.green() < 110; };

        // Once the first photo is asked for, the other product is typed; its pictures are looked
        // for while the first photo's answer is still held back, then that answer is given.
        bool ownShownWhileWaiting = false;
        bool typed = false;
        QTimer typeOther;
        typeOther.setInterval(20);
        QObject::connect(&typeOther, &QTimer::timeout, edit, [&] {
            if (!Asked(server, firstPhoto))
                return;
            typeOther.stop();
            // The first photo, asked again on the way to the other product, is answered at once.
            server.SetResponseForPath(
                firstPhoto, CannedResponse::Ok(EncodedPicture(168, 126, "JPG", Qt::red), "image/jpeg"));
            edit->selectAll();
            QTest::keyClicks(edit, other->PartNo);
            ownShownWhileWaiting = QTest::qWaitFor([&] { return blue(DrawnCentre(photo)); }, 5000);
            server.ReleaseHeld();
            typed = true;
        });
        typeOther.start();
        PasteInto(edit, first->PartNo);
        QTRY_VERIFY_WITH_TIMEOUT(typed, 20000);
        QVERIFY(ownShownWhileWaiting);
        QTest::qWait(300);
        QCOMPARE(edit->text(), other->PartNo);
        QVERIFY2(blue(DrawnCentre(photo)), qPrintable(DrawnCentre(photo).name()));
    }

    // A product chosen while the picture server holds its photo back: the window's title names
    // it while the photo waits, never the product shown before.
    void titleShownWhileThePhotoWaits() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Status(404, "Not Found"));
        StartedMainForm run({}, DownloadsWebPictures);
        QVERIFY(run.Start());
        UseServer(run, server);
        const TProductNodeData* row = run.State().Products.FindProductByPartNo(QStringLiteral("100001"));
        QVERIFY(row && !row->PictureId.isEmpty());
        QVERIFY(!run.form->windowTitle().contains(row->PartNo));
        const QByteArray photoPath = "/de/media/catalog/" + row->PictureId.toUtf8() + "_168x126-j.jpg";
        server.SetResponseForPath(
            photoPath, CannedResponse::Ok(EncodedPicture(168, 126, "JPG", Qt::red), "image/jpeg").Held());
        auto* edit = run.Find<QLineEdit>(QStringLiteral("EditID1"));
        QVERIFY(edit);

        QString titleWhileWaiting;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, edit, [&] {
            if (!Asked(server, photoPath))
                return;
            watch.stop();
            titleWhileWaiting = run.form->windowTitle();
            server.ReleaseHeld();
        });
        watch.start();
        PasteInto(edit, row->PartNo);
        QTRY_VERIFY_WITH_TIMEOUT(!titleWhileWaiting.isEmpty(), 20000);
        QVERIFY2(titleWhileWaiting.startsWith(row->PartNo + QStringLiteral(" - ")),
                 qPrintable(titleWhileWaiting));
    }

    void archiveDownloadRestartsAfterSave() {
        SaveCheckingLauncher* launcher = nullptr;
        StartedMainForm run({}, [&](TMainForm& form) {
            auto own = std::make_unique<SaveCheckingLauncher>(form.State().System.SettingsFilePath());
            launcher = own.get();
            form.State().Launch = std::move(own);
        });
        QVERIFY(run.Start());
        TestHttpServer server;
        const QByteArray archive = QByteArray("archive bytes ").repeated(300);
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("a")), archive));
        PhotoPanel& photos = run.form->Photos();
        photos.SetArchiveHash(DataFileHash(dir.filePath(QStringLiteral("a")).toStdString()));
        photos.SetArchiveTransport(std::make_unique<HttpClient>(HttpTimeouts{1000ms, 2000ms}));
        run.State().Installation.Services.FileServer = server.Url(QStringLiteral("/"));
        run.State().Folders.AppDataFolder = dir.filePath(QStringLiteral("app/"));
        server.SetResponse(CannedResponse::Ok(archive, "application/octet-stream"));
        run.State().Archives.HasPicArchive = false;
        photos.UpdateGetLocalPicButton();
        auto* button = run.Find<QPushButton>(QStringLiteral("ButtonGetLocalPIC"));
        QVERIFY(button && !button->isHidden());
        button->click();
        QCOMPARE(ReadFile(dir.filePath(QStringLiteral("app/202502.PIC"))), archive);
        QCOMPARE(launcher->starts.size(), 1);
        QVERIFY(launcher->savedBefore);
        QVERIFY(!run.form->isVisible());
    }
};

QTEST_MAIN(TestMainFormPhotos)
#include "tst_main_form_photos.moc"
