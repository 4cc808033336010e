#include "core/platform/office_bridge.h"

#include "core/platform/launcher.h"
#include "core/platform/system_info.h"
#include "core/text/html_text.h"

#include <QTemporaryFile>

namespace zembrix {

EOfficeError::EOfficeError(const QString& reason)
    : EProgramError(QStringLiteral("Could not start Outlook or Word Task\r\n") + reason) {}

namespace {

constexpr qsizetype MailLineLength = 76;

bool IsPlainAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// The UTF-8 bytes of `text` cut into pieces of at most `maxBytes`, never inside a character.
QList<QByteArray> Utf8Pieces(const QString& text, qsizetype maxBytes) {
    QList<QByteArray> pieces;
    QByteArray piece;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype n =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QByteArray bytes = text.mid(i, n).toUtf8();
        i += n - 1;
        if (piece.size() + bytes.size() > maxBytes && !piece.isEmpty()) {
            pieces.append(piece);
            piece.clear();
        }
        piece += bytes;
    }
    if (!piece.isEmpty())
        pieces.append(piece);
    return pieces;
}

} // namespace

QByteArray EncodeMailSubject(const QString& subject) {
    QString text = subject;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    // Plain ASCII that fits a header line stands as it is, unless a mail program would read a
    // piece of it as an encoded word ("=?charset?B?...?=") and show another text.
    if (IsPlainAscii(text) && text.size() <= MailLineLength - 9 && !text.contains(QLatin1String("=?")))
        return text.toLatin1();
    // Otherwise encoded words, one per folded line: 39 bytes give 52 base64 characters, 64 with
    // "=?UTF-8?B?" and "?=", so even the first line with "Subject: " stays within 78.
    QByteArray value;
    for (const QByteArray& piece : Utf8Pieces(text, 39)) {
        if (!value.isEmpty())
            value += "\r\n ";
        value += "=?UTF-8?B?" + piece.toBase64() + "?=";
    }
    return value;
}

QByteArray BuildMailDraft(const QString& subject, const QByteArray& htmlUtf8) {
    QByteArray mail;
    mail += "X-Unsent: 1\r\n";
    mail += "MIME-Version: 1.0\r\n";
    mail += "Subject: " + EncodeMailSubject(subject) + "\r\n";
    mail += "Content-Type: text/html; charset=\"utf-8\"\r\n";
    mail += "Content-Transfer-Encoding: base64\r\n";
    mail += "\r\n";
    // The builders hand over a fragment, a body of its own or a whole document; the mail
    // program gets one document of it, as the office document does.
    const QByteArray body = HtmlDocument(htmlUtf8).toBase64();
    for (qsizetype at = 0; at < body.size(); at += MailLineLength)
        mail += body.mid(at, MailLineLength) + "\r\n";
    return mail;
}

OfficeBridge::OfficeBridge(const SystemInfo& system, Launcher& launcher)
    : system_(system), launcher_(launcher) {}

QString OfficeBridge::Write(const QString& nameTemplate, const QByteArray& bytes) const {
    QTemporaryFile file(system_.TempFolder() + nameTemplate);
    file.setAutoRemove(false);
    if (!file.open())
        throw EOfficeError(file.errorString());
    const QString path = file.fileName();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        QFile::remove(path);
        throw EOfficeError(reason);
    }
    file.close();
    return path;
}

void OfficeBridge::OpenWritten(const QString& path) {
    if (!launcher_.OpenFile(path))
        throw EOfficeError(QStringLiteral("No program opens \"%1\".").arg(path));
}

QString OfficeBridge::WriteDocument(const QByteArray& html) const {
    return Write(QStringLiteral("Zembrix-XXXXXX.html"), html);
}

QString OfficeBridge::WriteMailDraft(const QString& subject, const QByteArray& htmlUtf8) const {
    return Write(QStringLiteral("Zembrix-XXXXXX.eml"), BuildMailDraft(subject, htmlUtf8));
}

QString OfficeBridge::OpenDocument(const QByteArray& html) {
    const QString path = WriteDocument(html);
    OpenWritten(path);
    return path;
}

QString OfficeBridge::OpenMailDraft(const QString& subject, const QByteArray& htmlUtf8) {
    const QString path = WriteMailDraft(subject, htmlUtf8);
    OpenWritten(path);
    return path;
}

} // namespace zembrix
