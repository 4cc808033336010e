/*
 * Checks unit conversion, number formatting, value texts, the feature list and the choice of a
 * language text. Refusals are raised as exceptions, and Catch turns them into a class name and
 * message to compare, with the class name "none" when nothing was raised. Table-driven tests come
 * in pairs: a slot ending in _data fills the rows, and Qt Test runs the slot of the same name once
 * per row. One unit table, built with the test object, serves the conversion and value text tests,
 * which hold plain pointers into it.
 */
#include "core/services/datasheet_model.h"
#include "core/services/json_text.h"
#include "service_test_support.h"

#include <QTest>
#include <bit>
#include <nlohmann/json.hpp>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// A unit table like the service's: temperatures on kelvin, lengths on metre, two units whose
// base the table does not list, and one with a factor of zero.
std::unique_ptr<TPdhDatasheetUnits> SampleUnits() {
    // The arguments of AddUnit are the id, the base id, the display text and the factor to the
    // base. Offsets are not passed in, yet GC and FA have one afterwards.
    auto units = std::make_unique<TPdhDatasheetUnits>(QStringLiteral("EN"));
    units->AddUnit(QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K"), 1.0);
    units->AddUnit(QStringLiteral("GC"), QStringLiteral("K"), QStringLiteral("\u00b0C"), 1.0);
    units->AddUnit(QStringLiteral("FA"), QStringLiteral("K"), QStringLiteral("\u00b0F"), 5.0 / 9.0);
    units->AddUnit(QStringLiteral("M"), QString(), QStringLiteral("m"), 1.0);
    units->AddUnit(QStringLiteral("MM"), QStringLiteral("M"), QStringLiteral("mm"), 0.001);
    units->AddUnit(QStringLiteral("N"), QString(), QStringLiteral("N"), 1.0);
    // U1 and U2 name the same missing base, so they can still be converted into each other. V1
    // names a different missing base and must be refused.
    units->AddUnit(QStringLiteral("U1"), QStringLiteral("ZZ"), QStringLiteral("u1"), 2.0);
    units->AddUnit(QStringLiteral("U2"), QStringLiteral("ZZ"), QStringLiteral("u2"), 4.0);
    units->AddUnit(QStringLiteral("V1"), QStringLiteral("YY"), QStringLiteral("v1"), 1.0);
    units->AddUnit(QStringLiteral("Z0"), QStringLiteral("M"), QStringLiteral("z"), 0.0);
    // Runs after the last AddUnit, and the checks on BaseUnit read the table as it stands after
    // this call.
    units->Link();
    return units;
}

// The decimal separator comes first, the thousands separator second.
const NumberFormat kEnglish{u'.', u','};
const NumberFormat kSwapped{u',', u'.'};

} // namespace

class TestDatasheetModel : public QObject {
    Q_OBJECT
    std::unique_ptr<TPdhDatasheetUnits> units = SampleUnits();
    // Gives null for an unknown id. The pointer belongs to the table, so it must not outlive
    // units.
    const TPdhDatasheetUnit* Unit(const char* id) const { return units->GetUnitById(QString::fromLatin1(id)); }

private Q_SLOTS:
    void offsetsAndLinks() {
        // Compared as bits because QCOMPARE on doubles tolerates small differences. The pattern is
        // about 255.372, which is 459.67 × 5/9, so the offset is in kelvin and is added after
        // scaling: 68 × 5/9 + 255.372 = 293.15.
        QCOMPARE(std::bit_cast<quint64>(Unit("FA")->Offset), quint64(0x406FEBE93E93E93FULL));
        QCOMPARE(Unit("GC")->Offset, 273.15);
        QCOMPARE(Unit("MM")->Offset, 0.0);
        QVERIFY(Unit("K")->BaseUnit == nullptr);  // its own base
        QVERIFY(Unit("M")->BaseUnit == nullptr);  // no base id
        QVERIFY(Unit("GC")->BaseUnit == Unit("K"));
        QVERIFY(Unit("U1")->BaseUnit == nullptr); // base not in the table
        QVERIFY(Unit("nope") == nullptr);
        QCOMPARE(Catch([&] { units->AddUnit(QStringLiteral("GC"), {}, {}, 1.0); }).message,
                 QStringLiteral("Unit id GC occurs twice"));
    }

