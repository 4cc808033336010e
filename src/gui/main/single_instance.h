#pragma once
// One running copy per settings folder. Two copies on one settings file would each keep the
// lists they read and the one closed last would overwrite the other's: a second start asks the
// running copy to come to the front and ends. A copy that is closing raises nothing: a start in
// that time waits until the close has saved and let go, then starts on what it saved. A start
// that has to wait (the running copy closes, or does not answer) says so in a box at once and
// waits for the other copy's end; the user may cancel the start there, or start without saving.
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace zembrix {

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // The lock and the socket of the copies that use `settingsFilePath`: in the user's runtime
    // folder, else beside the settings (never a bare name in the shared temp folder); a socket
    // whose path there is too long for a socket's address goes to Qt's private runtime folder.
    explicit TSingleInstance(const QString& settingsFilePath, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // First: this copy holds the lock. OtherRaised: the running copy came to the front (or comes
    // up by itself, still starting); this start ends. WithoutSaving: another copy holds the
    // settings and the user chose to start anyway; this copy must write none of them.
    // Cancelled: the user ended the start while it waited.
    enum class Claim { First, OtherRaised, WithoutSaving, Cancelled };
    // Takes the lock, or asks the copy holding it to come to the front. While the other copy
    // does not answer, or answers that it is closing, the lock is waited for (a closing copy
    // lets go once it has saved, one that ends or dies at once); after `boxDelayMs` a box says
    // so and offers to start without saving or to cancel. An answer that comes late is still
    // taken. The windows paint meanwhile: nothing here blocks the thread.
    Claim ClaimOrRaiseOther(int boxDelayMs = 1500);
    // The first copy: answers later starts from now on. `window` is raised by them once it is
    // set; while none is (the start is still under way) a later start just ends, since the
    // window comes up by itself.
    void Listen(QWidget* window = nullptr);
    void SetWindow(QWidget* window) { window_ = window; }
    // The window is closing: later starts are told so and wait for the release instead of
    // raising a window that goes. The box the close shows comes to the front for them.
    void BeginClosing();
    // Lets a new copy start: once the close has saved everything it keeps.
    void Release();

    QString LockPath() const { return lockPath_; }
    QString SocketPath() const { return socketPath_; }

private:
    void Answer(QLocalSocket* socket);

    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    QPointer<QWidget> window_;
    bool closing_ = false;
};

} // namespace zembrix
