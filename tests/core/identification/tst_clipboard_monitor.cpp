// The clipboard monitor's timing: one run per burst of changes, started only when no service call
// waits and reading the clipboard as it then stands; a write of our own drops a waiting run;
// a clipboard manager's copy of the last text is not looked up again; the automatic actions run
// at most once between two ticks of the trigger timer (ticks are driven by the test).
#include "core/identification/clipboard_monitor.h"
#include "core/services/exchange_guard.h"

#include <QCoreApplication>
#include <QTest>
#include <optional>

using namespace zembrix;

namespace {

// A monitor on a clipboard the test sets, a clock the test moves, and a look-up that finds
// every text but "miss".
struct Monitor {
    QString clipboard;
    qint64 now = 0;
    bool ignored = false;
    QStringList lookedUp;
    int actionRuns = 0;
    int timerStarts = 0;
    std::function<void()> duringLookUp;
    std::optional<TClipboardMonitor> monitor;

    Monitor() {
        TClipboardMonitorHooks hooks;
        hooks.Ignored = [this] { return ignored; };
        hooks.ReadText = [this] { return clipboard; };
        hooks.LookUp = [this](const QString& raw) {
            lookedUp << raw;
            if (duringLookUp)
                std::exchange(duringLookUp, {})();
            return raw != u"miss";
        };
        hooks.RunActions = [this] { ++actionRuns; };
        hooks.StartTriggerTimer = [this] { ++timerStarts; };
        hooks.Now = [this] { return now; };
        monitor.emplace(std::move(hooks));
    }
    // A copy made by another program, and the event loop turned until the monitor is idle.
    void Copy(const QString& text, qint64 at) {
        clipboard = text;
        now = at;
        monitor->ForeignChange();
        Settle();
    }
    void Settle() {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace

class TestClipboardMonitor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void actionsOncePerTick() {
        Monitor m;
        QVERIFY(m.monitor->ClipboardActionsArmed()); // armed at creation
        m.Copy(QStringLiteral("100001"), 0);
        QCOMPARE(m.actionRuns, 1);
        QCOMPARE(m.timerStarts, 1);
        m.Copy(QStringLiteral("miss"), 2000);
        m.Copy(QStringLiteral("100002"), 4000); // a second hit before the next tick
        QCOMPARE(m.lookedUp, (QStringList{"100001", "miss", "100002"}));
        QCOMPARE(m.actionRuns, 1);
        m.monitor->TimerTriggerClipboardTimer();
        m.Copy(QStringLiteral("miss"), 6000); // a miss uses no tick
        QCOMPARE(m.actionRuns, 1);
        m.Copy(QStringLiteral("100003"), 8000);
        QCOMPARE(m.actionRuns, 2);
        QCOMPARE(m.timerStarts, 1); // started once, never stopped
    }

    void guardIgnoresEveryChange() {
        Monitor m;
        m.ignored = true; // a modal window, monitoring off, or paused
        m.Copy(QStringLiteral("100001"), 0);
        QVERIFY(m.lookedUp.isEmpty());
        m.ignored = false;
        m.Copy(QStringLiteral("100002"), 5000);
        QCOMPARE(m.lookedUp, QStringList{"100002"});
    }

    void changesDuringAServiceCallGiveOneLookUpOfTheLast() {
        Monitor m;
        {
            const ExchangeGuard::Scope waiting;
            m.Copy(QStringLiteral("100001"), 0);
            m.Copy(QStringLiteral("100002"), 100);
            QVERIFY(m.lookedUp.isEmpty());
        }
        m.Settle();
        QCOMPARE(m.lookedUp, QStringList{"100002"});
    }

    void changeDuringTheLookUpIsHandledAfterIt() {
        Monitor m;
        // The look-up's own service call lets the event loop run: two more copies come.
        m.duringLookUp = [&m] {
            m.Copy(QStringLiteral("100002"), 100);
            m.Copy(QStringLiteral("100003"), 200);
        };
        m.Copy(QStringLiteral("100001"), 0);
        m.Settle();
        QCOMPARE(m.lookedUp, (QStringList{"100001", "100003"}));
        QVERIFY(!m.monitor->Pending());
    }

    void ownWriteDropsAWaitingRun() {
        Monitor m;
        m.clipboard = QStringLiteral("100001");
        m.monitor->ForeignChange();
        m.clipboard = QStringLiteral("own copy");
        m.monitor->OwnChange(m.clipboard); // before the queued run started
        m.Settle();
        QVERIFY(m.lookedUp.isEmpty());
        m.Copy(QStringLiteral("100002"), 5000); // the next outside copy is looked up
        QCOMPARE(m.lookedUp, QStringList{"100002"});
    }

    void managersCopyOfTheLastTextIsNotLookedUp_data() {
        QTest::addColumn<bool>("own"); // the first text was our own write
        QTest::addColumn<qint64>("after");
        QTest::addColumn<int>("lookUps");
        QTest::newRow("again at once") << false << qint64(0) << 1;
        QTest::newRow("again within 1 s") << false << qint64(900) << 1;
        QTest::newRow("again after 1 s") << false << qint64(1100) << 2;
        QTest::newRow("our own text again at once") << true << qint64(0) << 0;
        QTest::newRow("our own text again after 1 s") << true << qint64(1100) << 1;
    }
    void managersCopyOfTheLastTextIsNotLookedUp() {
        QFETCH(bool, own);
        QFETCH(qint64, after);
        QFETCH(int, lookUps);
        Monitor m;
        m.now = 10000;
        if (own) {
            m.clipboard = QStringLiteral("100001");
            m.monitor->OwnChange(m.clipboard);
        } else {
            m.Copy(QStringLiteral("100001"), 10000);
        }
        m.Copy(QStringLiteral("100001"), 10000 + after);
        QCOMPARE(m.lookedUp.size(), lookUps);
    }

    void failingLookUpKeepsTheMonitorGoing() {
        Monitor m;
        m.duringLookUp = [] { throw std::runtime_error("service failed"); };
        m.Copy(QStringLiteral("100001"), 0);
        QCOMPARE(m.actionRuns, 0);
        QVERIFY(!m.monitor->Pending());
        m.Copy(QStringLiteral("100002"), 5000);
        QCOMPARE(m.actionRuns, 1);
    }
};

QTEST_GUILESS_MAIN(TestClipboardMonitor)
#include "tst_clipboard_monitor.moc"
