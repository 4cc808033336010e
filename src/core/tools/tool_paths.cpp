/*
 * Finds recorded tool paths on disk whatever their letter case, and looks up environment variables
 * the same way. JoinToolPath does the path work by walking from the first segment and listing a
 * folder only when the exact name is not in it; the two existence checks build on it, and an empty
 * path counts as not existing.
 */
#include "core/tools/tool_paths.h"

#include "core/platform/system_info.h"

#include <QDir>
#include <QFileInfo>

namespace zembrix {

QString JoinToolPath(const QString& base, const QString& relative) {
    if (base.trimmed().isEmpty())
        return {};
    QString joined = base;
    joined.replace(u'\\', u'/');
    QString rest = relative;
    rest.replace(u'\\', u'/');
    // QDir::filePath returns an absolute path unchanged, so a leading "/" left on `rest` would
    // discard the base.
    if (!rest.isEmpty())
        joined = QDir(joined).filePath(rest.startsWith(u'/') ? rest.mid(1) : rest);
    joined = QDir::cleanPath(joined);

    // Walk the segments, taking each one's name on disk when it exists in another case.
    const bool absolute = joined.startsWith(u'/');
    const QStringList segments = joined.split(u'/', Qt::SkipEmptyParts);
    QString resolved = absolute ? QStringLiteral("/") : QString();
    // Becomes false at the first segment found in no case; what follows cannot exist either, so it
    // is copied as given without further look-ups.
    bool onDisk = true;
    for (const QString& segment : segments) {
        QString name = segment;
        if (onDisk) {
            // A relative path starts with `resolved` empty and is looked up from the current
            // folder.
            const QDir folder(resolved.isEmpty() ? QStringLiteral(".") : resolved);
            if (!folder.exists(segment)) {
                onDisk = false;
                const QStringList entries =
                    folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
                for (const QString& entry : entries)
                    if (entry.compare(segment, Qt::CaseInsensitive) == 0) {
                        name = entry;
                        onDisk = true;
                        break;
                    }
            }
        }
        // Keeps the root from becoming "//": after "/" comes "opt", then "/" and the next name.
        if (!resolved.isEmpty() && !resolved.endsWith(u'/'))
            resolved += u'/';
        resolved += name;
    }
    return resolved;
}

bool ToolFileExists(const QString& base, const QString& relative) {
    const QString path = JoinToolPath(base, relative);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool ToolFolderExists(const QString& base, const QString& relative) {
    const QString path = JoinToolPath(base, relative);
    return !path.isEmpty() && QFileInfo(path).isDir();
}

std::optional<QString> FindEnvironmentVariable(const SystemInfo& system, const QString& name) {
    if (name.isEmpty())
        return std::nullopt;
    // The first variable that matches wins when two names differ only in case.
    for (const auto& [variable, value] : system.EnvironmentVariables())
        if (variable.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

QString EnvironmentValue(const SystemInfo& system, const QString& name) {
    return FindEnvironmentVariable(system, name).value_or(QString());
}

} // namespace zembrix
