/*
 * Hands a copied text to an office program in two steps: preparing builds the clipboard content
 * and writes the file, completing fills the clipboard and opens that file. A prepared hand-over
 * that is not completed can be discarded, which deletes its file.
 */
#include "core/details/office_hand_over.h"

#include "core/details/clipboard_texts.h"
#include "core/platform/office_bridge.h"

#include <QFile>

namespace zembrix {

TOfficeHandOver PrepareOfficeHandOver(const OfficeBridge& office, TOfficeTarget target, const QString& text,
                                      const QByteArray& html, const QString& subject) {
    TOfficeHandOver handOver;
    handOver.Clipboard = ClipboardContentOf(text, html);
    try {
        // Word gets the clipboard's document; only a copy without HTML makes one of its text.
        if (target == TOfficeTarget::Word)
            handOver.File = office.WriteDocument(html.isEmpty() ? OfficeDocumentHtml(text, html)
                                                                : handOver.Clipboard.Document);
        else if (target == TOfficeTarget::Outlook)
            handOver.File = office.WriteMailDraft(subject, html);
    } catch (const EOfficeError&) {
        // Kept instead of thrown, so that the clipboard content still reaches the caller;
        // completing throws it again.
        handOver.FileFailure = std::current_exception();
    }
    return handOver;
}

void CompleteOfficeHandOver(const TOfficeHandOver& handOver, ProgramClipboard& clipboard,
                            OfficeBridge& office) {
    // The clipboard comes first, so the copy is there even when the file could not be written.
    clipboard.PutOnClipboard(handOver.Clipboard);
    if (handOver.FileFailure)
        std::rethrow_exception(handOver.FileFailure);
    if (!handOver.File.isEmpty())
        office.OpenWritten(handOver.File);
}

void DiscardOfficeHandOver(const TOfficeHandOver& handOver) {
    // An empty name means that no file was written, as for a target other than Word or Outlook.
    if (!handOver.File.isEmpty())
        QFile::remove(handOver.File);
}

} // namespace zembrix
