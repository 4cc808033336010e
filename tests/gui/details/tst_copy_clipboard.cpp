// The copy menus' writes on a real X clipboard (Xvfb), read back by xclip: an identity text,
// a link sent with its caption (text and HTML), and a QR code as a picture.
#include "support/main_form_fixture.h"
#include "support/qr_decode.h"
#include "support/x_clipboard.h"

#include <QAction>
#include <QJsonArray>
#include <QMenu>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

class TestCopyClipboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void copiesReadBack() {
        if (!HaveTool(QStringLiteral("xclip")) || QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs xclip and an X server");
        StartedMainForm started;
        QVERIFY(started.Start());
        ShownProduct& shown = started.form->Shown();
        shown.Select(shown.Model().Node(shown.Model().index(0, 0)));
        started.form->ShowProductDetails(false);
        const QString partNo = started.Focused();
        const auto trigger = [&](const char* name) {
            auto* item = started.form->findChild<QAction*>(QLatin1String(name));
            QVERIFY2(item, name);
            item->trigger();
        };

        trigger("CopyPartNoToClipboard");
        QCOMPARE(QString::fromUtf8(ReadXClipboard(QStringLiteral("UTF8_STRING"))), partNo + QStringLiteral("\r\n"));

        trigger("CopyDataSheet");
        const QString link = started.State().Details.Links.LnkLabelDatasheet.Link;
        QVERIFY(!link.isEmpty());
        QVERIFY(QString::fromUtf8(ReadXClipboard(QStringLiteral("UTF8_STRING"))).contains(link));
        QVERIFY(ParsedHtml(ReadXClipboard(QStringLiteral("text/html"))).contains(QStringLiteral("href=") + link));

        if (!HaveTool(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        auto* qr = started.form->findChild<QMenu*>(QStringLiteral("QRCodeDataSheetMain"));
        QVERIFY(qr);
        qr->popup(QPoint(10, 10));
        QTRY_VERIFY(qr->isVisible());
        qr->hide();
        trigger("QRCopyDataSheet");
        QCOMPARE(DecodeQrPicture(QImage::fromData(ReadXClipboard(QStringLiteral("image/png")), "PNG")), link);
    }
};

QTEST_MAIN(TestCopyClipboard)
#include "tst_copy_clipboard.moc"
