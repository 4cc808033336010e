#pragma once
// Paths of installed tools as their installations record them: "\" in a recorded value is a
// folder separator, and each folder and file name is found without regard to letter case
// ("Software", "software"), as the tools' own platform finds them.
#include <QString>
#include <optional>

namespace zembrix {

class SystemInfo;

// `base` and `relative` joined (either may use "\" or "/"), each segment that exists in another
// letter case replaced by the name on disk. Segments that exist in no case are kept as given.
// An empty base gives an empty path.
QString JoinToolPath(const QString& base, const QString& relative = {});
// Whether that path names an existing file (not a folder).
bool ToolFileExists(const QString& base, const QString& relative = {});
// Whether that path names an existing folder.
bool ToolFolderExists(const QString& base, const QString& relative = {});

// An environment variable of this process, its name matched without regard to case as Windows
// does; empty when unset.
QString EnvironmentValue(const SystemInfo& system, const QString& name);
// The same, telling an unset variable from an empty one.
std::optional<QString> FindEnvironmentVariable(const SystemInfo& system, const QString& name);

} // namespace zembrix
