#pragma once
// The embedded browser's feature switches that the program sets for itself in the current
// user's hive, each a value named after the program's file under the feature's key.
#include <QString>

namespace zembrix {

class ToolRegistry;

inline const QString BrowserFeatureControlKey =
    QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\");

// Before the 3D preview shows: touch and pen input in the browser's current mode, not the
// legacy one ("FEATURE_NINPUT_LEGACYMODE" = 0). False with `error` when it cannot be stored;
// the preview shows all the same.
bool SetPreviewInputFeature(ToolRegistry& registry, const QString& programFile, QString* error);

} // namespace zembrix
