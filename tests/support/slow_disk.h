#pragma once
// A disk whose syncs take their time, or fail, for the tests of the writes that wait for one;
// and what the user sees meanwhile: the box of a held write, and a window painting behind it.
#include "core/platform/file_writing.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>

namespace zembrix::test {

// For the object's lifetime every sync of a file written waits `delay`, as a busy disk's does,
// and then fails with EIO when `failing`. The writes must have ended before it goes.
class SlowSyncs {
public:
    explicit SlowSyncs(std::chrono::milliseconds delay, bool failing = false) {
        SetBeforeFileSync([this, delay, failing] {
            begun_.fetch_add(1);
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                onGuiThread_.fetch_add(1);
            QThread::msleep(static_cast<unsigned long>(delay.count()));
            return failing ? EIO : 0;
        });
    }
    ~SlowSyncs() { SetBeforeFileSync({}); }
    SlowSyncs(const SlowSyncs&) = delete;
    SlowSyncs& operator=(const SlowSyncs&) = delete;

    // The syncs begun so far, on any thread, and those of them that held the GUI thread.
    int Begun() const { return begun_.load(); }
    int OnGuiThread() const { return onGuiThread_.load(); }

private:
    std::atomic<int> begun_{0};
    std::atomic<int> onGuiThread_{0};
};

// While it lives: whether the box of a held write (an application-modal "HeldWaitBox") came up,
// the text it showed, whether `window` was still shown when it came and whether it painted while
// the box stood (it is asked to repaint once the box is seen). `during` runs once when the box is
// first seen.
class HeldWriteBoxWatch final : public QObject {
public:
    explicit HeldWriteBoxWatch(QWidget* window, std::function<void()> during = {})
        : window_(window), during_(std::move(during)) {
        window->installEventFilter(this);
        connect(&poll_, &QTimer::timeout, this, [this] {
            const QProgressDialog* box = StandingBox();
            if (!box)
                return;
            if (!boxShown_) {
                text_ = box->labelText();
                shownBehind_ = window_ && window_->isVisible();
                boxShown_ = true;
                if (during_)
                    during_();
            }
            if (!paintedBehind_ && window_)
                window_->update();
        });
        poll_.start(10);
    }

    bool BoxShown() const { return boxShown_; }
    const QString& BoxText() const { return text_; }
    bool WindowShownBehind() const { return shownBehind_; }
    bool PaintedBehindTheBox() const { return paintedBehind_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint && StandingBox())
            paintedBehind_ = true;
        return false;
    }

private:
    static const QProgressDialog* StandingBox() {
        const auto* box = qobject_cast<const QProgressDialog*>(QApplication::activeModalWidget());
        return box && box->objectName() == QLatin1String("HeldWaitBox") && box->isVisible() ? box : nullptr;
    }

    QPointer<QWidget> window_;
    std::function<void()> during_;
    QTimer poll_;
    bool boxShown_ = false;
    bool shownBehind_ = false;
    bool paintedBehind_ = false;
    QString text_;
};

} // namespace zembrix::test
