#pragma once
// The copy of a picture to the clipboard (a photo, a symbol, a QR code).
#include <QImage>

class QWidget;

namespace zembrix {

class ProgramClipboard;

// Puts `picture` on the clipboard as the program's own write, encoded as PNG beforehand, so that
// a program pasting it gets it at once. The encoding (seconds for a photo of millions of pixels)
// runs on a worker while the windows paint; the user's input waits for its end, a longer wait
// behind a box in front of `owner`, so that no later copy is overwritten by this one. Nothing for
// a null picture.
void CopyPictureToClipboard(ProgramClipboard& clipboard, const QImage& picture, QWidget* owner);

} // namespace zembrix
