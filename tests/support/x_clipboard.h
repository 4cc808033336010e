#pragma once
// Reading the X clipboard as another program does (xclip), for the tests under Xvfb.
#include <QByteArray>
#include <QString>

namespace zembrix::test {

// The clipboard's content in the format `target` ("UTF8_STRING", "text/html", "image/png", …),
// read by xclip while this process's event loop runs (it answers xclip's request).
QByteArray ReadXClipboard(const QString& target);

} // namespace zembrix::test
