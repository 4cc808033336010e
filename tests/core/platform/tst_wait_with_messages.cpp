// The responsive wait: events are handled during it, and the application's quit ends it.
#include "core/platform/wait_with_messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

using namespace zembrix;

class TestWaitWithMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eventsHandledMeanwhile() {
        bool handled = false;
        QTimer::singleShot(0, this, [&handled] { handled = true; });
        WaitWithMessages(0);
        QVERIFY(!handled); // nothing waited, nothing handled
        WaitWithMessages(20);
        QVERIFY(handled);
    }

    // Inside the application's loop, as the program runs: a quit during a long wait ends it, and
    // a wait asked for while the application quits returns at once.
    void endsAtQuit() {
        qint64 during = -1;
        qint64 afterQuit = -1;
        const auto timed = [](qint64& elapsed) {
            QElapsedTimer timer;
            timer.start();
            WaitWithMessages(600000);
            elapsed = timer.elapsed();
        };
        QTimer::singleShot(0, this, [&] {
            QTimer::singleShot(10, QCoreApplication::instance(), &QCoreApplication::quit);
            timed(during);
        });
        const auto connection = connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                                        [&] { timed(afterQuit); });
        QCoreApplication::exec();
        disconnect(connection);
        // Far below the ten minutes asked for; no tighter bound, the machine may be busy.
        QVERIFY2(during >= 0 && during < 60000, qPrintable(QString::number(during)));
        QVERIFY2(afterQuit >= 0 && afterQuit < 60000, qPrintable(QString::number(afterQuit)));
    }
};

QTEST_GUILESS_MAIN(TestWaitWithMessages)
#include "tst_wait_with_messages.moc"
