/*
 * Checks the layout of the floating panels for the large photo and symbol, the rule for when the
 * large photo follows a new product, and the picture cache. The layout functions work on a frame
 * of plain numbers, so no window is needed. The cache tests use a local HTTP server and tell from
 * its request count and from image cache keys whether a picture was fetched, decoded again or
 * reused.
 */
#include "core/details/photo_panel_layout.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// The same size has to give the same bytes on each call, since webCache compares a fetched picture
// with a fresh encoding.
QByteArray Jpeg(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Starting values that the tests change one at a time. The minimum of 132 and the field height of
// 25 give the limits 132 and 157 used in follow_data.
TPhotoPanelFrame Frame() {
    TPhotoPanelFrame f;
    f.PanelTopWidth = 1000;
    f.PanelSubTopWidth = 600;
    f.PanelSubTopHeight = 150;
    f.PanelClientLeft = 4;
    f.PanelTopRightLeft = 700;
    f.PanelTopRightHeight = 131;
    f.SplitterTopMinimum = 132;
    f.EditID2Height = 25;
    return f;
}

} // namespace

class TestPhotoPanelLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The floating panels' sizes and places.
    void geometry() {
        TPhotoPanelFrame f = Frame();
        // The panel is the picture plus 30 in width and 15 in height, 408 by 298, and ends 5
        // before the right edge: x is 587.
        QCOMPARE(PhotoHiResGeometry(QSize(378, 283), f), QRect(1000 - 408 - 5, 0, 408, 298));
        // Wider than the details beside it: cut to their width - 5.
        f.PanelSubTopWidth = 300;
        QCOMPARE(PhotoHiResGeometry(QSize(378, 283), f), QRect(1000 - 295 - 5, 0, 295, 298));
        QCOMPARE(HiResLabelTop(QSize(378, 283)), 293);
        // Centred on the symbol panel's left edge, odd halves truncated.
        QCOMPARE(SymbolHiResGeometry(QSize(377, 283), f), QRect(4 + 700 - 407 / 2, 65, 407, 313));

        // Larger than the host: drawn scaled down in proportion, the panel within the host.
        const QSize host(1000, 600);
        // The width of 265 sets the scale: 283 * 265 / 378 is 198.4, cut to 198.
        QCOMPARE(PhotoHiResPictureSize(QSize(378, 283), f, host), QSize(265, 198)); // 300 - 35 wide
        f.PanelSubTopWidth = 2000;
        QCOMPARE(PhotoHiResPictureSize(QSize(378, 283), f, host), QSize(378, 283));
        // Here the height decides: 585 high at a ratio of 4 to 3 gives 780.
        QCOMPARE(PhotoHiResPictureSize(QSize(1600, 1200), f, host), QSize(780, 585)); // 600 - 15 high
        QCOMPARE(SymbolHiResPictureSize(QSize(377, 283), f, host), QSize(377, 283));
        QCOMPARE(SymbolHiResPictureSize(QSize(1600, 1200), f, host), QSize(673, 505)); // 600 - 65 - 30 high
        // Centred, the panel would start at 353 and end at 1056, beyond the host's 1000, so it
        // moves left to 297. Its bottom edge, 65 + 535, just meets the host's 600.
        QCOMPARE(SymbolHiResGeometry(QSize(673, 505), f, host), QRect(1000 - 703, 65, 703, 535));
        QCOMPARE(SymbolHiResGeometry(QSize(377, 283), f, QSize(500, 600)), QRect(500 - 407, 65, 407, 313));
    }

    // When the large photo follows a new product: the two limits of the details' height.
    void follow_data() {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("archive");
        QTest::addColumn<bool>("enlarged");
        QTest::addColumn<int>("subTopHeight");
        QTest::addColumn<int>("expected");
        const int none = int(THiResFollow::Nothing), refill = int(THiResFollow::Refill),
                  quick = int(THiResFollow::RefillWithQuickData);
        QTest::newRow("panel shown") << true << false << false << 10 << quick;
        QTest::newRow("taller than the minimum") << false << false << false << 133 << quick;
        // The limit itself does not count as taller; 133 does, as the row before shows.
        QTest::newRow("at the minimum, no archive") << false << false << false << 132 << none;
        QTest::newRow("at the minimum, archive") << false << true << false << 132 << refill;
        // An enlarged input raises the limit by the field's height, 132 + 25 = 157.
        QTest::newRow("enlarged: minimum + field") << false << false << true << 157 << none;
        QTest::newRow("enlarged: taller") << false << false << true << 158 << quick;
    }
    void follow() {
        QFETCH(bool, visible);
        QFETCH(bool, archive);
        QFETCH(bool, enlarged);
        QFETCH(int, subTopHeight);
        QFETCH(int, expected);
        TPhotoPanelFrame f = Frame();
        f.InputEnlarged = enlarged;
        f.PanelSubTopHeight = subTopHeight;
        QCOMPARE(int(HiResFollowsPhoto(visible, archive, f)), expected);
    }

    // A web picture is asked once; a failed fetch is asked again.
    void webCache() {
        TestHttpServer server;
        // The queued 404 answers the first request; the response set below answers those after it.
        server.QueueResponse(CannedResponse::Status(404, "Not Found", "<html></html>"));
        server.SetResponse(CannedResponse::Ok(Jpeg(30, 20), "image/jpeg"));
        HttpClient client;
        LocalArchive closed;
        const PictureChoice choice{PictureOrigin::Web, server.Url(QStringLiteral("/a.jpg")), {}};
        TPictureCache cache;
        // The failure gives an empty picture and leaves no entry behind, which is why the next
        // call asks again.
        QVERIFY(cache.Fetch(choice, {closed, client, {}, {}}).IsEmpty());
        QCOMPARE(cache.Fetch(choice, {closed, client, {}, {}}).Decode().size(), QSize(30, 20));
        QCOMPARE(cache.Fetch(choice, {closed, client, {}, {}}).Bytes, Jpeg(30, 20));
        // Three fetches, two requests: the third was served from the cache.
        QCOMPARE(server.RequestCount(), 2);
        QCOMPARE(cache.Count(), 1);
    }

    // The last four pictures shown stay decoded; an older one is decoded again from its kept
    // bytes, not fetched again. A clear forgets both.
    void decodedPictures() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok(Jpeg(30, 20), "image/jpeg"));
        HttpClient client;
        LocalArchive closed;
        const PictureSources sources{closed, client, {}, {}};
        auto choice = [&](int n) {
            return PictureChoice{PictureOrigin::Web, server.Url(QStringLiteral("/%1.jpg").arg(n)), {}};
        };
        TPictureCache cache;
        const QImage first = cache.FetchImage(choice(0), sources);
        QCOMPARE(first.size(), QSize(30, 20));
        // An equal cache key means the same image data, so nothing was decoded a second time.
        QCOMPARE(cache.FetchImage(choice(0), sources).cacheKey(), first.cacheKey());
        // Four more pictures fill the places for decoded ones and push out picture 0.
        for (int n = 1; n <= 4; ++n)
            QVERIFY(!cache.FetchImage(choice(n), sources).isNull());
        QCOMPARE(server.RequestCount(), 5);
        // Equal pixels under a new cache key show a fresh decoding, and the request count still at
        // 5 shows that the bytes had been kept.
        const QImage again = cache.FetchImage(choice(0), sources);
        QCOMPARE(again, first);
        QVERIFY(again.cacheKey() != first.cacheKey());
        QCOMPARE(server.RequestCount(), 5);
        cache.Clear();
        QCOMPARE(cache.Count(), 0);
        // After the clear the bytes are gone too, so this costs a sixth request.
        QVERIFY(!cache.FetchImage(choice(0), sources).isNull());
        QCOMPARE(server.RequestCount(), 6);
    }
};

QTEST_GUILESS_MAIN(TestPhotoPanelLayout)
#include "tst_photo_panel_layout.moc"
