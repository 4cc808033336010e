#pragma once
// The in-memory datasheet of one article as the product-data service describes it: features
// with their values, the unit table of one language, the conversion of a number between two
// units, the display text of every value and the choice of a language-specific text.
//
// Ownership: the datasheet owns its features, a feature its values, the unit table its units.
// Features and values refer to units of the table they were read with; the datasheet shares the
// ownership of that table (`UnitTable`), so the table lives as long as a datasheet using it.
#include "core/services/number_format.h"

#include <QHash>
#include <QString>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace zembrix {

class TPdhDatasheetFeature;

class TPdhDatasheetUnit {
public:
    QString Id;
    QString BaseUnitId;                         // may be empty
    const TPdhDatasheetUnit* BaseUnit = nullptr; // the entry of BaseUnitId; none for a base unit
    QString Name;                               // in the table's language
    double ConversionFactor = 1.0;              // X in this unit is X * factor + Offset in the base unit
    double Offset = 0.0;                        // fixed by the id (UnitOffsetForId)
};

// The offset of a unit, fixed by its id: "FA" 255 + 67/180 (the double nearest to it), "GC"
// 273.15, every other unit 0.
double UnitOffsetForId(const QString& id);

// The unit table of one language.
class TPdhDatasheetUnits {
public:
    explicit TPdhDatasheetUnits(QString language) : language_(std::move(language)) {}
    TPdhDatasheetUnits(const TPdhDatasheetUnits&) = delete;
    TPdhDatasheetUnits& operator=(const TPdhDatasheetUnits&) = delete;

    const QString& Language() const { return language_; }

    // Appends a unit with the offset of its id. An id already in the table raises EProgramError.
    TPdhDatasheetUnit& AddUnit(const QString& id, const QString& baseUnitId, const QString& name,
                               double conversionFactor);

    // Resolves the base units once the table is complete: a unit whose BaseUnitId is not empty
    // and differs from its own id gets the entry of that id (none when the table lacks it);
    // every other unit gets none.
    void Link();

    const TPdhDatasheetUnit* GetUnitById(const QString& id) const { return byId_.value(id, nullptr); }
    int Count() const { return int(units_.size()); }
    const TPdhDatasheetUnit& Unit(int index) const { return *units_.at(size_t(index)); }

private:
    QString language_;
    std::vector<std::unique_ptr<TPdhDatasheetUnit>> units_;
    QHash<QString, TPdhDatasheetUnit*> byId_;
};

// X in unit `from` expressed in unit `to`. Both the same unit (or both none): X. Either none:
// "Unable to convert to unit: unit is unassigned". Same base (the same base entry, or both
// unresolved with the same base id other than their own ids): through the base. `to` based on
// `from`, or `from` based on `to`: directly. Anything else, and a conversion factor of zero to
// divide by: "Unable to convert from unit <from> to <to>". Raises EProgramError.
double ConvertUnitValue(const TPdhDatasheetUnit* from, const TPdhDatasheetUnit* to, double x);

class TPdhDatasheetValue {
public:
    virtual ~TPdhDatasheetValue() = default;
    QString Text;                              // the display text
    TPdhDatasheetFeature* Feature = nullptr;   // the owning feature
    // Builds Text, once, right after the value was read. Nothing to build for a text value.
    virtual void FormatText(const NumberFormat& format) {}
};

class TPdhDatasheetStringValue : public TPdhDatasheetValue {};

class TPdhDatasheetNumericValue : public TPdhDatasheetValue {
public:
    double Value = 0.0;    // in the feature's unit
    double MaxValue = 0.0; // in the feature's unit
    bool HasMax = false;
    const TPdhDatasheetUnit* Unit = nullptr;    // the unit Value is shown in
    const TPdhDatasheetUnit* MaxUnit = nullptr; // the unit MaxValue is shown in

    // "10 mm", "10 … 50 mm", "10 mm … 2 m": the numbers converted into their display units.
    // A failing conversion raises its message.
    void FormatText(const NumberFormat& format) override;

    // 0 < |X| < 0.001 as "0.####E+0", every other number as "0.######,".
    static QString FormatNumber(double x, const NumberFormat& format);
};

class TPdhDatasheetFeature {
public:
    virtual ~TPdhDatasheetFeature() = default;
    QString Label; // the long text in the chosen language
    QString Name;  // the unique name
    qint32 Order = 0;
    bool MultiValued = false; // as the service reports it

    // 0 text feature, 1 numeric feature.
    virtual int GetKind() const = 0;

    // Appends a value and makes this feature its owner.
    TPdhDatasheetValue& AddValue(std::unique_ptr<TPdhDatasheetValue> value);
    TPdhDatasheetValue& GetValue(int index) const { return *values_.at(size_t(index)); }
    int GetValueCount() const { return int(values_.size()); }

private:
    std::vector<std::unique_ptr<TPdhDatasheetValue>> values_;
};

class TPdhDatasheetStringFeature : public TPdhDatasheetFeature {
public:
    int GetKind() const override { return 0; }
};

class TPdhDatasheetNumericFeature : public TPdhDatasheetFeature {
public:
    int GetKind() const override { return 1; }
    const TPdhDatasheetUnit* Unit = nullptr; // the characteristic's base unit; none when unknown
};

class TPdhDatasheet {
public:
    // Appends a feature and indexes it by name. A name already present raises EProgramError.
    TPdhDatasheetFeature& AddFeature(std::unique_ptr<TPdhDatasheetFeature> feature);
    // The feature of that unique name, none when absent.
    TPdhDatasheetFeature* FindFeature(const QString& name) const { return byName_.value(name, nullptr); }
    TPdhDatasheetFeature& GetFeature(int index) const { return *features_.at(size_t(index)); }
    int GetFeatureCount() const { return int(features_.size()); }
    // Sorts the features by Order ascending (ties in no particular order).
    void SortFeaturesByOrder();

    // The unit table the numeric features and values refer to; none without numeric features.
    std::shared_ptr<const TPdhDatasheetUnits> UnitTable;

private:
    std::vector<std::unique_ptr<TPdhDatasheetFeature>> features_;
    QHash<QString, TPdhDatasheetFeature*> byName_;
};

// The text of one language among translations: `object`."nodes" is an array of objects, each
// with "language" and the member `member` ("longText", "value" or "name"). Texts are trimmed and
// empty ones skipped; the requested language wins and ends the scan, else the first English
// text, else the first German one; empty when none qualifies. Languages compare with regard to
// case. A missing "nodes" array, or a node without "language" or `member`, raises EJsonReadError.
QString PickLanguageText(const nlohmann::json& object, const QString& language, const char* member);

} // namespace zembrix
