#pragma once
// What a link label's link stands for and how it is opened: the program-folder placeholder and
// the choice between a web address and a local file.
#include <QString>

namespace zembrix {

class Launcher;

// Replaces every "%exedir%", in any letter case, by programFolder without its trailing separator.
QString ExpandExeDir(const QString& link, const QString& programFolder);
// A local file that a customer's file or the installation names: "%exedir%" expanded and "\"
// read as a folder separator, as such a file written for Windows has it.
QString ExpandLocalFilePath(const QString& path, const QString& programFolder);

// True when the link starts with a URL scheme of two or more characters ("http:", "mailto:",
// "file:"); a drive letter ("C:") is not a scheme.
bool IsUrlLink(const QString& link);

// Opens a link: a URL through the launcher's URL opener, anything else (a drive path, a UNC
// path) as a local file with "\" read as a folder separator. An empty link opens nothing and
// gives false; otherwise the launcher's answer.
bool OpenLinkTarget(Launcher& launcher, const QString& link);

// A web link is handed to the browser (or the desktop's opener) as one argument of its command
// line: empty when `link` fits there (kMaxArgumentBytes), else the message that it was not
// opened, with its length and the limit.
QString LinkTooLongText(const QString& link);

} // namespace zembrix
