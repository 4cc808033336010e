#include "gui/controls/exchange_wait_box.h"

#include "core/platform/stall_watch.h"
#include "core/services/exchange_guard.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>

namespace zembrix {

namespace {

// A key the user typed, kept for the window it was typed into.
struct KeptKey {
    QPointer<QWindow> window;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 nativeScanCode;
    quint32 nativeVirtualKey;
    quint32 nativeModifiers;
    QString text;
    bool autoRepeat;
    quint16 count;
};

// The keys typed while a wait holds the window and while its box stands. The window takes no
// input while the wait holds it, and once the box shows, the window is blocked by it: the keys
// typed in the moment before the box came would reach it blocked and be dropped, and those typed
// while the box stands would go to the box. Both are kept here, in the order typed, and given to
// the window they were typed into once the box has gone, one at each turn of the event loop as
// typing comes; keys typed before they are all given queue behind them. Escape typed into the
// box stays the box's (it cancels). A message the wait ended in (a failure) takes its own keys,
// and the kept ones wait until it has gone. Clicks held back before the box came are dropped, as
// the blocked window would have dropped them.
class KeyKeeper final : public QObject {
public:
    static KeyKeeper& Instance() {
        if (!keeper_)
            keeper_ = new KeyKeeper(QCoreApplication::instance());
        return *keeper_;
    }
    static bool Pending() { return keeper_ && !keeper_->keys_.isEmpty(); }

    // `box` is about to show over the window that has the keyboard: the input held back so far
    // is taken first, while that window is not blocked yet. With `escapeIsTheBoxs` Escape typed
    // into the box stays the box's; otherwise it is kept as well.
    void BoxComing(QWidget* box, bool escapeIsTheBoxs) {
        if (boxes_.isEmpty() && keys_.isEmpty())
            QCoreApplication::instance()->installEventFilter(this);
        boxes_.append(box);
        if (escapeIsTheBoxs)
            escapeBoxes_.append(box);
        if (QWindow* focus = QGuiApplication::focusWindow())
            typedInto_ = focus;
        takingHeldInput_ = true;
        // Twice: what the first pass reads from the window system may queue more events.
        for (int pass = 0; pass < 2; ++pass)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        takingHeldInput_ = false;
        // Without a window that has the keyboard (it went with an earlier box), the keys typed
        // into the box go where the held ones went.
        if (!typedInto_ && !keys_.isEmpty())
            typedInto_ = keys_.last().window;
    }

    // `box` has shown. Until it has the keyboard, the window system sends the keys typed to the
    // window the box blocks, which drops them before any filter sees them: the wait for the
    // keyboard serves every event but the user's input, which stays queued in the order typed and
    // reaches the box, and so this keeper, once the box has the keyboard.
    void BoxShown(QWidget* box) {
        const QPointer<QWindow> window = box->windowHandle();
        if (!window || QGuiApplication::focusWindow() == window)
            return;
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &loop, [&loop, window](QWindow* focus) {
            if (!window || focus == window)
                loop.quit();
        });
        QObject::connect(box, &QObject::destroyed, &loop, &QEventLoop::quit);
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &loop, &QEventLoop::quit);
        limit.start(KeyboardWaitMs);
        const stall_watch::InputHeldBack heldBack;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    // A box has gone: the kept keys go to their windows.
    void BoxGone() {
        boxes_.removeAll(nullptr);
        escapeBoxes_.removeAll(nullptr);
        DeliverSoon();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window system's own input, as it reaches a window; the kept keys given back are not.
        if (!watched->isWindowType() || !event->spontaneous())
            return false;
        auto* window = static_cast<QWindow*>(watched);
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            QWindow* target = window;
            if (const QWidget* box = BoxOfWindow(window)) {
                if ((key->key() == Qt::Key_Escape && escapeBoxes_.contains(box)) || !typedInto_)
                    return false;
                target = typedInto_;
            } else if (!takingHeldInput_ && !KeptFor(window)) {
                return false; // a window of its own (a message the wait ended in) takes its keys
            }
            if (event->type() == QEvent::ShortcutOverride) {
                // No shortcut runs now: the key comes back as a key press in its turn.
                event->accept();
                return true;
            }
            keys_.append(KeptKey{target, key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                 key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                 key->isAutoRepeat(), quint16(key->count())});
            return true;
        }
        case QEvent::Enter:
        case QEvent::Leave:
            return false;
        default:
            return takingHeldInput_ && (event->isPointerEvent() || event->type() == QEvent::ContextMenu);
        }
    }

