// A second start with the same settings, against the running copy in each of its states: it
// raises a running window, ends beside one still starting, and beside a copy that closes or does
// not answer says so in a box and waits for the lock, which the user may cut short. Both copies
// run in this process, as two processes would: the lock file and the socket are the real ones.
#include "gui/main/single_instance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace zembrix;

namespace {

// The box a waiting start shows, once it stands.
QMessageBox* StandingWaitBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() && box->objectName() == QLatin1String("SecondStartWaitBox") ? box
                                                                                               : nullptr;
}

QAbstractButton* ButtonOf(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Runs a second start's claim while `whileWaiting` looks at its box every 20 ms (once it stands)
// and may act on it; `shownAfterMs` says when the box came up, -1 when it never did.
struct SecondStart {
    TSingleInstance::Claim claim = TSingleInstance::Claim::First;
    qint64 shownAfterMs = -1;
    QString text;

    SecondStart(TSingleInstance& second, int boxDelayMs,
                const std::function<void(QMessageBox*)>& whileWaiting) {
        QElapsedTimer clock;
        clock.start();
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            QMessageBox* box = StandingWaitBox();
            if (!box)
                return;
            if (shownAfterMs < 0) {
                shownAfterMs = clock.elapsed();
                text = box->text();
            }
            if (whileWaiting)
                whileWaiting(box);
        });
        look.start(20);
        claim = second.ClaimOrRaiseOther(boxDelayMs);
    }
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString settings_;

