#pragma once
// The one converter for every text the program keeps in "ANSI", the Windows-1252 code page.
// Never the locale's codec, which is UTF-8 here.
#include <QByteArray>
#include <QString>

namespace zembrix {

// Bytes 0x00..0xFF to text. The five bytes that Windows-1252 leaves unassigned (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control character of the same value, as Windows does.
QString FromWindows1252(QByteArrayView bytes);
QChar FromWindows1252(unsigned char byte);
// Bytes that are valid UTF-8 as UTF-8, others as Windows-1252: a text that carries an accented
// letter in that code page is never valid UTF-8, so texts of either kind read as they were written.
QString FromUtf8OrWindows1252(QByteArrayView bytes);

// Text to bytes. A character the code page lacks becomes "?"; `lossless` (when given) is
// cleared in that case so the caller can tell the user.
QByteArray ToWindows1252(QStringView text, bool* lossless = nullptr);

// One character to its byte, or -1 when the code page lacks it.
int ToWindows1252(QChar c);

} // namespace zembrix
