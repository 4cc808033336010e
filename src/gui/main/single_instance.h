#pragma once
// One running copy per settings folder. Two copies on one settings file would each keep the
// lists they read and the one closed last would overwrite the other's: a second start asks the
// running copy to come to the front and ends. Where the running copy does not answer (it hangs),
// the second one starts without writing the working state.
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
    // Takes the lock, or asks the copy holding it to come to the front. A copy that is closing
    // (a restart it starts itself) lets go within a few seconds: then this one is the first.
    Claim ClaimOrRaiseOther(int waitMs = 5000);
    // The first copy: answers later starts by bringing `window` to the front.
    void Listen(QWidget* window);
    // Lets a new copy start (before a restart launched from the close).
    void Release();

    QString LockPath() const { return lockPath_; }
    QString SocketPath() const { return socketPath_; }

private:
    QString lockPath_;
    QString socketPath_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

} // namespace zembrix
