/*
 * Cuts the wrapper off a posted configurator answer and opens a file through the launcher,
 * reporting failure as a returned text rather than an exception.
 */
#include "core/services/configurator_utils.h"

#include "core/platform/launcher.h"

#include <QFileInfo>
#include <cerrno>

namespace zembrix {

QString StripParamPrefix(const QString& text) {
    static const QString kParam = QStringLiteral("xmlParam=");
    static const QString kContent = QStringLiteral("contentxml=<?xml ");
    if (text.startsWith(kParam))
        return text.mid(kParam.size());
    const qsizetype at = text.indexOf(kContent);
    // Only the name and equals sign are skipped: sizeof counts the terminating null, so 12 - 1 =
    // 11 characters go.
    if (at >= 0)
        return text.mid(at + qsizetype(sizeof("contentxml=") - 1));
    return text;
}

QString ShellOpenFile(Launcher& launcher, const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return qt_error_string(ENOENT); // the system's own text, as the desktop's shell shows it
    if (!launcher.OpenFile(path))
        return QStringLiteral("No program could be started to open \"%1\".").arg(path);
    return {};
}

} // namespace zembrix
