#pragma once
// Small routines of the configurator window: the parameter prefix of a posted answer and opening
// a downloaded file. URL coding is in url_coding.h, the XML routines in xml_text.h, the stored window
// placement and keeping a window inside the work area in core/settings/window_placement.h.
#include <QString>

namespace zembrix {

class Launcher;

// A text beginning with "xmlParam=": the rest after those nine characters. Else, when it holds
// "contentxml=<?xml " anywhere: the text from the "<?xml" of the first occurrence on. Else the
// text unchanged.
QString StripParamPrefix(const QString& text);

// Opens a file with the program the desktop associates with it. Empty on success, else the
// message to show: the system's text for a missing file (the GUI shows it with the error icon
// and keeps the wait cursor during the call).
QString ShellOpenFile(Launcher& launcher, const QString& path);

} // namespace zembrix
