/*
 * Stores the browser's input switch as a registry text under the program file's bare name.
 */
#include "core/tools/browser_features.h"

#include "core/platform/tool_registry.h"

#include <QFileInfo>

namespace zembrix {

bool SetPreviewInputFeature(ToolRegistry& registry, const QString& programFile, QString* error) {
    // QFileInfo takes "\" as a separator only on Windows, hence the slashes.
    const QString name = QFileInfo(QString(programFile).replace(u'\\', u'/')).fileName();
    return registry.WriteText(BrowserFeatureControlKey + QStringLiteral("FEATURE_NINPUT_LEGACYMODE"), name,
                              QStringLiteral("0"), error);
}

} // namespace zembrix
