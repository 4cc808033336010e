/*
 * Checks the web address and the caption that CadPreviewPage() builds from a filled
 * TCadPreviewInputs. Qt Test runs page() once for each row of page_data(), whose address column
 * holds just the part after the fixed start of the query. customerKey() stands apart because it
 * needs a sent part number that differs from the shown one.
 */
#include "core/details/cad_preview_address.h"

#include <QTest>

using namespace zembrix;

class TestCadPreviewAddress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void page_data() {
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("id1");
        QTest::addColumn<QString>("id2");
        QTest::addColumn<bool>("id2Visible");
        QTest::addColumn<QString>("address"); // after ".../start.do?part="
        QTest::addColumn<QString>("caption");
        QTest::newRow("codes") << "100003" << "" << "AB1" << "CD2" << true << "100003&id1=AB1&id2=CD2&zbcid=7"
                               << "100003 | AB1 | CD2";
        // The hidden code is still sent as id2=HID; it is missing from the caption alone.
        QTest::newRow("hidden code 2") << "100003" << "" << "AB1" << "HID" << false
                                       << "100003&id1=AB1&id2=HID&zbcid=7" << "100003 | AB1";
        QTest::newRow("empty codes") << "100003" << "" << "" << "" << false << "100003&id1=&id2=&zbcid=7"
                                     << "100003 | ";
        // An order ID takes the place of both codes: it is sent as id1 with its slash as %2F, and
        // id2 is dropped. The caption shows it unencoded.
        QTest::newRow("order id") << "100003" << "C1234-5/6" << "AB1" << "CD2" << true
                                  << "100003&id1=C1234-5%2F6&zbcid=7" << "100003 | C1234-5/6";
        // Values are encoded as UTF-8 bytes, so ä becomes %C3%A4. An & or = left as it is inside a
        // value would split the query.
        QTest::newRow("ampersand and umlaut") << "A&B" << "" << "x&y=1" << "ä ö" << true
                                              << "A%26B&id1=x%26y%3D1&id2=%C3%A4%20%C3%B6&zbcid=7"
                                              << "A&B | x&y=1 | ä ö";
    }
    void page() {
        QFETCH(QString, partNo);
        QFETCH(QString, orderId);
        QFETCH(QString, id1);
        QFETCH(QString, id2);
        QFETCH(bool, id2Visible);
        QFETCH(QString, address);
        QFETCH(QString, caption);
        TCadPreviewInputs in;
        in.WebBase = QStringLiteral("http://127.0.0.1:8080/de/de/");
        in.SiteLocale = QStringLiteral("de_de");
        in.PartNo = in.ShownPartNo = partNo;
        in.OrderId = orderId;
        in.EditID1 = id1;
        in.EditID2 = id2;
        in.EditID2Visible = id2Visible;
        in.CampaignSuffixAmp = QStringLiteral("&zbcid=7");
        const TCadPreviewPage page = CadPreviewPage(in);
        // The path /de/de/ of the web base does not reach the address; /eap/ and the site locale
        // follow the port directly.
        QCOMPARE(page.Address,
                 QStringLiteral("http://127.0.0.1:8080/eap/de_de/KXB3CAD2Preview/start.do?part=") + address);
        QCOMPARE(page.Caption, caption);
    }

    // A customer key in fast-type mode is sent as its part number; the caption shows the key.
    void customerKey() {
        TCadPreviewInputs in;
        in.WebBase = QStringLiteral("https://site.example/");
        in.SiteLocale = QStringLiteral("en_gb");
        in.PartNo = QStringLiteral("100003");
        in.ShownPartNo = QStringLiteral("MY-KEY 1");
        const TCadPreviewPage page = CadPreviewPage(in);
        // The closing & pins the end of the part number: 1000031 would not pass.
        QVERIFY(page.Address.startsWith(QLatin1String("https://site.example/eap/en_gb/KXB3CAD2Preview/start.do?part=100003&")));
        QCOMPARE(page.Caption, QStringLiteral("MY-KEY 1 | "));
    }
};

QTEST_GUILESS_MAIN(TestCadPreviewAddress)
#include "tst_cad_preview_address.moc"
