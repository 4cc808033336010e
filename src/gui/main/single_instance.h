#pragma once
// One running copy per settings folder. Two copies on one settings file would each keep the
// lists they read and the one closed last would overwrite the other's: a second start asks the
// running copy to come to the front and ends. A copy that is closing raises nothing: a start in
// that time waits until the close has saved and let go, then starts on what it saved. Where the
// running copy does not answer (it hangs), the second one starts without writing the working
// state.
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

namespace zembrix {

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // The lock and the socket of the copies that use `settingsFilePath`: in the user's runtime
    // folder, else beside the settings (never a bare name in the shared temp folder).
    explicit TSingleInstance(const QString& settingsFilePath, QObject* parent = nullptr);
    ~TSingleInstance() override;

    enum class Claim { First, OtherRaised, OtherNotAnswering };
    // Takes the lock, or asks the copy holding it to come to the front. A copy that does not
    // answer is waited for `waitMs` (one that has begun to close without serving its requests
    // lets go soon); one that answers that it is closing is waited for `closingWaitMs` (its
    // close may ask the user about a failed save). The lock taken, this one is the first.
    Claim ClaimOrRaiseOther(int waitMs = 5000, int closingWaitMs = 120000);
    // The first copy: answers later starts by bringing `window` to the front.
    void Listen(QWidget* window);
    // The window is closing: later starts are told so and wait for the release instead of
    // raising a window that goes.
    void BeginClosing();
    // Lets a new copy start: once the close has saved everything it keeps.
    void Release();

    QString LockPath() const { return lockPath_; }
    QString SocketPath() const { return socketPath_; }

private:
    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool closing_ = false;
};

} // namespace zembrix
