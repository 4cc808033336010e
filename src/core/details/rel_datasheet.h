#pragma once
// The reliability datasheet of the configurable valve family sold under one part number: the
// configured type code is reduced by a fixed rule table to the type of a catalogue article,
// whose part number names the datasheet.
#include "core/catalogue/product_node_data.h"

#include <QString>
#include <functional>

namespace zembrix {

struct TRelDatasheetRef;

// The part number of the valve family (a build constant).
inline constexpr char RelDatasheetFamilyPartNo[] = "8043127";

// `text` without `suffix` at its end (compared without regard to case); unchanged otherwise.
QString StripSuffix(const QString& text, const QString& suffix);

// The reduced type code of a configured type (upper-cased first, so case never changes it).
QString ReduceRelDatasheetType(const QString& typeCode);

// For the family's part number: the reduced type and the part number of its row (`find`),
// empty when no row has it. Any other part number gives an empty result.
TRelDatasheetRef GetRelDatasheetPartNo(const QString& partNo, const QString& typeCode,
                                       const std::function<const TProductNodeData*(const QString&)>& find);

} // namespace zembrix
