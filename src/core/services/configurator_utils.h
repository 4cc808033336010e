#pragma once
// Small routines of the configurator window: the posted data of a browser navigation, the
// parameter prefix of a posted answer, opening a downloaded file and reading a stream as UTF-8
// text. URL coding is in url_coding.h, the XML routines in xml_text.h, the stored window
// placement and keeping a window inside the work area in core/settings/window_placement.h.
#include <QByteArray>
#include <QString>

class QIODevice;

namespace zembrix {

class Launcher;

// The post data of a navigation as text, its bytes read as Windows-1252; empty without data.
QString PostDataToString(const QByteArray& postData);

// A text beginning with "xmlParam=": the rest after those nine characters. Else, when it holds
// "contentxml=<?xml " anywhere: the text from the "<?xml" of the first occurrence on. Else the
// text unchanged.
QString StripParamPrefix(const QString& text);

// Opens a file with the program the desktop associates with it. Empty on success, else the
// message to show: the system's text for a missing file (the GUI shows it with the error icon
// and keeps the wait cursor during the call).
QString ShellOpenFile(Launcher& launcher, const QString& path);

// The whole content of `device` from position 0, decoded as UTF-8; empty for no device. Raises
// EProgramError "A problem occured: The stream could not be read" when fewer bytes can be read
// than the device holds.
QString ReadStreamUtf8(QIODevice* device);

} // namespace zembrix
