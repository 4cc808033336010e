#pragma once
// A copy of many rows handed to the clipboard and an office program in two steps: what takes
// long (the clipboard's HTML document, the office file written) is made first, where a worker
// may make it; the GUI thread then only writes the clipboard and opens the file.
#include "core/platform/program_clipboard.h"

#include <QString>
#include <exception>

namespace zembrix {

class OfficeBridge;

enum class TOfficeTarget { None, Word, Outlook };

struct TOfficeHandOver {
    TClipboardContent Clipboard;
    // The office file written (a document for Word, a mail draft for Outlook); empty: none.
    QString File;
    // Why the file could not be written (an EOfficeError); null: it was, or none was asked.
    std::exception_ptr FileFailure;
};

// The clipboard's content of `text` and `html` and, for `target`, its office file: the document
// of what the clipboard gets (Word), or a mail draft of `html` with `subject` (Outlook).
TOfficeHandOver PrepareOfficeHandOver(const OfficeBridge& office, TOfficeTarget target, const QString& text,
                                      const QByteArray& html, const QString& subject = {});

// Puts the prepared content on the clipboard, then opens the office file. Raises the file's
// failure (or the opening's) after the clipboard has its content.
void CompleteOfficeHandOver(const TOfficeHandOver& handOver, ProgramClipboard& clipboard,
                            OfficeBridge& office);

// Removes the office file of a hand-over that is not completed (the user cancelled it).
void DiscardOfficeHandOver(const TOfficeHandOver& handOver);

} // namespace zembrix
