#include "core/platform/program_clipboard.h"

#include "core/text/html_text.h"
#include "core/text/text_lines.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zembrix {

namespace {
QClipboard* SystemClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}
} // namespace

TClipboardContent ClipboardContentOf(const QString& text, const QByteArray& html) {
    return {text, html, html.isEmpty() ? QByteArray() : HtmlDocument(html)};
}

ProgramClipboard::ProgramClipboard(QObject* parent) : QObject(parent) {
    if (QClipboard* clipboard = SystemClipboard())
        connect(clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                ClipboardChanged();
        });
}

void ProgramClipboard::WriteOwn(const std::function<void()>& write) {
    // Restored on every path out, so a write that throws leaves no mark behind.
    struct Marks {
        ProgramClipboard& c;
        explicit Marks(ProgramClipboard& clipboard) : c(clipboard) {
            c.clipboardWriteInProgress_ = true;
            c.ownClipboardWrite_ = true;
        }
        ~Marks() {
            c.clipboardWriteInProgress_ = false;
            c.ownClipboardWrite_ = false;
        }
    } marks(*this);
    write();
}

void ProgramClipboard::ClearMarks() {
    ownClipboardWrite_ = false;
    clipboardWriteInProgress_ = false;
}

void ProgramClipboard::ClipboardChanged() {
    if (ownClipboardWrite_) {
        ownClipboardWrite_ = false;
        Q_EMIT OwnChange();
        return;
    }
    if (clipboardWriteInProgress_) {
        Q_EMIT OwnChange();
        return;
    }
    Q_EMIT ForeignChange();
}

void ProgramClipboard::Write(const TClipboardContent& content, bool ownWrite) {
    lastText_ = content.Text;
    lastHtml_ = content.Html;
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return;
    auto* data = new QMimeData;
    data->setText(content.Text);
    if (!content.Html.isEmpty())
        data->setData(QStringLiteral("text/html"), content.Document);
    if (ownWrite)
        WriteOwn([clipboard, data] { clipboard->setMimeData(data, QClipboard::Clipboard); });
    else
        clipboard->setMimeData(data, QClipboard::Clipboard);
}

void ProgramClipboard::PutOnClipboard(const QString& text, const QByteArray& html) {
    Write(ClipboardContentOf(text, html), true);
}

void ProgramClipboard::PutOnClipboard(const TClipboardContent& content) {
    Write(content, true);
}

void ProgramClipboard::CopyTextToClipboard(const QString& text, bool ownWrite) {
    // Copied as the one line of a line buffer: each line ends with CR LF.
    HTMLMemo memo;
    memo.Add(text);
    Write({memo.Text(), QByteArray(), QByteArray()}, ownWrite);
}

} // namespace zembrix

namespace zembrix {

namespace {

constexpr QLatin1StringView PngType("image/png");

// A picture offered in the one format encoded beforehand. Qt's own picture data would offer
// every image format it writes and encode the one asked for when a program pastes it, inside the
// GUI thread's answer to that program.
class TPictureMimeData : public QMimeData {
public:
    TPictureMimeData(QImage picture, QByteArray png) : picture_(std::move(picture)), png_(std::move(png)) {}
    QStringList formats() const override { return {PngType}; }
    bool hasFormat(const QString& mimeType) const override { return mimeType == PngType; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override {
        // The program's own reads of the picture (QClipboard::image) get it decoded.
        if (mimeType == QLatin1StringView("application/x-qt-image") && type.id() == QMetaType::QImage)
            return picture_;
        if (mimeType == PngType)
            return png_;
        return {};
    }

private:
    QImage picture_;
    QByteArray png_;
};

} // namespace

QByteArray PictureClipboardPng(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG"))
        return {};
    return png;
}

void ProgramClipboard::PutPicture(const QImage& picture, const QByteArray& png) {
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard || picture.isNull() || png.isEmpty())
        return;
    auto* data = new TPictureMimeData(picture, png);
    WriteOwn([clipboard, data] { clipboard->setMimeData(data, QClipboard::Clipboard); });
}

} // namespace zembrix
