#include "gui/controls/titled_message_box.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QScreen>

#include <algorithm>

namespace zembrix {

int TitleFittingWidth(const QString& title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The icon and the three buttons, each about a square of the bar's height, and the margins.
    const int bar = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + 4 * bar + 2 * metrics.averageCharWidth() + 16;
}

namespace {

// The title's width, at most the work area's width of the screen `window` stands on.
int TitleWidthOnScreen(const QString& title, const QWidget* window) {
    const int needed = TitleFittingWidth(title);
    const QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? std::min(needed, screen->availableGeometry().width()) : needed;
}

// An input dialog widened to its title when it is shown: its layout sets the dialog's least
// size itself, so a least width given to the dialog would not hold.
class TTitledInputDialog final : public QInputDialog {
public:
    using QInputDialog::QInputDialog;

protected:
    void showEvent(QShowEvent* event) override {
        QInputDialog::showEvent(event);
        WidenToTitle(this);
    }
};

} // namespace

void WidenToTitle(QWidget* window) {
    const int needed = TitleWidthOnScreen(window->windowTitle(), window);
    const QSize size =
        window->isVisible() || window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    if (size.width() < needed)
        window->resize(needed, size.height());
}

QString AskForText(QWidget* parent, const QString& title, const QString& label, const QString& text,
                   bool* ok) {
    TTitledInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(text);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    return accepted ? dialog.textValue() : QString();
}

bool TTitledMessageBox::event(QEvent* event) {
    // The box fixes its size whenever it is shown or laid out anew; the title's width is added after.
    const bool result = QMessageBox::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) {
        // Never wider than the screen: a title that long is cut there as any window's would be.
        const int needed = TitleWidthOnScreen(windowTitle(), this);
        if (width() < needed)
            setFixedWidth(needed);
    }
    return result;
}

} // namespace zembrix
