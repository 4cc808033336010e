#include "gui/main/single_instance.h"

#include "gui/controls/titled_message_box.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace zembrix {

namespace {

// How often a waiting start looks whether the lock has come free (the other copy ended, or
// died, which makes its lock stale).
constexpr int LockPollMs = 100;
// The longest path a local socket's address takes (sockaddr_un's 108 bytes, its end included).
constexpr qsizetype LongestSocketPath = 107;
const QByteArray RaiseRequest = "raise\n";
const QByteArray RaisedAnswer = "raised\n";
const QByteArray ClosingAnswer = "closing\n";

QString WaitText(bool otherClosing) {
    const QString what =
        otherClosing
            ? QStringLiteral("Zembrix is still closing in its other window: it saves the settings and parts "
                             "lists there, and may be asking you something.")
            : QStringLiteral("Zembrix is already running with the same settings and does not answer.");
    return what + QStringLiteral("\n\nThis copy starts as soon as the other one has ended. Started now, it "
                                 "saves none of its parts lists or options.");
}

void BringToFront(QWidget* window) {
    if (!window->isVisible())
        return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->raise();
    window->activateWindow();
}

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
    const QString name = QStringLiteral("zembrix-") + QString::fromLatin1(key);
    lockPath_ = folder + u'/' + name + QStringLiteral(".lock");
    socketPath_ = folder + u'/' + name + QStringLiteral(".socket");
    // A local socket's address holds at most 107 bytes: beside a deep settings folder no copy
    // could listen, and every later start took the running copy for one that does not answer.
    // Such a socket goes to the private runtime folder Qt makes for the user (mode 0700).
    if (QFile::encodeName(socketPath_).size() > LongestSocketPath) {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty())
            socketPath_ = runtime + u'/' + name + QStringLiteral(".socket");
    }
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A lock whose process is gone is taken over at once; a living holder never loses it.
    lock_->setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() {
    Release();
}

TSingleInstance::Claim TSingleInstance::ClaimOrRaiseOther(int boxDelayMs) {
    // No lock can be made where it belongs (its folder is a file, or cannot be written): no
    // other copy holds it either, so this one runs as the first, without the guard. A settings
    // file that cannot be written there is said by the start itself.
    const auto taken = [this] { return lock_->tryLock(0) || lock_->error() != QLockFile::LockFailedError; };
    if (taken())
        return Claim::First;

    QEventLoop loop;
    std::optional<Claim> outcome;
    const auto end = [&](Claim claim) {
        if (outcome)
            return;
        outcome = claim;
        loop.quit();
    };

    // The box of a start that waits; made now, shown once the wait has lasted `boxDelayMs`.
    TTitledMessageBox box(QMessageBox::Information, QApplication::applicationName(), WaitText(false),
                          QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("SecondStartWaitBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* startAnyway = box.addButton(QStringLiteral("Start without saving"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(startAnyway);
    box.setEscapeButton(cancel);
    connect(&box, &QDialog::finished, &loop,
            [&] { end(box.clickedButton() == startAnyway ? Claim::WithoutSaving : Claim::Cancelled); });

    // The running copy is asked to come to the front; its answer may come late (it was busy, or
    // stopped for a while), and is taken whenever it comes.
    QLocalSocket socket;
    QByteArray answer;
    bool otherClosing = false;
    connect(&socket, &QLocalSocket::connected, &loop, [&] {
        socket.write(RaiseRequest);
        socket.flush();
    });
    connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        answer += socket.readAll();
        if (answer.startsWith(RaisedAnswer)) {
            end(Claim::OtherRaised);
        } else if (answer.startsWith(ClosingAnswer) && !otherClosing) {
            otherClosing = true;
            box.setText(WaitText(true));
        }
    });

    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (taken()) {
            end(Claim::First);
            return;
        }
        // A copy between taking its lock and listening is asked again.
        if (answer.isEmpty() && socket.state() == QLocalSocket::UnconnectedState)
            socket.connectToServer(socketPath_);
    });
    QTimer showBox;
    showBox.setSingleShot(true);
    connect(&showBox, &QTimer::timeout, &loop, [&] { box.show(); });

    socket.connectToServer(socketPath_);
    poll.start(LockPollMs);
    showBox.start(boxDelayMs);
    if (!outcome)
        loop.exec();
    // The box goes without deciding anything more.
    box.disconnect(&loop);
    box.hide();
    socket.abort();
    return *outcome;
}

void TSingleInstance::Listen(QWidget* window) {
    if (window)
        window_ = window;
    if (server_ || !lock_->isLocked())
        return;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a copy that died is ours now (we hold the lock).
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_))
        return;
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (socket->readAll().contains('\n'))
                    Answer(socket);
            });
        }
    });
}

void TSingleInstance::Answer(QLocalSocket* socket) {
    QWidget* modal = QApplication::activeModalWidget();
    if (closing_) {
        // What the close asks (a save that failed, a note) comes to the front: the new start
        // waits for its answer.
        if (modal)
            BringToFront(modal);
        socket->write(ClosingAnswer);
    } else {
        // A window still starting comes up by itself; a running one comes to the front, with the
        // dialog open over it in front of it.
        if (window_) {
            BringToFront(window_);
            if (modal && modal != window_.data())
                BringToFront(modal);
        }
        socket->write(RaisedAnswer);
    }
    socket->flush();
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
