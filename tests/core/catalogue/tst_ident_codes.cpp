// Strokes in type codes, the stroke limits and the splitting of ident-code pairs.
#include "core/catalogue/ident_codes.h"

#include <QTest>

using namespace zembrix;

// Tests free functions with fixed inputs, so nothing is loaded and no method depends on another.
// Most cases are tables of a type or text and the result expected for it; a new rule should get a
// row there.
class TestIdentCodes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typeWithStroke_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four blanks") << "DSBC-32-    -PPVA" << "100" << "DSBC-32-100-PPVA";
        // All places are filled, not just the first one.
        QTest::newRow("every placeholder") << "A-    -B-    " << "5" << "A-5-B-5";
        QTest::newRow("dash blank dash") << "DSNU-25- -P" << "100" << "DSNU-25-100-P";
        QTest::newRow("dash ellipsis dash") << "DSNU-25-…-P" << "12.5" << "DSNU-25-12.5-P";
        // At the end of the code the stroke is appended: the dash stays, and so does the X in the
        // next row.
        QTest::newRow("ends with a dash") << "EGC-70-" << "100" << "EGC-70-100";
        QTest::newRow("ends with X") << "SLT-10-X" << "100" << "SLT-10-X100";
        QTest::newRow("no place for it") << "ZETA-1" << "100" << "ZETA-1";
        // A stroke that is no number leaves the type as it was, placeholder included, so the
        // result shows that it is still open.
        QTest::newRow("not a number") << "DSBC-32-    -PPVA" << "abc" << "DSBC-32-    -PPVA";
        QTest::newRow("a decimal comma is no number") << "EGC-70-" << "12,5" << "EGC-70-";
        QTest::newRow("empty stroke") << "EGC-70-" << "" << "EGC-70-";
        QTest::newRow("case counts") << "slt-10-x" << "100" << "slt-10-x";
    }
    void typeWithStroke() {
        QFETCH(QString, type);
        QFETCH(QString, stroke);
        QFETCH(QString, expected);
        QCOMPARE(TypeWithStroke(type, stroke), expected);
    }

    void strokeFromTypeCode_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected");
        // The stroke is the number directly after the first numeric field. In "ADN-S-20-100-A"
        // that field is 20, so the result is 100.
        QTest::newRow("size, then stroke") << "DSBC-32-100-PPVA" << "100";
        QTest::newRow("letters, size, stroke") << "ADN-S-20-100-A" << "100";
        // The field after 32 is "PPVA", so the search ends there and the 100 further on is not
        // taken for the stroke.
        QTest::newRow("size, then letters") << "DSBC-32-PPVA-100" << "";
        QTest::newRow("letters, then no number") << "ADN-S-20-A" << "";
        QTest::newRow("no fields") << "ZETA" << "";
    }
    void strokeFromTypeCode() {
        QFETCH(QString, type);
        QFETCH(QString, expected);
        QCOMPARE(GetStrokeFromTypeCode(type), expected);
    }

    void strokeLimits_data() {
        QTest::addColumn<QString>("stroke");
        QTest::addColumn<bool>("valid");
        QTest::newRow("minimum") << "1" << true;
        // Both limits belong to the valid range, and 500.6 is just outside. The fraction shows
        // that the values are not compared as whole numbers.
        QTest::newRow("maximum") << "500.5" << true;
        QTest::newRow("inside") << "250" << true;
        QTest::newRow("below") << "0.9" << false;
        QTest::newRow("above") << "500.6" << false;
        // A unit after the number makes the input invalid; it is not cut off.
        QTest::newRow("not a number") << "10 mm" << false;
        QTest::newRow("empty") << "" << false;
    }
    void strokeLimits() {
        QFETCH(QString, stroke);
        QFETCH(bool, valid);
        // The order is part number, minimum, maximum, unit; the limits are texts and are converted
        // for the check.
        const TXLengthInfo limits{QStringLiteral("100002"), QStringLiteral("1"), QStringLiteral("500.5"),
                                  QStringLiteral("mm")};
        const TXLengthCheck check = CheckXLength(&limits, stroke);
        // The limits and their text depend on the article alone, so they are expected for an
        // invalid or empty stroke as well.
        QVERIFY(check.HasLimits);
        QCOMPARE(check.LimitsText, QStringLiteral(" 1..500.5mm"));
        QCOMPARE(check.Valid, valid);
    }

    // A null pointer stands for an article without limits. Even a proper number is then not valid,
    // so callers must look at HasLimits to tell this from a stroke out of range.
    void noLimitsClearEverything() {
        const TXLengthCheck check = CheckXLength(nullptr, QStringLiteral("100"));
        QVERIFY(!check.HasLimits);
        QVERIFY(check.LimitsText.isEmpty());
        QVERIFY(!check.Valid);
    }

    void splitIdentCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code1");
        QTest::addColumn<QString>("code2");
        // Blanks around the codes go, and whatever follows a second separator is dropped.
        QTest::newRow("TAB") << " VTUG-10 \t AB-5 \tmore" << "VTUG-10" << "AB-5";
        QTest::newRow("CR LF") << "VTUG-10\r\nAB-5" << "VTUG-10" << "AB-5";
        QTest::newRow("LF") << "VTUG-10\nAB-5\nmore" << "VTUG-10" << "AB-5";
        QTest::newRow("bar") << "VTUG-10 | AB-5" << "VTUG-10" << "AB-5";
        QTest::newRow("semicolon") << "VTUG-10;AB-5" << "VTUG-10" << "AB-5";
        // Separators have a rank and not just a position: the TAB splits the text although the bar
        // comes first, and the bar stays in the first code.
        QTest::newRow("TAB before bar") << "VTUG-10|x\tAB-5" << "VTUG-10|x" << "AB-5";
        QTest::newRow("one code") << " VTUG-10 " << "VTUG-10" << "";
        QTest::newRow("trailing TAB is trimmed") << "VTUG-10\t" << "VTUG-10" << "";
    }
    void splitIdentCodes() {
        QFETCH(QString, text);
        QFETCH(QString, code1);
        QFETCH(QString, code2);
        const auto [first, second] = SplitIdentCodes(text);
        QCOMPARE(first, code1);
        QCOMPARE(second, code2);
    }

    void identCodeStarts() {
        const TCatalogueColumn starts(QStringList{"VT", "HM"});
        QVERIFY(IsIdentCodeStart(QStringLiteral("VTUG-10"), starts));
        QVERIFY(IsIdentCodeStart(QStringLiteral("hm-1"), starts)); // without regard to case
        // A text shorter than the start does not match, and in the next line a start further
        // inside the code does not count.
        QVERIFY(!IsIdentCodeStart(QStringLiteral("V"), starts));
        QVERIFY(!IsIdentCodeStart(QStringLiteral("XVT"), starts));
    }

    void numbers() {
        // The bounds are those of a signed 32-bit integer, and the next list goes one beyond on
        // both sides.
        for (const char* yes : {"0", "-2147483648", "2147483647", "+12"})
            QVERIFY2(ReadsAsInteger(QLatin1String(yes)), yes);
        // Digits of other scripts are refused too, which is why this list is read as UTF-8 and the
        // others as Latin-1.
        for (const char* no : {"", "-", "2147483648", "-2147483649", " 1", "1.0", "1e3", "١٢"})
            QVERIFY2(!ReadsAsInteger(QString::fromUtf8(no)), no);
        double value = 0;
        QVERIFY(ReadInvariantNumber(QStringLiteral("12.5"), &value));
        QCOMPARE(value, 12.5);
        // The second argument may be left out when only the answer is wanted.
        QVERIFY(ReadInvariantNumber(QStringLiteral("1e3")));
        // Commas are refused both as decimal and as thousands separators, and so are "inf" and
        // "nan", which Qt's own conversion to double would accept.
        for (const char* no : {"12,5", "1,000", "inf", "nan", "", "abc"})
            QVERIFY2(!ReadInvariantNumber(QLatin1String(no)), no);
    }
};

QTEST_GUILESS_MAIN(TestIdentCodes)
#include "tst_ident_codes.moc"
