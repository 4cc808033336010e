// The dealer link: the template's placeholders filled in one pass, each value encoded.
#include "core/details/dealer_link.h"

#include <QTest>

using namespace zembrix;

class TestDealerLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void link_data() {
        QTest::addColumn<QString>("linkTemplate");
        QTest::addColumn<QString>("partNo");
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<bool>("strokeShown");
        QTest::addColumn<QString>("typeCode");
        QTest::addColumn<QString>("link");
        const QString all = QStringLiteral("https://d.example/?p=%1&x=%2&t=%3");
        // The stroke 125 is passed but not shown, so %2 stays in the link as it stands instead of
        // turning into an empty value.
        QTest::newRow("stroke hidden: %2 kept")
            << all << "100001" << "125" << false << "ABC-10" << "https://d.example/?p=100001&x=%2&t=ABC-10";
        QTest::newRow("stroke shown")
            << all << "100001" << "125" << true << "ABC-10" << "https://d.example/?p=100001&x=125&t=ABC-10";
        // A percent sign is itself encoded as %25, so A%3B becomes A%253B. That result contains
        // %2, which a second pass over the link would take for a placeholder.
        QTest::newRow("a type holding %3 is not scanned again")
            << all << "1" << "" << false << "A%3B" << "https://d.example/?p=1&x=%2&t=A%253B";
        QTest::newRow("a part number holding %2 is not scanned again")
            << all << "%2" << "9" << true << "T" << "https://d.example/?p=%252&x=9&t=T";
        // In UTF-8 ä is the two bytes C3 A4, hence %C3%A4. The blank becomes %20, not a plus sign.
        QTest::newRow("values encoded: & blank ä")
            << all << "1" << "" << false << "A&B ä" << "https://d.example/?p=1&x=%2&t=A%26B%20%C3%A4";
        // Both %1 become 7, while %4, the % before a slash and the % that ends the template are
        // copied unchanged.
        QTest::newRow("repeated and unknown placeholders")
            << "%1/%1/%4/%/%" << "7" << "" << false << "" << "7/7/%4/%/%";
        QTest::newRow("no placeholders") << "https://d.example/" << "7" << "1" << true << "T" << "https://d.example/";
    }
    void link() {
        QFETCH(QString, linkTemplate);
        QFETCH(QString, partNo);
        QFETCH(QString, stroke);
        QFETCH(bool, strokeShown);
        QFETCH(QString, typeCode);
        QFETCH(QString, link);
        QCOMPARE(BuildDealerLink(linkTemplate, {partNo, stroke, strokeShown, typeCode}), link);
    }
};

QTEST_GUILESS_MAIN(TestDealerLink)
#include "tst_dealer_link.moc"
