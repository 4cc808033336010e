#pragma once
// The program's side of the system clipboard: every write of the program's own goes through
// here, and every change notice of the clipboard (the CLIPBOARD selection only) comes back
// through here. A write of our own is marked immediately before it is made; the change notice
// that write causes consumes the mark (Qt sends it inside the write), and a mark still set when
// the write returns (a write that failed or changed nothing) is withdrawn, so the next change
// made by anyone else is never mistaken for ours. Every change that is not ours is signalled
// by ForeignChange, at once, inside the notice; whoever listens queues its own work.
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>

namespace zembrix {

// What PutOnClipboard writes: the text, the HTML fragment and the HTML document the clipboard
// gets of it. Made beforehand where it is long (a worker may make it), so that the GUI thread
// only writes it.
struct TClipboardContent {
    QString Text;
    QByteArray Html;
    QByteArray Document; // the HTML document of the fragment; empty with an empty fragment
};
TClipboardContent ClipboardContentOf(const QString& text, const QByteArray& html);

// A picture as the clipboard offers it: PNG. Encoding a photo of millions of pixels takes
// seconds, so it is made beforehand (a worker may make it).
QByteArray PictureClipboardPng(const QImage& picture);

class ProgramClipboard : public QObject {
    Q_OBJECT
public:
    explicit ProgramClipboard(QObject* parent = nullptr);

    // Makes a write of the program's own: `write` changes the clipboard (our own setMimeData,
    // or a widget's copy); its change notice is not signalled as foreign.
    void WriteOwn(const std::function<void()>& write);

    // Replaces the clipboard's contents by the text (text/plain) and, when `html` is not empty,
    // the HTML fragment (UTF-8) as a text/html document declaring UTF-8; one write, no wait.
    // Nothing is reported: a clipboard that takes nothing stays as it was.
    void PutOnClipboard(const QString& text, const QByteArray& html);
    void PutOnClipboard(const TClipboardContent& content);
    // Replaces the clipboard's contents by `picture` as the program's own write. Other programs
    // get `png` (PictureClipboardPng of it) as "image/png" as it stands, and this program's own
    // readers the picture itself; nothing is encoded when a program pastes it.
    void PutPicture(const QImage& picture, const QByteArray& png);
    // Puts `text` followed by CR LF (each of its lines so) on the clipboard as plain text. With `ownWrite`
    // false the change is signalled like a copy made by any other program.
    void CopyTextToClipboard(const QString& text, bool ownWrite);

    // What the last write of PutOnClipboard or CopyTextToClipboard put there.
    const QString& LastText() const { return lastText_; }
    const QByteArray& LastHtml() const { return lastHtml_; }

    // The marks: the next change notice is ours; a write of ours is running.
    bool OwnClipboardWrite() const { return ownClipboardWrite_; }
    bool ClipboardWriteInProgress() const { return clipboardWriteInProgress_; }
    // Clears both marks (the main window's creation does).
    void ClearMarks();

Q_SIGNALS:
    // The clipboard changed and the change is not the program's own.
    void ForeignChange();
    // The clipboard changed by a write of the program's own (inside the write).
    void OwnChange();

private:
    // The clipboard's change notice (connected to the application's clipboard): consumes a mark
    // of ours, else signals a foreign change.
    void ClipboardChanged();
    void Write(const TClipboardContent& content, bool ownWrite);

    bool ownClipboardWrite_ = false;
    bool clipboardWriteInProgress_ = false;
    QString lastText_;
    QByteArray lastHtml_;
};

} // namespace zembrix
