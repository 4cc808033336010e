// The clipboard text: how much of it is read, and how it is cleaned before the look-up.
#include "core/text/clipboard_text.h"

#include <QTest>

using namespace zembrix;

// Two functions take the same raw text: CleanClipboardText drops a short prefix and unwanted
// characters, and ClipboardSearchText goes further and leaves the text to look up.
// ClipboardTextToRead decides beforehand how much is taken at all.
class TestClipboardText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleaning_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<QString>("searched");

        QTest::newRow("TAB at position 4") << "ABC\t100001"
                                           << "100001"
                                           << "100001";
        // Positions count from 1. A first TAB up to position 5 is removed with what precedes it;
        // from position 6 on, the text before it stays.
        QTest::newRow("TAB at position 5") << "ABCD\t100001"
                                           << "100001"
                                           << "100001";
        QTest::newRow("TAB at position 6 keeps the prefix") << "ABCDE\t100001"
                                                            << "ABCDE\t100001"
                                                            << "ABCDE100001";
        QTest::newRow("TAB at position 12") << "ABCDEFGHIJK\t100001"
                                            << "ABCDEFGHIJK\t100001"
                                            << "ABCDEFGHIJK100001";
        QTest::newRow("TAB first") << "\t100001"
                                   << "100001"
                                   << "100001";
        // After the first cut, the second TAB is at position 2 of what is left, but the prefix
        // rule is not applied again. The search text just loses that TAB.
        QTest::newRow("only the first TAB counts") << "1\t2\t3"
                                                   << "2\t3"
                                                   << "23";
        QTest::newRow("line breaks kept, blanks and parentheses go") << "VTUG-10-B\r\nAB-5"
                                                                     << "VTUG-10-B\r\nAB-5"
                                                                     << "VTUG-10-BAB-5";
        QTest::newRow("parentheses and inner blanks") << " (100 001)\n"
                                                      << " (100 001)\n"
                                                      << "100001";
        // The blank before the dropped letters stays in the cleaned text and goes in the search
        // text.
        QTest::newRow("non-ASCII dropped") << QString::fromUtf8("Ä100001 µ€") << "100001 "
                                           << "100001";
        // The literal is split because a hex escape takes in every hex digit after it: \x01
        // followed directly by 00 would be read as one number. Codes 0x01 and 0x1B go, while 0x7F
        // stays in both results.
        QTest::newRow("control characters dropped") << QStringLiteral("1\x01"
                                                                      "00\x1b"
                                                                      "001\x7f")
                                                    << "100001\x7f"
                                                    << "100001\x7f";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void cleaning() {
        QFETCH(QString, raw);
        QFETCH(QString, cleaned);
        QFETCH(QString, searched);
        QCOMPARE(CleanClipboardText(raw), cleaned);
        // This call gets the raw text too, so it must do the cleaning itself.
        QCOMPARE(ClipboardSearchText(raw), searched);
    }

    void sizeRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");

        QTest::newRow("0 units") << QString() << QString();
        QTest::newRow("1 unit") << "7"
                                << "7";
        QTest::newRow("398 units") << QString(398, u'9') << QString(398, u'9');
        // At 399 units nothing is read; the text is not shortened to 398.
        QTest::newRow("399 units") << QString(399, u'9') << QString();
        // The NUL is added as a QChar, since a plain C string would end there.
        QTest::newRow("cut at the first NUL")
            << QStringLiteral("1000") + QChar(0) + QStringLiteral("01") << QStringLiteral("1000");
        QTest::newRow("NUL first") << QString(QChar(0)) + QStringLiteral("1") << QString();
    }
    void sizeRead() {
        QFETCH(QString, text);
        QFETCH(QString, read);
        QCOMPARE(ClipboardTextToRead(text), read);
    }
};

QTEST_APPLESS_MAIN(TestClipboardText)
#include "tst_clipboard_text.moc"
