/*
 * Encodes a picture as PNG, then hands both to the clipboard.
 */
#include "gui/controls/picture_copy.h"

#include "core/platform/program_clipboard.h"
#include "gui/controls/worker_run.h"

namespace zembrix {

void CopyPictureToClipboard(ProgramClipboard& clipboard, const QImage& picture, QWidget* owner) {
    if (picture.isNull())
        return;
    QByteArray png;
    // The work fills the local by reference, so the run must end before PutPicture reads it.
    HeldWriteRunner(QStringLiteral("Copying the picture…"),
                    owner)([&] { png = PictureClipboardPng(picture); });
    clipboard.PutPicture(picture, png);
}

} // namespace zembrix
