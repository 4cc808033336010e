// The main window's photo panel: a downloaded picture archive restarts the program only after
// the close has saved the settings; a search that finds nothing shows nothing of the product before.
#include "core/platform/data_file_hash.h"
#include "core/services/http_client.h"
#include "gui/details/photo_panel.h"
#include "support/fixture_catalogue.h"
#include "support/main_form_fixture.h"
#include "support/pim_answers.h"
#include "support/test_http_server.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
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

// A photo of `size`, green, with a red band over its right fifth and a blue one over its bottom
// fifth: where both are drawn, the picture's far edges are.
QImage BandedPhoto(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    QPainter painter(&picture);
    painter.fillRect(size.width() * 4 / 5, 0, size.width() - size.width() * 4 / 5, size.height(), Qt::red);
    painter.fillRect(0, size.height() * 4 / 5, size.width(), size.height() - size.height() * 4 / 5, Qt::blue);
    return picture;
}

// A rectangle as "x,y wxh", for the messages of failed checks.
QString Shown(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The bounds of what a widget draws in other colours than its white background.
QRect DrawnPictureBounds(const QImage& drawn) {
    QRect bounds;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (const QColor c = drawn.pixelColor(x, y); c.red() < 200 || c.green() < 200 || c.blue() < 200)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// How many pixels of `drawn` are near the hue.
int CountNear(const QImage& drawn, QColor wanted) {
    int count = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            if (std::abs(c.red() - wanted.red()) < 70 && std::abs(c.green() - wanted.green()) < 70 &&
                std::abs(c.blue() - wanted.blue()) < 70)
                ++count;
        }
    return count;
}

// Empty when the widget draws a banded picture of `size` whole (its red right band and blue
// bottom band drawn) with its sides in proportion, within a pixel's rounding; else what it draws.
QString DrawnWholeProblem(QWidget* widget, QSize size) {
    const QImage drawn = widget->grab().toImage();
    const QRect bounds = DrawnPictureBounds(drawn);
    const QString where = QStringLiteral("drawn %1 in %2").arg(Shown(bounds), Shown(drawn.rect()));
    const int area = bounds.width() * bounds.height();
    if (area <= 0 || CountNear(drawn, Qt::red) <= area / 10 || CountNear(drawn, Qt::blue) <= area / 10)
        return QStringLiteral("not whole: ") + where;
    const double drawnRatio = double(bounds.width()) / bounds.height();
    const double ratio = double(size.width()) / size.height();
    const double slack = std::max(2.0 / bounds.width(), 2.0 / bounds.height()) + 0.01;
    if (std::abs(drawnRatio / ratio - 1) > slack)
        return QStringLiteral("out of proportion: ") + where;
    return {};
}

// An additional product "97001" whose photo is `photo`.
bool WriteOwnProduct(const QString& folder, const QImage& photo) {
    return WriteFile(folder + QStringLiteral("AdditionalProducts.txt"),
                     "[Settings]\r\nDescription=Own\r\n[Additional_Products]\r\n97001;OWN-PHOTO;Own "
                     "product;;1\r\n") &&
           QDir().mkpath(folder + QStringLiteral("AdditionalPictures")) &&
           photo.save(folder + QStringLiteral("AdditionalPictures/97001.png"), "PNG");
}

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

    // A photo of any size and shape is drawn whole in the details, scaled into its place with
    // its sides in proportion; so also at scale factor 2 and in a window made narrow.
    void photoDrawnWholeInItsPlace_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("windowWidth");
        QTest::newRow("small") << QSize(168, 126) << 1000;
        QTest::newRow("huge") << QSize(5000, 4000) << 1000;
        QTest::newRow("very wide") << QSize(6000, 400) << 1000;
        QTest::newRow("very tall") << QSize(400, 6000) << 1000;
        QTest::newRow("huge, narrow window") << QSize(5000, 4000) << 640;
    }
    void photoDrawnWholeInItsPlace() {
        QFETCH(QSize, size);
        QFETCH(int, windowWidth);
        StartedMainForm run;
        QVERIFY(WriteOwnProduct(run.system.ProgramFolder(), BandedPhoto(size)));
        QVERIFY(run.Start(QSize(windowWidth, 700)));
        auto* edit = run.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        QVERIFY(edit && photo);
        PasteInto(edit, QStringLiteral("97001"));
        QTRY_VERIFY(run.form->windowTitle().startsWith(QStringLiteral("97001")));
        QTRY_VERIFY(photo->pixmap().size() == size);
        QTest::qWait(50);
        const QString problem = DrawnWholeProblem(photo, size);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The photo of an additional product (which shows the details' notice) takes its room beside
    // the details, and a symbol of any size and shape leaves it that room: the symbol drawn whole
    // at most as high as the photo panel and twice as wide, the photo drawn whole beside it.
    void photoAndSymbolTakeTheirRoom_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("very wide") << QSize(2000, 300);
        QTest::newRow("very tall") << QSize(300, 1200);
        QTest::newRow("huge") << QSize(4000, 3000);
        QTest::newRow("small") << QSize(60, 45);
    }
    void photoAndSymbolTakeTheirRoom() {
        QFETCH(QSize, size);
        StartedMainForm run;
        const QString folder = run.system.ProgramFolder();
        QVERIFY(WriteOwnProduct(folder, BandedPhoto(QSize(400, 300))));
        QVERIFY(BandedPhoto(size).save(folder + QStringLiteral("AdditionalPictures/97001_SYM.png"), "PNG"));
        QVERIFY(run.Start());
        run.form->resize(1400, 700); // room for the photo and the symbol beside the details
        auto* edit = run.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* symbol = run.Find<QLabel>(QStringLiteral("Image_SYM"));
        auto* panel = run.Find<QWidget>(QStringLiteral("PanelTopRight"));
        QVERIFY(edit && photo && symbol && panel);
        PasteInto(edit, QStringLiteral("97001"));
        QTRY_VERIFY(!photo->pixmap().isNull() && !symbol->pixmap().isNull());
        QTest::qWait(50);
        const QString where =
            QStringLiteral("symbol %1, photo %2, panel %3")
                .arg(Shown(symbol->geometry()), Shown(photo->geometry()), Shown(panel->rect()));
        QVERIFY2(panel->rect().contains(symbol->geometry()) && panel->rect().contains(photo->geometry()),
                 qPrintable(where));
        QVERIFY2(symbol->width() <= 2 * panel->height(), qPrintable(where));
        QVERIFY2(photo->width() >= photo->height(), qPrintable(where));
        QString problem = DrawnWholeProblem(symbol, size);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("symbol ") + problem));
        problem = DrawnWholeProblem(photo, QSize(400, 300));
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("photo ") + problem));
    }

    // Product filter 9's label stands on the photo of a product of the filter: at the photo's
    // left edge (its right edge right to left), level with its bottom, drawn over the photo.
    void filter9LabelOnThePhoto_data() {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void filter9LabelOnThePhoto() {
        QFETCH(bool, rightToLeft);
        StartedMainForm run;
        const QString folder = run.system.ProgramFolder();
        QVERIFY(WriteOwnProduct(folder, BandedPhoto(QSize(400, 300))));
        QVERIFY(WriteFile(folder + QStringLiteral("ProductFilter9_Stock.txt"),
                          "[Settings]\r\nFilterDescriptionShort=Stock\r\nFilterDescriptionLong=On stock\r\n"
                          "FilterShowDescriptionOnImage=1\r\n[PartNumbers]\r\n97001\r\n"));
        QVERIFY(run.Start());
        if (rightToLeft)
            run.form->setLayoutDirection(Qt::RightToLeft);
        auto* edit = run.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* label = run.Find<QLabel>(QStringLiteral("LnkLabelFilter9"));
        QVERIFY(edit && photo && label);
        PasteInto(edit, QStringLiteral("97001"));
        QTRY_VERIFY(!photo->pixmap().isNull());
        QTRY_VERIFY(label->isVisible());
        QTest::qWait(50);
        const QRect onWindow(label->mapTo(run.form.get(), QPoint(0, 0)), label->size());
        const QRect photoOnWindow(photo->mapTo(run.form.get(), QPoint(0, 0)), photo->size());
        const QString where = QStringLiteral("label %1, photo %2").arg(Shown(onWindow), Shown(photoOnWindow));
        QVERIFY2(photoOnWindow.contains(onWindow), qPrintable(where));
        QVERIFY2(onWindow.bottom() == photoOnWindow.bottom(), qPrintable(where));
        QVERIFY2(rightToLeft ? onWindow.right() == photoOnWindow.right()
                             : onWindow.left() == photoOnWindow.left(),
                 qPrintable(where));
        // As the window draws it: the label's black at the photo's corner, the photo around it.
        const QImage drawn = run.form->grab().toImage();
        const int cornerX = rightToLeft ? photoOnWindow.right() - 1 : photoOnWindow.left() + 1;
        QCOMPARE(drawn.pixelColor(cornerX, photoOnWindow.bottom() - 1), QColor(Qt::black));
        const QColor top = drawn.pixelColor(cornerX, photoOnWindow.top() + 2);
        QVERIFY2(std::max(top.green(), top.red()) > 120 && top.blue() < 80,
                 qPrintable(top.name())); // green or red
    }

    // The core range's star stands on the photo too, not beside the designation: at the photo's
    // left edge (its right edge right to left) and top, drawn over the photo, with product
    // filter 9's label below it at the photo's bottom, neither covering the other.
    void coreRangeStarOnThePhoto_data() {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void coreRangeStarOnThePhoto() {
        QFETCH(bool, rightToLeft);
        TestHttpServer server;
        StartedMainForm run({}, DownloadsWebPictures);
        QVERIFY(WriteFile(run.system.ProgramFolder() + QStringLiteral("ProductFilter9_Stock.txt"),
                          "[Settings]\r\nFilterDescriptionShort=Stock\r\nFilterDescriptionLong=On stock\r\n"
                          "FilterShowDescriptionOnImage=1\r\n[PartNumbers]\r\n300006\r\n"));
        QVERIFY(run.Start());
        UseServer(run, server);
        server.SetResponse(CannedResponse::Ok(EncodedPicture(168, 126, "JPG", Qt::white), "image/jpeg"));
        if (rightToLeft)
            run.form->setLayoutDirection(Qt::RightToLeft);
        auto* edit = run.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* star = run.Find<QLabel>(QStringLiteral("LabelStar"));
        auto* label = run.Find<QLabel>(QStringLiteral("LnkLabelFilter9"));
        auto* designation = run.Find<QLabel>(QStringLiteral("LabelTypeCode"));
        QVERIFY(edit && photo && star && label && designation);
        PasteInto(edit, QStringLiteral("300006"));
        QTRY_VERIFY(!photo->pixmap().isNull());
        QTRY_VERIFY(star->isVisible() && label->isVisible());
        QTest::qWait(50);
        const auto onWindow = [&](const QWidget* widget) {
            return QRect(widget->mapTo(run.form.get(), QPoint(0, 0)), widget->size());
        };
        const QRect photoOnWindow = onWindow(photo);
        const QRect starOnWindow = onWindow(star);
        const QRect labelOnWindow = onWindow(label);
        const QString where = QStringLiteral("star %1, label %2, photo %3, type code %4")
                                  .arg(Shown(starOnWindow), Shown(labelOnWindow), Shown(photoOnWindow),
                                       Shown(onWindow(designation)));
        QVERIFY2(photoOnWindow.contains(starOnWindow) && photoOnWindow.contains(labelOnWindow),
                 qPrintable(where));
        QVERIFY2(starOnWindow.top() == photoOnWindow.top(), qPrintable(where));
        QVERIFY2(labelOnWindow.bottom() == photoOnWindow.bottom(), qPrintable(where));
        for (const QRect& mark : {starOnWindow, labelOnWindow})
            QVERIFY2(rightToLeft ? mark.right() == photoOnWindow.right()
                                 : mark.left() == photoOnWindow.left(),
                     qPrintable(where));
        QVERIFY2(!starOnWindow.intersects(labelOnWindow), qPrintable(where));
        QVERIFY2(!starOnWindow.intersects(onWindow(designation)), qPrintable(where));
        // As the window draws it: the star's colour on the white photo.
        const QImage drawn = run.form->grab().toImage().copy(starOnWindow);
        QVERIFY2(CountNear(drawn, QColor(0x00, 0x91, 0xDC)) > 3, qPrintable(where));
    }

    // The large photo and the large symbol, opened by clicks, keep their places in a window made
    // narrower and wider again: the photo at the top panel's right edge, both within the window.
    void largePanelsFollowTheWindow() {
        TestHttpServer server;
        StartedMainForm run({}, DownloadsWebPictures);
        QVERIFY(run.Start());
        UseServer(run, server);
        server.SetResponse(CannedResponse::Ok(EncodedPicture(378, 283), "image/jpeg"));
        run.form->resize(1400, 700);
        auto* edit = run.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* symbol = run.Find<QLabel>(QStringLiteral("Image_SYM"));
        auto* largePhoto = run.Find<QWidget>(QStringLiteral("PanelPhotoHiRes"));
        auto* largeSymbol = run.Find<QWidget>(QStringLiteral("PanelSymHiRes"));
        QVERIFY(edit && photo && symbol && largePhoto && largeSymbol);
        PasteInto(edit, QStringLiteral("100001"));
        QTRY_VERIFY(!photo->pixmap().isNull() && !symbol->pixmap().isNull());
        QTest::mouseClick(photo, Qt::LeftButton, {}, QPoint(photo->width() / 2, photo->height() / 2));
        QTRY_VERIFY(largePhoto->isVisible());
        QTest::mouseClick(symbol, Qt::LeftButton, {}, QPoint(symbol->width() / 2, 5));
        QTRY_VERIFY(largeSymbol->isVisible());
        for (const int width : {900, 1400}) {
            run.form->resize(width, 700);
            QTest::qWait(50);
            const QWidget* photoHost = largePhoto->parentWidget();
            const QWidget* symbolHost = largeSymbol->parentWidget();
            const QString where =
                QStringLiteral("window %1: photo %2 in %3, symbol %4 in %5")
                    .arg(QString::number(width), Shown(largePhoto->geometry()), Shown(photoHost->rect()),
                         Shown(largeSymbol->geometry()), Shown(symbolHost->rect()));
            QVERIFY2(largePhoto->isVisible() && largeSymbol->isVisible(), qPrintable(where));
            QVERIFY2(photoHost->rect().contains(largePhoto->geometry()), qPrintable(where));
            const QWidget* top = run.Find<QWidget>(QStringLiteral("PanelTop"));
            const int topRight = top->mapTo(photoHost, QPoint(top->width(), 0)).x();
            QVERIFY2(largePhoto->x() + largePhoto->width() == topRight - 5, qPrintable(where));
            QVERIFY2(symbolHost->rect().contains(largeSymbol->geometry()), qPrintable(where));
        }
    }

    // The large photo shows all its quick datasheet's lines below the picture, each drawn whole
    // in the window, however far below the top panel they reach; the picture gives way to them
    // in a window too short for both.
    void largePhotoShowsAllItsLines_data() {
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("tall window") << 900 << false;
        QTest::newRow("short window") << 480 << false;
        QTest::newRow("right to left") << 900 << true;
    }
    void largePhotoShowsAllItsLines() {
        QFETCH(int, windowHeight);
        QFETCH(bool, rightToLeft);
        TestHttpServer server;
        StartedMainForm run({}, DownloadsWebPictures);
        QVERIFY(run.Start(QSize(1200, windowHeight)));
        if (rightToLeft)
            run.form->setLayoutDirection(Qt::RightToLeft);
        UseServer(run, server);
        run.State().Installation.Services.ApiKey = QStringLiteral("KEY");
        server.SetResponse(CannedResponse::Ok(EncodedPicture(168, 126), "image/jpeg"));
        auto* edit = run.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* largePhoto = run.Find<QWidget>(QStringLiteral("PanelPhotoHiRes"));
        auto* largePicture = run.Find<QLabel>(QStringLiteral("ImagePICHiRes"));
        auto* list = run.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        QVERIFY(edit && photo && largePhoto && largePicture && list);
        PasteInto(edit, QStringLiteral("100001"));
        QTRY_VERIFY(!photo->pixmap().isNull());
        QString large = QUrl(run.form->PhotoUrl()).path();
        large.replace(QStringLiteral("_168x126-j.jpg"), QStringLiteral("_540x625-j.jpg"));
        server.SetResponseForPath(large.toUtf8(), CannedResponse::Ok(EncodedPicture(540, 625), "image/jpeg"));
        // Five features, their names long enough to take two lines.
        server.QueueResponse(CannedResponse::Ok(TopFeatures(5)));
        server.QueueResponse(CannedResponse::Ok(Attributes(5, "Operating pressure range of the part ")));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->currentIndex()).center());
        QTest::mouseClick(photo, Qt::LeftButton, {}, QPoint(photo->width() / 2, photo->height() / 2));
        QTRY_VERIFY(largePhoto->isVisible());
        auto* last = run.Find<QLabel>(QStringLiteral("Label10"));
        QTRY_VERIFY(last->isVisible());
        QTest::qWait(50);
        // Each line within every widget it stands in, up to the window.
        const auto clippedBy = [&](QWidget* line) -> QString {
            for (QWidget* host = line->parentWidget(); host; host = host->parentWidget()) {
                const QRect inHost(line->mapTo(host, QPoint(0, 0)), line->size());
                if (!host->rect().contains(inHost))
                    return host->objectName() + QStringLiteral(" ") + Shown(host->rect()) +
                           QStringLiteral(" cuts ") + Shown(inHost);
                if (host->isWindow())
                    break;
            }
            return {};
        };
        for (int i = 1; i <= 10; ++i) {
            auto* line = run.Find<QLabel>(QStringLiteral("Label%1").arg(i));
            QVERIFY2(line->isVisible() && !line->text().isEmpty(), qPrintable(line->objectName()));
            const QString problem = clippedBy(line);
            QVERIFY2(problem.isEmpty(), qPrintable(line->objectName() + QStringLiteral(": ") + problem));
        }
        QVERIFY2(largePicture->height() >= LeastHiResPictureHeight,
                 qPrintable(Shown(largePicture->geometry())));
        // Still at the top panel's right edge (its left edge right to left), over the photo.
        const QRect panelOnWindow(largePhoto->mapTo(run.form.get(), QPoint(0, 0)), largePhoto->size());
        const QRect photoOnWindow(photo->mapTo(run.form.get(), QPoint(0, 0)), photo->size());
        const auto* top = run.Find<QWidget>(QStringLiteral("PanelTop"));
        const QRect topOnWindow(top->mapTo(run.form.get(), QPoint(0, 0)), top->size());
        const QString where = QStringLiteral("large photo %1, photo %2, top panel %3")
                                  .arg(Shown(panelOnWindow), Shown(photoOnWindow), Shown(topOnWindow));
        QVERIFY2(panelOnWindow.intersects(photoOnWindow), qPrintable(where));
        QVERIFY2(rightToLeft ? panelOnWindow.left() == topOnWindow.left() + 5
                             : panelOnWindow.right() == topOnWindow.right() - 5,
                 qPrintable(where));
    }

    // Showing one product asks for each of its pictures once: the photo and, while the large
    // photo is open, the large photo, also when the product is shown again (a click on its row)
    // while its photo is still on its way.
    void eachPictureFetchedOnce_data() {
        QTest::addColumn<bool>("largeOpen");
        QTest::newRow("large photo closed") << false;
        QTest::newRow("large photo open") << true;
    }
    void eachPictureFetchedOnce() {
        QFETCH(bool, largeOpen);
        TestHttpServer server;
        StartedMainForm run({}, DownloadsWebPictures);
        QVERIFY(run.Start());
        UseServer(run, server);
        server.SetResponse(CannedResponse::Ok(EncodedPicture(168, 126), "image/jpeg"));
        auto* edit = run.Find<QLineEdit>(QStringLiteral("EditID1"));
        auto* photo = run.Find<QLabel>(QStringLiteral("Image_SI0"));
        auto* largePhoto = run.Find<QWidget>(QStringLiteral("PanelPhotoHiRes"));
        auto* list = run.Find<QAbstractItemView>(QStringLiteral("ProductList"));
        QVERIFY(edit && photo && largePhoto && list);
        if (largeOpen) {
            PasteInto(edit, QStringLiteral("100001"));
            QTRY_VERIFY(!photo->pixmap().isNull());
            QTest::mouseClick(photo, Qt::LeftButton, {}, QPoint(photo->width() / 2, photo->height() / 2));
            QTRY_VERIFY(largePhoto->isVisible());
            QTest::qWait(300);
        }
        // The pictures wait on the server until the product has been shown a second time: its
        // row clicked once the photo has been asked for (the window serves its events while the
        // photo is on its way, so the click comes from a timer).
        server.SetResponse(CannedResponse::Ok(EncodedPicture(168, 126), "image/jpeg").Held());
        server.ClearRequests();
        bool clicked = false;
        QTimer clickAgain;
        clickAgain.setInterval(20);
        connect(&clickAgain, &QTimer::timeout, this, [&] {
            if (clicked || server.RequestCount() == 0 || run.Focused() != u"300006")
                return;
            clicked = true;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->currentIndex()).center());
            QTimer::singleShot(300, this, [&server] { server.ReleaseHeld(); });
        });
        clickAgain.start();
        PasteInto(edit, QStringLiteral("300006"));
        QTRY_VERIFY(clicked);
        QTRY_COMPARE(photo->pixmap().size(), QSize(168, 126));
        QTest::qWait(500); // a further request would come meanwhile
        QHash<QByteArray, int> asked;
        for (const RecordedRequest& request : server.Requests())
            ++asked[request.path];
        QStringList counts;
        for (auto it = asked.begin(); it != asked.end(); ++it)
            counts << QString::fromLatin1(it.key()) + QStringLiteral(": %1").arg(it.value());
        QVERIFY2(asked.value("/de/media/catalog/PD01_168x126-j.jpg") == 1, qPrintable(counts.join(u'\n')));
        if (largeOpen)
            QVERIFY2(asked.value("/de/media/catalog/PD01_540x625-j.jpg") == 1,
                     qPrintable(counts.join(u'\n')));
        for (auto it = asked.begin(); it != asked.end(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(counts.join(u'\n')));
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
