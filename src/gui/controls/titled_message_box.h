#pragma once
// A message box as wide as its title needs. The box sizes itself by its text and only roughly by
// its title, for which it counts a plain font and a small frame; a window manager draws the
// title in bold beside an icon and three buttons, so a short message under a longer caption
// ("Download successful" over "Zembrix will restart now") had its title cut ("Downlo…ccessful").
#include <QMessageBox>

namespace zembrix {

// The width a window needs for `title` to stand whole in the title bar a window manager draws:
// the title in bold, with room for the bar's icon and its three buttons.
int TitleFittingWidth(const QString& title);

// Widens `window` to the width its title needs (at most the screen's width); a window already
// that wide keeps its size. For a dialog made by Qt whose size its title does not set.
void WidenToTitle(QWidget* window);

// Asks for one line of text, as QInputDialog::getText does, in a dialog at least as wide as its
// title needs (at most the screen's width): a prompt titled by a tab's name or a command's long
// caption had its title cut. `ok` tells whether the user accepted; the text typed, else empty.
QString AskForText(QWidget* parent, const QString& title, const QString& label, const QString& text = {},
                   bool* ok = nullptr);

class TTitledMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override;
};

} // namespace zembrix