private:
    using QObject::QObject;

    bool KeptFor(const QWindow* window) const {
        return std::ranges::any_of(keys_, [window](const KeptKey& key) { return key.window == window; });
    }

    const QWidget* BoxOfWindow(const QWindow* window) const {
        for (const QPointer<QWidget>& box : boxes_)
            if (box && box->windowHandle() == window)
                return box;
        return nullptr;
    }

    // Out of the box's end, and never inside a waiting service call.
    void DeliverSoon(int afterMs = 0) {
        if (deliveryQueued_)
            return;
        deliveryQueued_ = true;
        QTimer::singleShot(afterMs, this, [this] {
            ExchangeGuard::RunWhenIdle(this, [this] {
                deliveryQueued_ = false;
                DeliverOne();
            });
        });
    }

    void DeliverOne() {
        boxes_.removeAll(nullptr);
        if (!boxes_.isEmpty())
            return; // the box that stands delivers on when it goes
        while (!keys_.isEmpty() && !keys_.first().window)
            keys_.removeFirst();
        // A message the wait ended in (a failure) blocks the window: its keys wait until it has gone.
        const QWindow* modal = QGuiApplication::modalWindow();
        if (!keys_.isEmpty() && modal && modal != keys_.first().window) {
            DeliverSoon(BlockedRetryMs);
            return;
        }
        if (!keys_.isEmpty()) {
            const KeptKey kept = keys_.takeFirst();
            if (kept.window) {
                QKeyEvent key(kept.type, kept.key, kept.modifiers, kept.nativeScanCode, kept.nativeVirtualKey,
                              kept.nativeModifiers, kept.text, kept.autoRepeat, kept.count);
                QCoreApplication::sendEvent(kept.window, &key);
            }
        }
        boxes_.removeAll(nullptr);
        if (!keys_.isEmpty())
            DeliverSoon();
        else if (boxes_.isEmpty()) {
            QCoreApplication::instance()->removeEventFilter(this);
            typedInto_ = nullptr;
        }
    }

    static constexpr int BlockedRetryMs = 100;
    // How long a box that has shown waits for the keyboard at most (the window system gives it at
    // once; one that keeps it elsewhere must not hold the input for long).
    static constexpr int KeyboardWaitMs = 500;
    static inline QPointer<KeyKeeper> keeper_;
    QList<QPointer<QWidget>> boxes_;
    QList<QPointer<QWidget>> escapeBoxes_; // the boxes that Escape cancels
    QList<KeptKey> keys_;
    QPointer<QWindow> typedInto_; // where the keys typed into a box go
    bool takingHeldInput_ = false;
    bool deliveryQueued_ = false;
};

class ExchangeWaitBox final : public ExchangeWaitNotice {
public:
    ExchangeWaitBox(const QString& url, std::function<void()> cancel) {
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner)
            owner = QApplication::activeWindow();
        box_ = new QProgressDialog(owner);
        box_->setObjectName(QStringLiteral("ExchangeWaitBox"));
        box_->setWindowTitle(QStringLiteral("Zembrix"));
        const QUrl address(url);
        const QString server = address.host().isEmpty() ? url : address.host();
        box_->setLabelText(QStringLiteral("Waiting for the answer of %1…").arg(server));
        box_->setCancelButtonText(QStringLiteral("Cancel"));
        box_->setRange(0, 0); // a busy bar: the call cannot tell how far it is
        box_->setWindowModality(Qt::ApplicationModal);
        box_->setAutoReset(false);
        box_->setAutoClose(false);
        box_->setMinimumDuration(0);
        // Cancel, Escape and the window's close button all end the call.
        QObject::connect(box_, &QProgressDialog::canceled, box_, cancel);
        QObject::connect(box_, &QDialog::rejected, box_, cancel);
        KeyKeeper::Instance().BoxComing(box_, true);
        box_->show();
        KeyKeeper::Instance().BoxShown(box_);
    }

    ~ExchangeWaitBox() override {
        delete box_.data();
        KeyKeeper::Instance().BoxGone();
    }

private:
    QPointer<QProgressDialog> box_; // gone already when its owner went first
};

} // namespace

KeysKeptBehindBox::KeysKeptBehindBox(QWidget* box) {
    KeyKeeper::Instance().BoxComing(box, false);
}

void KeysKeptBehindBox::Shown(QWidget* box) {
    KeyKeeper::Instance().BoxShown(box);
}

KeysKeptBehindBox::~KeysKeptBehindBox() {
    KeyKeeper::Instance().BoxGone();
}

bool KeptKeysPending() {
    return KeyKeeper::Pending();
}

void InstallExchangeWaitBox() {
    SetExchangeWaitNotice(
        [](const QString& url, std::function<void()> cancel) -> std::unique_ptr<ExchangeWaitNotice> {
            // A modal box takes the keyboard: while the user works in another program (a text
            // copied there is looked up), it would take the keys typed there. It shows once the
            // program has the user's attention again; until then its windows wait held.
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                return nullptr;
            return std::make_unique<ExchangeWaitBox>(url, std::move(cancel));
        });
}

} // namespace zembrix
