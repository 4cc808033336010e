#pragma once
// Reading the X clipboard as another program does (xclip), for the tests under Xvfb.
#include <QByteArray>
#include <QString>

namespace zembrix::test {

// The clipboard's content in the format `target` ("UTF8_STRING", "text/html", "image/png", …),
// read by xclip while this process's event loop runs (it answers xclip's request).
QByteArray ReadXClipboard(const QString& target);

// Copies `text` to the clipboard as another program does (xclip, which serves it in the
// background; with `loops`, until it has been pasted that often, and then exits). xclip's
// foreground process ends before its server owns the clipboard, so without `loops` this waits
// until another reader gets the text: two copies made one after the other then end in the
// second. It processes no events, so it serves a test's own thread as well (the clipboard must
// then not be this process's own). False when xclip fails or the text does not arrive.
bool WriteXClipboard(const QByteArray& text, int loops = 0);

} // namespace zembrix::test
