#pragma once
// Hands product information to the desktop's office programs: a new document as an HTML file,
// a new mail as an unsent mail draft (.eml, "X-Unsent: 1"). Each file is new and unique in the
// temp folder and opened with the desktop's default program, which the user then completes;
// nothing is ever sent. A file that cannot be written or opened raises EOfficeError.
#include "core/base/program_error.h"

#include <QByteArray>
#include <QString>

namespace zembrix {

class Launcher;
class SystemInfo;

// "Could not start Outlook or Word Task" + CR LF + the reason.
class EOfficeError : public EProgramError {
public:
    explicit EOfficeError(const QString& reason);
};

// The mail draft: headers "X-Unsent: 1", MIME-Version, the subject (line breaks made blanks;
// non-ASCII text as RFC 2047 encoded words) and the HTML body (UTF-8, base64 lines of 76): the
// HTML given as one HTML document, whether it came as a fragment, a body or a document.
QByteArray BuildMailDraft(const QString& subject, const QByteArray& htmlUtf8);
// The subject header's value as it stands in the draft, folded where it is long.
QByteArray EncodeMailSubject(const QString& subject);

class OfficeBridge {
public:
    OfficeBridge(const SystemInfo& system, Launcher& launcher);

    // A new document holding the HTML document `html`; returns the file's path.
    QString OpenDocument(const QByteArray& html);
    // A new mail with the subject and the HTML `htmlUtf8` as its body; returns the
    // file's path.
    QString OpenMailDraft(const QString& subject, const QByteArray& htmlUtf8);

    // The same in two steps, for a long document that a worker writes: the file written (its
    // path), then opened by the GUI thread. Each raises EOfficeError as the above do.
    QString WriteDocument(const QByteArray& html) const;
    QString WriteMailDraft(const QString& subject, const QByteArray& htmlUtf8) const;
    void OpenWritten(const QString& path);

private:
    QString Write(const QString& nameTemplate, const QByteArray& bytes) const;

    const SystemInfo& system_;
    Launcher& launcher_;
};

} // namespace zembrix