    void convertUnitValue_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("expected"); // the number formatted, or the message raised
        // 20 + 273.15 gives 293.15 K, and (293.15 − 255.372) ÷ (5/9) gives 68.
        QTest::newRow("GC to FA, same base") << "GC" << "FA" << 20.0 << "68";
        QTest::newRow("GC to its base") << "GC" << "K" << 20.0 << "293.15";
        QTest::newRow("FA to GC") << "FA" << "GC" << 68.0 << "20";
        QTest::newRow("base to GC") << "K" << "GC" << 293.15 << "20";
        QTest::newRow("base to FA") << "K" << "FA" << 293.15 << "68";
        QTest::newRow("mm to m") << "MM" << "M" << 1500.0 << "1.5";
        QTest::newRow("m to mm") << "M" << "MM" << 2.5 << "2,500";
        QTest::newRow("same unit") << "MM" << "MM" << 7.25 << "7.25";
        // With no unit on either side the value passes through unchanged. A unit missing on one
        // side only is an error, as the "from none" and "to none" rows show.
        QTest::newRow("both none") << "" << "" << 7.0 << "7";
        // 10 × 2 = 20 in the missing base, and 20 ÷ 4 = 5. Matching base ids are enough here,
        // although BaseUnit is null for both.
        QTest::newRow("unresolved, same base id") << "U1" << "U2" << 10.0 << "5";
        QTest::newRow("from none") << "" << "M" << 1.0 << "Unable to convert to unit: unit is unassigned";
        QTest::newRow("to none") << "M" << "" << 1.0 << "Unable to convert to unit: unit is unassigned";
        QTest::newRow("unrelated bases") << "MM" << "K" << 1.0 << "Unable to convert from unit MM to K";
        // M and N both have a null BaseUnit, so two equal null pointers must not be taken for a
        // shared base.
        QTest::newRow("two base units") << "M" << "N" << 1.0 << "Unable to convert from unit M to N";
        QTest::newRow("base and own base") << "M" << "K" << 1.0 << "Unable to convert from unit M to K";
        QTest::newRow("unresolved, other base id") << "U1" << "V1" << 1.0 << "Unable to convert from unit U1 to V1";
        QTest::newRow("unresolved to resolved") << "U1" << "MM" << 1.0 << "Unable to convert from unit U1 to MM";
        // Going to Z0 would divide by its factor of zero, so it is refused from the base and from
        // a sibling unit alike. Going from Z0 only multiplies, so 3 becomes 0.
        QTest::newRow("zero factor from base") << "M" << "Z0" << 1.0 << "Unable to convert from unit M to Z0";
        QTest::newRow("zero factor, same base") << "MM" << "Z0" << 1.0 << "Unable to convert from unit MM to Z0";
        QTest::newRow("zero factor to base") << "Z0" << "M" << 3.0 << "0";
    }
    void convertUnitValue() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, x);
        QFETCH(QString, expected);
        QString result;
        // If the call raises, result stays empty and the message is compared instead. Formatting
        // rounds the number, so this table does not see errors in the last digits.
        const Caught caught = Catch([&] {
            result = TPdhDatasheetNumericValue::FormatNumber(
                ConvertUnitValue(units->GetUnitById(from), units->GetUnitById(to), x), kEnglish);
        });
        if (caught.className == QLatin1String("none")) {
            QCOMPARE(result, expected);
        } else {
            QCOMPARE(caught.className, QStringLiteral("EProgramError"));
            QCOMPARE(caught.message, expected);
        }
    }

    void celsiusToFahrenheitLiesNearSixtyEight() {
        const double f = ConvertUnitValue(Unit("GC"), Unit("FA"), 20.0);
        // Checks the unrounded number. Neighbouring doubles near 68 lie about 1.4e-14 apart, so
        // the limit leaves room for some 70 steps of rounding error but not for a wrong constant.
        QVERIFY2(std::fabs(f - 68.0) < 1e-12, qPrintable(QString::number(f, 'g', 17)));
    }

    void formatNumber_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<QString>("expected");
        // Nonzero numbers below 0.001 in size are written in scientific form, while 0.001 itself
        // stays in plain form.
        QTest::newRow("5E-4") << 0.0005 << false << "5E-4";
        QTest::newRow("negative 5E-4") << -0.0005 << false << "-5E-4";
        QTest::newRow("four decimals") << 0.00012345 << false << "1.2345E-4";
        // The mantissa keeps at most four decimals, so 1.23456 becomes 1.2346.
        QTest::newRow("rounded mantissa") << 0.000123456 << false << "1.2346E-4";
        // The mantissa 9.9999999 rounds up to 10, so it must become 1 with the exponent raised
        // from -4 to -3. The form was chosen before rounding, which is why the result is not
        // 0.001.
        QTest::newRow("mantissa carries") << 0.00099999999 << false << "1E-3";
        QTest::newRow("tiny") << 1.5e-12 << false << "1.5E-12";
        QTest::newRow("0.001") << 0.001 << false << "0.001";
        QTest::newRow("zero") << 0.0 << false << "0";
        // The sign bit of a negative zero must not show up as a minus.
        QTest::newRow("negative zero") << -0.0 << false << "0";
        QTest::newRow("two and a half million") << 2500000.5 << false << "2,500,000.5";
        QTest::newRow("swapped separators") << 2500000.5 << true << "2.500.000,5";
        QTest::newRow("swapped, scientific") << 0.00012345 << true << "1,2345E-4";
        // The seventh decimal is a 5 and lifts the sixth from 1 to 2.
        QTest::newRow("six decimals, half up") << 1234.5678915 << false << "1,234.567892";
        QTest::newRow("trailing zeros dropped") << 12.5 << false << "12.5";
        // The sum is stored as 0.30000000000000004, and rounding to six decimals removes the tail.
        QTest::newRow("binary noise") << 0.1 + 0.2 << false << "0.3";
        // Rounding carries into a fourth whole digit, so grouping has to work on the rounded
        // number.
        QTest::newRow("rounds to whole") << 999.9999999 << false << "1,000";
        QTest::newRow("negative grouped") << -1234.5 << false << "-1,234.5";
        QTest::newRow("hundreds") << 123.0 << false << "123";
        // This is beyond the range of a 64-bit integer, so the whole part cannot be taken through
        // one.
        QTest::newRow("large") << 1e20 << false << "100,000,000,000,000,000,000";
    }
    void formatNumber() {
        QFETCH(double, x);
        QFETCH(bool, swapped);
        QFETCH(QString, expected);
        QCOMPARE(TPdhDatasheetNumericValue::FormatNumber(x, swapped ? kSwapped : kEnglish), expected);
    }

    void formatFromLocale() {
        // The locale is named outright, so the result does not depend on the settings of the
        // machine.
        const NumberFormat german = NumberFormat::FromLocale(QLocale(QStringLiteral("de_DE")));
        QCOMPARE(german.decimalSeparator, QChar(u','));
        QCOMPARE(german.thousandSeparator, QChar(u'.'));
        // The 6 is an upper limit on decimals, not a fixed count, so 1234.5 keeps just one. The
        // flag after it turns grouping on.
        QCOMPARE(FormatFixed(1234.5, 6, true, german), QStringLiteral("1.234,5"));
        QCOMPARE(FormatFixed(1234.5, 6, false, german), QStringLiteral("1234,5"));
    }

    void valueTexts_data() {
        QTest::addColumn<QString>("featureUnit");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("hasMax");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<QString>("maxUnit");
        QTest::addColumn<QString>("expected"); // the text, or the message raised
        QTest::newRow("single") << "MM" << 10.0 << "MM" << false << 0.0 << "" << "10 mm";
        QTest::newRow("single, no unit") << "" << 10.0 << "" << false << 0.0 << "" << "10";
        // When both ends share a unit, its text is written once, after the upper number.
        QTest::newRow("range, one unit") << "MM" << 10.0 << "MM" << true << 50.0 << "MM"
                                         << QStringLiteral("10 \u2026 50 mm");
        // Both numbers are given in the feature's unit, and the units beside them only choose the
        // display: 2000 mm is shown as 2 m.
        QTest::newRow("range, two units") << "MM" << 10.0 << "MM" << true << 2000.0 << "M"
                                          << QStringLiteral("10 mm \u2026 2 m");
        QTest::newRow("range, no units") << "" << 10.0 << "" << true << 50.0 << ""
                                         << QStringLiteral("10 \u2026 50");
        QTest::newRow("temperature shown in FA") << "GC" << 20.0 << "FA" << false << 0.0 << "" << QStringLiteral("68 \u00b0F");
        QTest::newRow("temperature in its base") << "GC" << 20.0 << "K" << false << 0.0 << "" << "293.15 K";
        // A value with a unit needs a feature unit to convert from, so this raises instead of
        // printing a bare number.
        QTest::newRow("unit without feature unit") << "" << 1.0 << "MM" << false << 0.0 << ""
                                                   << "Unable to convert to unit: unit is unassigned";
        QTest::newRow("unrelated unit") << "MM" << 1.0 << "K" << false << 0.0 << ""
                                        << "Unable to convert from unit MM to K";
        // The lower number converts without trouble, but a failure on the upper one still fails
        // the whole text.
        QTest::newRow("unrelated upper unit") << "MM" << 1.0 << "MM" << true << 2.0 << "N"
                                              << "Unable to convert from unit MM to N";
    }
    void valueTexts() {
        QFETCH(QString, featureUnit);
        QFETCH(double, value);
        QFETCH(QString, unit);
        QFETCH(bool, hasMax);
        QFETCH(double, maxValue);
        QFETCH(QString, maxUnit);
        QFETCH(QString, expected);
        TPdhDatasheet datasheet;
        auto feature = std::make_unique<TPdhDatasheetNumericFeature>();
        feature->Name = QStringLiteral("MYCHAR_1");
        // An empty id in the row finds no unit, so the pointer is null and stands for "no unit".
        feature->Unit = units->GetUnitById(featureUnit);
        // The datasheet takes ownership and feature is empty after the move, so the returned
        // reference is used from here on.
        TPdhDatasheetFeature& added = datasheet.AddFeature(std::move(feature));
        auto numeric = std::make_unique<TPdhDatasheetNumericValue>();
        numeric->Value = value;
        numeric->Unit = units->GetUnitById(unit);
        numeric->HasMax = hasMax;
        numeric->MaxValue = maxValue;
        numeric->MaxUnit = units->GetUnitById(maxUnit);
        TPdhDatasheetValue& v = added.AddValue(std::move(numeric));
        // FormatText is given only the number format, so the value has to reach the source unit
        // through this link to its feature.
        QVERIFY(v.Feature == &added);
        const Caught caught = Catch([&] { v.FormatText(kEnglish); });
        if (caught.className == QLatin1String("none"))
            QCOMPARE(v.Text, expected);
        else
            QCOMPARE(caught.message, expected);
    }

    void datasheetFeatures() {
        TPdhDatasheet datasheet;
        // Added in an order that differs from the Order fields, so that sorting has something to
        // move.
        for (const auto& [name, order] : {std::pair{"A", 5}, {"B", 1}, {"C", 3}}) {
            auto feature = std::make_unique<TPdhDatasheetStringFeature>();
            feature->Name = QString::fromLatin1(name);
            feature->Order = order;
            datasheet.AddFeature(std::move(feature));
        }
        QCOMPARE(datasheet.GetFeatureCount(), 3);
        QCOMPARE(datasheet.FindFeature(QStringLiteral("B"))->Order, 1);
        QVERIFY(datasheet.FindFeature(QStringLiteral("D")) == nullptr);
        QCOMPARE(datasheet.GetFeature(0).GetKind(), 0);
        // The duplicate is of another kind on purpose: names must be unique across numeric and
        // string features.
        auto twice = std::make_unique<TPdhDatasheetNumericFeature>();
        twice->Name = QStringLiteral("A");
        QCOMPARE(twice->GetKind(), 1);
        QCOMPARE(Catch([&] { datasheet.AddFeature(std::move(twice)); }).message,
                 QStringLiteral("Feature A occurs twice"));
        // Ascending by Order: B has 1, C has 3 and A has 5.
        datasheet.SortFeaturesByOrder();
        QCOMPARE(datasheet.GetFeature(0).Name + datasheet.GetFeature(1).Name + datasheet.GetFeature(2).Name,
                 QStringLiteral("BCA"));
        QCOMPARE(datasheet.FindFeature(QStringLiteral("A")), &datasheet.GetFeature(2)); // the index survives sorting
    }

    void pickLanguageText_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("nodes"); // language:text pairs, "|"-separated
        QTest::addColumn<QString>("expected");
        // The order of preference is the requested language, then English, then German, wherever
        // they stand in the list.
        QTest::newRow("requested wins") << "FR" << "DE:Ventil|EN:Valve|FR:Vanne" << "Vanne";
        QTest::newRow("English before German") << "FR" << "DE:Ventil|EN:Valve" << "Valve";
        // A text of blanks counts as missing, so the search falls through to German.
        QTest::newRow("blank English skipped") << "FR" << "EN:   |DE:Ventil" << "Ventil";
        QTest::newRow("later German does not replace") << "FR" << "EN:Valve|DE:Ventil" << "Valve";
        QTest::newRow("first English kept") << "FR" << "EN:Valve|EN:Other" << "Valve";
        QTest::newRow("first German kept") << "FR" << "DE:Ventil|DE:Anderes" << "Ventil";
        // The first node in the requested language settles the result, and nodes after it are not
        // used.
        QTest::newRow("requested ends the scan") << "FR" << "FR:Vanne|FR:Autre|EN:Valve" << "Vanne";
        // An English text found earlier is only a fallback and gives way to the requested
        // language.
        QTest::newRow("requested after English") << "FR" << "EN:Valve|FR:Vanne" << "Vanne";
        QTest::newRow("trimmed") << "EN" << "EN:  Valve  " << "Valve";
        QTest::newRow("case counts") << "FR" << "fr:vanne" << "";
        // Finding no usable language is not an error and gives an empty text. Only malformed input
        // raises, as the failure table below shows.
        QTest::newRow("nothing qualifies") << "FR" << "IT:Valvola" << "";
        QTest::newRow("no nodes") << "FR" << "" << "";
    }
    void pickLanguageText() {
        QFETCH(QString, language);
        QFETCH(QString, nodes);
        QFETCH(QString, expected);
        Json object = {{"nodes", Json::array()}};
        // Skipping empty parts turns the empty row into an empty array instead of one node with no
        // language.
        for (const QString& pair : nodes.split(u'|', Qt::SkipEmptyParts))
            object["nodes"].push_back({{"language", pair.section(u':', 0, 0).toStdString()},
                                       {"longText", pair.section(u':', 1).toStdString()}});
        QCOMPARE(PickLanguageText(object, language, "longText"), expected);
    }

    void pickLanguageTextFailures_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("no nodes") << R"({"x":[]})";
        QTest::newRow("nodes not an array") << R"({"nodes":{}})";
        QTest::newRow("node without language") << R"({"nodes":[{"value":"a"}]})";
        // The language matches the request, so the absent "value" member is what fails here.
        QTest::newRow("node without the member") << R"({"nodes":[{"language":"EN","name":"a"}]})";
        QTest::newRow("not an object") << R"([])";
    }
    void pickLanguageTextFailures() {
        QFETCH(QString, json);
        // Parsing happens outside Catch, so each row must be valid JSON and wrong only in its
        // structure.
        const Json object = ParseJson(json);
        QCOMPARE(Catch([&] { PickLanguageText(object, QStringLiteral("EN"), "value"); }).className,
                 QStringLiteral("EJsonReadError"));
    }
};

QTEST_MAIN(TestDatasheetModel)
#include "tst_datasheet_model.moc"
