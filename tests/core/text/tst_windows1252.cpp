/*
 * Checks the Windows-1252 conversion in both directions, byte by byte against the iconv tool and
 * then on the cases that comparison leaves out: unassigned bytes and characters outside the code
 * page. The tests share no state, and only the first needs an outside program.
 */
#include "core/text/windows1252.h"
#include "support/test_support.h"

#include <QTest>

using namespace zembrix;

class TestWindows1252 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every byte that iconv maps decodes to the same character here, and encodes back.
    void agreesWithIconv() {
        if (!test::HaveTool(QStringLiteral("iconv")))
            QSKIP("iconv is not installed");
        int compared = 0;
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            const test::ToolResult r = test::RunTool(QStringLiteral("iconv"),
                                                     {QStringLiteral("-f"), QStringLiteral("CP1252"), QStringLiteral("-t"), QStringLiteral("UTF-8")},
                                                     byte);
            if (!r.ok)
                continue; // a byte the code page leaves unassigned
            ++compared;
            const QString expected = QString::fromUtf8(r.out);
            QCOMPARE(FromWindows1252(byte), expected);
            bool lossless = false;
            QCOMPARE(ToWindows1252(expected, &lossless), byte);
            QVERIFY(lossless);
        }
        // 256 byte values less the five unassigned ones tested below leave 251. The floor keeps an
        // iconv that fails on everything, which the loop would skip, from passing with nothing
        // compared.
        QVERIFY(compared >= 251);
    }

    void unassignedBytesRoundTrip() {
        for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
            const QByteArray byte(1, char(b));
            QCOMPARE(ToWindows1252(FromWindows1252(byte)), byte);
        }
    }

    void missingCharactersBecomeQuestionMarks() {
        bool lossless = true;
        // The emoji is a surrogate pair in UTF-16 yet gives a single "?", so replacement goes by
        // character and not by code unit.
        QCOMPARE(ToWindows1252(QString::fromUtf16(u"a\u4E2Db\U0001F600c"), &lossless), QByteArray("a?b?c"));
        QVERIFY(!lossless);
        QCOMPARE(ToWindows1252(QString::fromUtf16(u"Müller €"), &lossless), QByteArray("M\xFCller \x80"));
        QVERIFY(lossless);
    }
};

QTEST_APPLESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
