/*
 * Joins two numbers into a version text; 2025 and 11 give "2025.11", without any padding.
 */
#include "core/base/program_version.h"

#include "core/base/version.h"

namespace zembrix {

QString FormatVersionText(int major, int minor) {
    return QString::number(major) + u'.' + QStringLiteral("%1").arg(minor, 2, 10, QLatin1Char('0'));
}

QString GetFileVersionText() { return FormatVersionText(VersionMajor, VersionMinor); }

} // namespace zembrix
