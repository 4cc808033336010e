// The copy menus' writes on a real X clipboard (Xvfb), read back by xclip: an identity text,
// a link sent with its caption (text and HTML), and a QR code as a picture.
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/qr_decode.h"
#include "support/x_clipboard.h"

#include <QJsonArray>
#include <QTest>
#include <QToolButton>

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
        auto* datasheet = started.Find<QToolButton>(QStringLiteral("BtnDataSheet"));

        // The part number's menu, opened by a click on it.
        QVERIFY(
            ChooseFromClickedMenu(started.Find(QStringLiteral("LabelPartNo")), {"CopyPartNoToClipboard"}));
        QCOMPARE(QString::fromUtf8(ReadXClipboard(QStringLiteral("UTF8_STRING"))), partNo + QStringLiteral("\r\n"));

        QVERIFY(ChooseFromDropDown(datasheet, QStringLiteral("CopyDataSheet")));
        const QString link = started.State().Details.Links.LnkLabelDatasheet.Link;
        QVERIFY(!link.isEmpty());
        QVERIFY(QString::fromUtf8(ReadXClipboard(QStringLiteral("UTF8_STRING"))).contains(link));
        QVERIFY(ParsedHtml(ReadXClipboard(QStringLiteral("text/html"))).contains(QStringLiteral("href=") + link));

        if (!HaveTool(QStringLiteral("zbarimg")))
            QSKIP("zbarimg is not installed");
        // The QR-code sub-menu makes the code as it opens; its copy item copies it.
        QVERIFY(ChooseFromDropDown(datasheet, {"QRCodeDataSheetMain", "QRCopyDataSheet"}));
        QCOMPARE(DecodeQrPicture(QImage::fromData(ReadXClipboard(QStringLiteral("image/png")), "PNG")), link);
    }
};

QTEST_MAIN(TestCopyClipboard)
#include "tst_copy_clipboard.moc"
