#include "gui/main/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace zembrix {

namespace {

constexpr int AnswerMs = 3000;
const QByteArray RaiseRequest = "raise\n";
const QByteArray RaisedAnswer = "raised\n";
const QByteArray ClosingAnswer = "closing\n";

} // namespace

TSingleInstance::TSingleInstance(const QString& settingsFilePath, QObject* parent) : QObject(parent) {
    const QString settingsFolder = QFileInfo(settingsFilePath).absolutePath();
    const QByteArray key =
        QCryptographicHash::hash(QFileInfo(settingsFilePath).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = settingsFolder;
    QDir().mkpath(folder);
    const QString base = folder + QStringLiteral("/zembrix-") + QString::fromLatin1(key);
    lockPath_ = base + QStringLiteral(".lock");
    socketPath_ = base + QStringLiteral(".socket");
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A lock whose process is gone is taken over at once; a living holder never loses it.
    lock_->setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() {
    Release();
}

TSingleInstance::Claim TSingleInstance::ClaimOrRaiseOther(int waitMs, int closingWaitMs) {
    if (lock_->tryLock(0))
        return Claim::First;
    // No lock can be made where it belongs (its folder is a file, or cannot be written): no
    // other copy holds it either, so this one runs as the first, without the guard. A settings
    // file that cannot be written there is said by the start itself.
    if (lock_->error() != QLockFile::LockFailedError)
        return Claim::First;
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    QByteArray answer;
    if (socket.waitForConnected(AnswerMs)) {
        socket.write(RaiseRequest);
        socket.flush();
        while (!answer.contains('\n') && socket.waitForReadyRead(AnswerMs))
            answer += socket.readAll();
        if (answer == RaisedAnswer)
            return Claim::OtherRaised;
    }
    // A copy that is closing lets go of the lock once it has saved; one that no longer listens
    // or does not answer (its close has begun) soon.
    if (lock_->tryLock(answer == ClosingAnswer ? closingWaitMs : waitMs))
        return Claim::First;
    return Claim::OtherNotAnswering;
}

void TSingleInstance::Listen(QWidget* window) {
    if (server_ || !lock_->isLocked())
        return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that died is ours now (we hold the lock).
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_))
        return;
    connect(server_, &QLocalServer::newConnection, this, [this, window] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket, window] {
                if (!socket->readAll().contains('\n'))
                    return;
                if (closing_) {
                    socket->write(ClosingAnswer);
                    socket->flush();
                    return;
                }
                if (window) {
                    if (window->isMinimized())
                        window->showNormal();
                    window->raise();
                    window->activateWindow();
                }
                socket->write(RaisedAnswer);
                socket->flush();
            });
        }
    });
}

void TSingleInstance::BeginClosing() {
    closing_ = true;
}

void TSingleInstance::Release() {
    if (server_) {
        server_->close();
        delete std::exchange(server_, nullptr);
    }
    if (lock_ && lock_->isLocked())
        lock_->unlock();
}

} // namespace zembrix
