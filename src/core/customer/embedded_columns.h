#pragma once
// Customer columns built into the program: the build option ZEMBRIX_CUSTOMER_RESOURCES_DIR
// embeds files named "ADDITIONALINFORMATION1".."9" and "PRODUCTFILTER1".."9" under ":/customer".
#include <QByteArray>
#include <QString>
#include <optional>

namespace zembrix {

// The built-in column `name` (the `TCustomerSources::Resource` the program passes); nothing when
// the build has none of that name.
std::optional<QByteArray> EmbeddedCustomerResource(const QString& name);

} // namespace zembrix
