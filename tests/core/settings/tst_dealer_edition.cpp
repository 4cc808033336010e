// The dealer edition's texts and picture as a dealer folder gives them.
#include "core/settings/dealer_edition.h"

#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;

namespace {

// Opening for writing truncates, so a second call for the same path replaces the content. The file
// is closed when the local QFile goes out of scope, before the caller reads it.
bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestDealerEdition : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fixtureFolder() {
        TDealerEdition edition;
        QString error;
        QVERIFY2(ReadDealerFolder(test::FixturesFolder() + QStringLiteral("/dealer/good"), edition, &error), qPrintable(error));
        QVERIFY(edition.Active());
        QCOMPARE(edition.Name, QStringLiteral("Muster Technik"));
        // The template contains equals signs itself, so a text line may be split only at its first
        // one. The placeholders arrive unfilled.
        QCOMPARE(edition.LinkTemplate, QStringLiteral("https://dealer.example/shop?art=%1;len=%2&type=%3"));
        QCOMPARE(edition.DownloadLink, QStringLiteral("https://dealer.example/download"));
        QCOMPARE(edition.PictureHint, QStringLiteral("Muster Technik, your dealer"));
        QCOMPARE(edition.Key, quint16(4711));
        QVERIFY(edition.CrossReferenceTool);
        // A folder without a picture is still a valid dealer folder.
        QVERIFY(edition.Picture.isNull());
    }

    void texts_data() {
        QTest::addColumn<QByteArray>("texts");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("crossReference");
        // Empty input is valid and means no dealer, unlike a name without a key, which is refused
        // further down.
        QTest::newRow("standard edition: nothing") << QByteArray("") << true << 0 << false;
        QTest::newRow("BOM, CRLF, blanks around") << QByteArray("\xEF\xBB\xBF 1000 = A \r\n1004= 7 \r\n") << true << 7 << false;
        QTest::newRow("key 0") << QByteArray("1000=A\n1004=0\n") << true << 0 << false;
        QTest::newRow("key 65535") << QByteArray("1000=A\n1004=65535\n1005=1\n") << true << 65535 << true;
        QTest::newRow("flag in any case") << QByteArray("1000=A\n1004=1\n1005=TRUE\n") << true << 1 << true;
        QTest::newRow("flag false") << QByteArray("1000=A\n1004=1\n1005=no\n") << true << 1 << false;
        // One more than a quint16 can hold. Narrowing it without a range check would wrap to 0,
        // which is a valid key.
        QTest::newRow("key 65536") << QByteArray("1000=A\n1004=65536\n") << false << 0 << false;
        QTest::newRow("key negative") << QByteArray("1000=A\n1004=-1\n") << false << 0 << false;
        QTest::newRow("key not a number") << QByteArray("1000=A\n1004=12a\n") << false << 0 << false;
        // Too large even for 64 bits, so the conversion itself has to report the overflow.
        QTest::newRow("key huge") << QByteArray("1000=A\n1004=99999999999999999999\n") << false << 0 << false;
        QTest::newRow("name without key") << QByteArray("1000=A\n") << false << 0 << false;
        QTest::newRow("unknown number") << QByteArray("1000=A\n1004=1\n1006=x\n") << false << 0 << false;
        QTest::newRow("no equals sign") << QByteArray("1000 A\n") << false << 0 << false;
    }
    void texts() {
        QFETCH(QByteArray, texts);
        QFETCH(bool, ok);
        QFETCH(int, key);
        QFETCH(bool, crossReference);
        TDealerEdition edition;
        // A marker to detect partial writes. Most failing rows have a good 1000=A before the bad
        // line, so a parser that wrote straight into the edition would leave A here.
        edition.Name = QStringLiteral("before");
        QString error;
        QCOMPARE(ParseDealerTexts(texts, edition, &error), ok);
        if (!ok) {
            // A bad folder changes nothing and says why.
            QCOMPARE(edition.Name, QStringLiteral("before"));
            QVERIFY(!error.isEmpty());
            // For refused texts the key and crossReference columns are only fillers and are not
            // compared.
            return;
        }
        QCOMPARE(int(edition.Key), key);
        QCOMPARE(edition.CrossReferenceTool, crossReference);
    }

    void folderWithPicture() {
        QTemporaryDir dir;
        QVERIFY(Write(dir.filePath("dealer.txt"), "1000=A\n1004=5\n"));
        // Width and height differ so that swapping them would be noticed.
        QImage picture(12, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(dir.filePath("dealer.png")));
        TDealerEdition edition;
        QVERIFY(ReadDealerFolder(dir.path(), edition, nullptr));
        QCOMPARE(edition.Picture.size(), QSize(12, 8));
        QCOMPARE(edition.Picture.pixelColor(3, 3), QColor(Qt::green));

        // A picture that is no picture is refused.
        QVERIFY(Write(dir.filePath("dealer.png"), "not a picture"));
        QString error;
        // A missing picture is accepted, but one that cannot be loaded fails the whole read, and
        // the error names the file.
        QVERIFY(!ReadDealerFolder(dir.path(), edition, &error));
        QVERIFY(error.contains("dealer.png"));
    }

    void standardEdition() {
        // No texts in the folder, and none built into this program.
        QTemporaryDir dir;
        TDealerEdition edition;
        // Set first to show that reading an empty folder succeeds and leaves the edition inactive,
        // although it had a name. A failed parse, by contrast, keeps the old name.
        edition.Name = QStringLiteral("before");
        QVERIFY(ReadDealerFolder(dir.path(), edition, nullptr));
        QVERIFY(!edition.Active());
        // This holds only while the test program is built without dealer texts.
        QVERIFY(!BuiltInDealerEdition().Active());
        QVERIFY(BuiltInDealerEdition().LinkTemplate.isEmpty());
    }
};

// No GUI application is created. QImage works without one; QPixmap would not.
QTEST_GUILESS_MAIN(TestDealerEdition)
#include "tst_dealer_edition.moc"