private Q_SLOTS:
    void init() {
        qputenv("XDG_RUNTIME_DIR", dir_.path().toUtf8());
        settings_ = dir_.filePath(QStringLiteral("Kavlo/Zembrix.ini"));
    }

    // Beside a copy that closes (its close may ask the user about a failed save for as long as
    // the user takes) or one that does not answer (stopped, or busy), the start says so in a box
    // at once and waits; it starts as the first once the other copy lets go, and its box goes.
    void waitsWithABoxUntilTheOtherLetsGo_data() {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<QString>("said");
        QTest::newRow("closing") << true << QStringLiteral("still closing in its other window");
        QTest::newRow("not answering") << false << QStringLiteral("does not answer");
    }
    void waitsWithABoxUntilTheOtherLetsGo() {
        QFETCH(bool, closing);
        QFETCH(QString, said);
        TSingleInstance first(settings_);
        QVERIFY(first.ClaimOrRaiseOther() == TSingleInstance::Claim::First);
        // A copy that does not answer: its socket takes the connection and never replies.
        QLocalServer silent;
        QWidget window;
        if (closing) {
            first.Listen(&window);
            first.BeginClosing();
        } else {
            QLocalServer::removeServer(first.SocketPath());
            QVERIFY(silent.listen(first.SocketPath()));
        }
        TSingleInstance second(settings_);
        int looks = 0;
        const SecondStart start(second, 300, [&](QMessageBox*) {
            // The box stands a while before the other copy ends.
            if (++looks == 25)
                first.Release();
        });
        QVERIFY(start.claim == TSingleInstance::Claim::First);
        QVERIFY2(start.shownAfterMs >= 0 && start.shownAfterMs < 1500,
                 qPrintable(QString::number(start.shownAfterMs)));
        QVERIFY2(start.text.contains(said), qPrintable(start.text));
        QVERIFY(!StandingWaitBox());
        // The lock is this copy's now: a third start waits for it.
        TSingleInstance third(settings_);
        const SecondStart after(third, 0,
                                [](QMessageBox* box) { ButtonOf(box, QStringLiteral("Cancel"))->click(); });
        QVERIFY(after.claim == TSingleInstance::Claim::Cancelled);
    }

    // The user ends the wait: Cancel (or Escape, or the box's close) ends the start; "Start
    // without saving" starts a copy that must write no settings, while the other keeps the lock.
    void theUserEndsTheWait_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("claim");
        QTest::newRow("Cancel") << QStringLiteral("Cancel") << int(TSingleInstance::Claim::Cancelled);
        QTest::newRow("Escape") << QStringLiteral("Escape") << int(TSingleInstance::Claim::Cancelled);
        QTest::newRow("start without saving")
            << QStringLiteral("Start without saving") << int(TSingleInstance::Claim::WithoutSaving);
    }
    void theUserEndsTheWait() {
        QFETCH(QString, answer);
        QFETCH(int, claim);
        TSingleInstance first(settings_);
        QVERIFY(first.ClaimOrRaiseOther() == TSingleInstance::Claim::First);
        QWidget window;
        first.Listen(&window);
        first.BeginClosing();
        TSingleInstance second(settings_);
        const SecondStart start(second, 100, [&](QMessageBox* box) {
            if (answer == QLatin1String("Escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                QTest::mouseClick(ButtonOf(box, answer), Qt::LeftButton);
        });
        QCOMPARE(int(start.claim), claim);
        QVERIFY(!StandingWaitBox());
        QVERIFY(QLockFile(first.LockPath()).tryLock(0) == false);
    }

    // A running window comes to the front for a second start, also from the task bar, and the
    // start ends without a box; beside a copy still starting (no window yet) the start ends too:
    // that window comes up by itself.
    // Without a runtime folder the copies meet beside the settings, also where that folder lies
    // too deep for a socket's address (more than 107 bytes with the socket's name).
    void raisesTheRunningCopy_data() {
        QTest::addColumn<bool>("withWindow");
        QTest::addColumn<bool>("deepWithoutRuntimeFolder");
        QTest::newRow("running, minimised") << true << false;
        QTest::newRow("starting") << false << false;
        QTest::newRow("running, deep settings folder, no runtime folder") << true << true;
    }
    void raisesTheRunningCopy() {
        QFETCH(bool, withWindow);
        QFETCH(bool, deepWithoutRuntimeFolder);
        if (deepWithoutRuntimeFolder) {
            qunsetenv("XDG_RUNTIME_DIR");
            settings_ = dir_.filePath(QStringLiteral("home/a-rather-long-user-name/.config/with/some/more/"
                                                     "folders/below/it/Kavlo/Zembrix.ini"));
            QVERIFY(QFile::encodeName(QFileInfo(settings_).absolutePath()).size() > 80);
        }
        TSingleInstance first(settings_);
        QVERIFY(first.ClaimOrRaiseOther() == TSingleInstance::Claim::First);
        QWidget window;
        first.Listen();
        if (withWindow) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.showMinimized();
            QTRY_VERIFY(window.isMinimized());
            first.SetWindow(&window);
        }
        TSingleInstance second(settings_);
        // A box that should not come is cancelled, so that the start ends.
        const SecondStart start(second, 1000,
                                [](QMessageBox* box) { ButtonOf(box, QStringLiteral("Cancel"))->click(); });
        QCOMPARE(start.shownAfterMs, -1);
        QVERIFY(start.claim == TSingleInstance::Claim::OtherRaised);
        QVERIFY(!window.isMinimized());
    }

    // A copy that died (killed) leaves its lock behind: the next start takes it at once.
    void lockOfACopyThatDiedIsTakenOver() {
        TSingleInstance probe(settings_);
        QDir().mkpath(QFileInfo(probe.LockPath()).absolutePath());
        QFile lock(probe.LockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // The lock as a killed copy leaves it: its process number is no longer in use.
        lock.write(QByteArray::number(DeadProcessId()) + "\nzembrix\n" +
                   QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        TSingleInstance next(settings_);
        const SecondStart start(next, 100, {});
        QVERIFY(start.claim == TSingleInstance::Claim::First);
        QCOMPARE(start.shownAfterMs, -1);
    }

private:
    // A process number no process has: that of a child that has ended and been reaped.
    static qint64 DeadProcessId() {
        QProcess child;
        child.start(QStringLiteral("/bin/true"));
        child.waitForStarted();
        const qint64 pid = child.processId();
        child.waitForFinished();
        return pid;
    }
};

QTEST_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
