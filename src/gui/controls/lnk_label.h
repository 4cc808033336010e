#pragma once
// TLnkLabel: a text label that behaves like a hyperlink. It shows its caption in its font, in
// the hover font while the mouse is over it, and on a click opens its Link (a web address or a
// file path that may start with "%exedir%", the program's folder) and then fires OnClick.
#include <QColor>
#include <QFont>
#include <QLabel>
#include <functional>

namespace zembrix {

class Launcher;

class TLnkLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLnkLabel(QWidget* parent = nullptr);
    explicit TLnkLabel(const QString& caption, QWidget* parent = nullptr);

    // What a click opens. Setting it opens and repaints nothing.
    const QString& Link() const { return link_; }
    void SetLink(const QString& link) { link_ = link; }

    // The caption's colour in the normal font (blue after construction).
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& colour);
    // The font and colour while the mouse is over the label (underlined and red after construction).
    const QFont& HoverFont() const { return hoverFont_; }
    QColor HoverColor() const { return hoverColor_; }
    // The look the program's windows give their link labels: the caption black, and while the
    // mouse is over it underlined in the program's link blue.
    void SetWindowLook();
    // "&" marks the next character as the accelerator (shown underlined); on by default.
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool show);
    bool Hovered() const { return hovered_; }

    // Where links are opened; the desktop's default programs unless a launcher is given. The
    // label does not own it.
    void SetLauncher(Launcher* launcher) { launcher_ = launcher; }
    // Where a click hands its link (with "%exedir%" expanded) instead: the program's link
    // hand-over, which honours the browser chosen in the settings.
    void SetLinkOpener(std::function<void(const QString& link)> opener) { opener_ = std::move(opener); }
    // The folder "%exedir%" stands for; the program's own folder unless one is given.
    void SetProgramFolder(const QString& folder) { programFolder_ = folder; }
    // The link with every "%exedir%" (any case) replaced by the program's folder.
    QString ExpandLink(const QString& link) const;

    // Opens the link, when there is one, and then fires OnClick.
    void Click();
    // Does what a click of the user does.
    void OpenLink() { Click(); }

    // A caption wider than the label is cut with "…" at the given side; the label then asks for
    // no more room than the "…" needs, so a long caption never widens its window. Off (Qt::ElideNone)
    // by default.
    void SetElideMode(Qt::TextElideMode mode);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void OnClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int TextFlags() const;
    // Draws the caption into rect, or only measures it when painter is null.
    QRect DoDrawText(QPainter* painter, const QRect& rect) const;

    QString link_;
    Qt::TextElideMode elide_ = Qt::ElideNone;
    QFont hoverFont_;
    QColor fontColor_ = Qt::blue;
    QColor hoverColor_ = Qt::red;
    bool hovered_ = false;
    bool showAccelChar_ = true;
    bool leftPressed_ = false;
    Launcher* launcher_ = nullptr;
    std::function<void(const QString& link)> opener_;
    QString programFolder_;
};

} // namespace zembrix
