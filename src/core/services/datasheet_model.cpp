/*
 * Holds a datasheet in memory, converts numbers between units and builds the display texts. A unit
 * table is filled first and then linked, because conversion relies on the resolved base pointers.
 * Values are attached to their feature before they are formatted, since formatting takes the
 * source unit from the owning feature. Units and features are held through owning pointers, with a
 * hash of plain pointers beside them for lookup by id or name. The language choice at the end
 * works on JSON alone and touches none of these objects.
 */
#include "core/services/datasheet_model.h"

#include "core/base/program_error.h"
#include "core/services/json_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <nlohmann/json.hpp>

namespace zembrix {

namespace {

// 255 + 67/180, the double nearest to it (bit pattern 406FEBE93E93E93F); 273.15 - 160/9
// computed in doubles would land one unit lower.
constexpr double kFahrenheitOffset = std::bit_cast<double>(0x406FEBE93E93E93FULL);
constexpr double kCelsiusOffset = 273.15;

// Marked noreturn because ConvertUnitValue ends in this call without a return value of its own.
[[noreturn]] void RaiseCannotConvert(const TPdhDatasheetUnit& from, const TPdhDatasheetUnit& to) {
    throw EProgramError(QStringLiteral("Unable to convert from unit %1 to %2").arg(from.Id, to.Id));
}

// Both units stand on the same base: the same resolved base entry, or both unresolved with the
// same base id, which is neither's own id.
bool SameBase(const TPdhDatasheetUnit& from, const TPdhDatasheetUnit& to) {
    // When just one of the two is resolved the pointers differ, so the units do not match even if
    // their base ids are equal.
    if (from.BaseUnit || to.BaseUnit)
        return from.BaseUnit == to.BaseUnit;
    return !from.BaseUnitId.isEmpty() && from.BaseUnitId == to.BaseUnitId && from.BaseUnitId != from.Id &&
           to.BaseUnitId != to.Id;
}

} // namespace

double UnitOffsetForId(const QString& id) {
    if (id == QLatin1String("FA"))
        return kFahrenheitOffset;
    if (id == QLatin1String("GC"))
        return kCelsiusOffset;
    return 0.0;
}

TPdhDatasheetUnit& TPdhDatasheetUnits::AddUnit(const QString& id, const QString& baseUnitId, const QString& name,
                                               double conversionFactor) {
    if (byId_.contains(id))
        throw EProgramError(QStringLiteral("Unit id %1 occurs twice").arg(id));
    auto unit = std::make_unique<TPdhDatasheetUnit>();
    unit->Id = id;
    unit->BaseUnitId = baseUnitId;
    unit->Name = name;
    unit->ConversionFactor = conversionFactor;
    unit->Offset = UnitOffsetForId(id);
    // Taken before the move empties the pointer. The unit stays at its address when the vector
    // grows, so the hash entry and the returned reference remain valid.
    TPdhDatasheetUnit& added = *unit;
    units_.push_back(std::move(unit));
    byId_.insert(id, &added);
    return added;
}

void TPdhDatasheetUnits::Link() {
    // A unit added after this pass has no base pointer until Link runs again; running it again
    // simply resolves every unit anew.
    for (const auto& unit : units_) {
        const bool hasBase = !unit->BaseUnitId.isEmpty() && unit->BaseUnitId != unit->Id;
        unit->BaseUnit = hasBase ? GetUnitById(unit->BaseUnitId) : nullptr;
    }
}

double ConvertUnitValue(const TPdhDatasheetUnit* from, const TPdhDatasheetUnit* to, double x) {
    if (from == to)
        return x;
    if (!from || !to)
        throw EProgramError(QStringLiteral("Unable to convert to unit: unit is unassigned"));
    if (SameBase(*from, *to)) {
        if (to->ConversionFactor == 0.0)
            RaiseCannotConvert(*from, *to);
        // With factors 1000 and 10 and no offsets, 2 becomes 2000 in the base and 200 in the
        // target unit.
        const double base = x * from->ConversionFactor + from->Offset;
        return (base - to->Offset) / to->ConversionFactor;
    }
    if (to->BaseUnit == from) {
        if (to->ConversionFactor == 0.0)
            RaiseCannotConvert(*from, *to);
        // The inverse of the formula below: 293.15 with offset 273.15 and factor 1 gives 20.
        return (x - to->Offset) / to->ConversionFactor;
    }
    if (from->BaseUnit == to)
        return x * from->ConversionFactor + from->Offset;
    RaiseCannotConvert(*from, *to);
}

void TPdhDatasheetNumericValue::FormatText(const NumberFormat& format) {
    const auto* numericFeature = dynamic_cast<const TPdhDatasheetNumericFeature*>(Feature);
    // Without a numeric owner the source unit is null, and a value that has a display unit then
    // fails to convert.
    const TPdhDatasheetUnit* featureUnit = numericFeature ? numericFeature->Unit : nullptr;

    const QString n = FormatNumber(ConvertUnitValue(featureUnit, Unit, Value), format);
    const QString u = Unit ? Unit->Name : QString();
    if (!HasMax) {
        Text = (n + u' ' + u).trimmed();
        return;
    }
    const QString nm = FormatNumber(ConvertUnitValue(featureUnit, MaxUnit, MaxValue), format);
    const QString um = MaxUnit ? MaxUnit->Name : QString();
    const QString upper = (nm + u' ' + um).trimmed();
    // The names are compared, not the unit pointers, so the unit is written once whenever both
    // ends would show the same text, also when both are empty.
    if (u == um)
        Text = n + QStringLiteral(" \u2026 ") + upper;
    else
        Text = (n + u' ' + u).trimmed() + QStringLiteral(" \u2026 ") + upper;
}

QString TPdhDatasheetNumericValue::FormatNumber(double x, const NumberFormat& format) {
    const double magnitude = std::fabs(x);
    // Zero is left out on purpose and prints as a fixed number; 0.0005 goes the scientific way,
    // 0.001 no longer does.
    if (magnitude > 0.0 && magnitude < 0.001)
        return FormatScientific(x, 4, format);
    return FormatFixed(x, 6, true, format);
}

TPdhDatasheetValue& TPdhDatasheetFeature::AddValue(std::unique_ptr<TPdhDatasheetValue> value) {
    value->Feature = this;
    values_.push_back(std::move(value));
    return *values_.back();
}

TPdhDatasheetFeature& TPdhDatasheet::AddFeature(std::unique_ptr<TPdhDatasheetFeature> feature) {
    if (byName_.contains(feature->Name))
        throw EProgramError(QStringLiteral("Feature %1 occurs twice").arg(feature->Name));
    TPdhDatasheetFeature& added = *feature;
    features_.push_back(std::move(feature));
    // The index keeps the name as it is now; renaming the feature later would leave it findable
    // only under the old one.
    byName_.insert(added.Name, &added);
    return added;
}

void TPdhDatasheet::SortFeaturesByOrder() {
    // Only the owning pointers change places, so the name index and references to features stay
    // valid, while positions passed to GetFeature do not.
    std::sort(features_.begin(), features_.end(),
              [](const auto& a, const auto& b) { return a->Order < b->Order; });
}

QString PickLanguageText(const nlohmann::json& object, const QString& language, const char* member) {
    QString result;
    bool haveEnglish = false;
    for (const Json& node : JsonArrayMember(object, "nodes")) {
        const QString nodeLanguage = JsonMemberText(node, "language");
        const QString text = JsonMemberText(node, member).trimmed();
        if (text.isEmpty())
            continue;
        if (nodeLanguage == language)
            return text;
        // English replaces a German text found earlier, and a later German text cannot replace it:
        // asked for "FR", nodes DE and EN give the EN text in either order.
        if (nodeLanguage == QLatin1String("EN") && !haveEnglish) {
            result = text;
            haveEnglish = true;
        } else if (nodeLanguage == QLatin1String("DE") && result.isEmpty()) {
            result = text;
        }
    }
    return result;
}

} // namespace zembrix
