// The stall watch, driven through the real application object: a command that holds the GUI
// thread and a command that waits on a slow local server with user input held back are each
// reported with the command's name and the GUI thread's stack; the start of the main window and
// a search in it are not.
#include "core/platform/stall_watch.h"
#include "core/services/http_client.h"
#include "gui/controls/watched_application.h"
#include "support/main_form_fixture.h"
#include "support/test_http_server.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// The threshold of the end-to-end runs: the sanitizers slow the GUI thread about five times.
std::chrono::milliseconds WatchThreshold() {
#ifdef ZEMBRIX_SANITIZED
    return 1000ms;
#else
    return 200ms;
#endif
}

// Waits until the watch has noted `count` ended stalls, serving events meanwhile.
bool WaitForReports(int count) {
    QElapsedTimer clock;
    clock.start();
    while (stall_watch::Reports().size() < count && clock.elapsed() < 5000)
        QTest::qWait(20);
    return stall_watch::Reports().size() >= count;
}

} // namespace

class TestStallWatch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { stall_watch::Stop(); }

    void commandThatHoldsTheGuiThread_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu item") << true;
    }
    void commandThatHoldsTheGuiThread() {
        QFETCH(bool, fromMenu);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* button = new QPushButton(QStringLiteral("Sleep"), &window);
        button->setObjectName(QStringLiteral("ButtonSleep"));
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [] { QThread::msleep(500); });
        QMenu menu(&window);
        QAction* action = menu.addAction(QStringLiteral("&Sleep"));
        action->setObjectName(QStringLiteral("ActionSleep"));
        QObject::connect(action, &QAction::triggered, [] { QThread::msleep(500); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        stall_watch::Start(200ms);
        QTest::qWait(100);
        if (fromMenu) {
            menu.popup(window.mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(&menu));
            QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QVERIFY(WaitForReports(1));
        const QStringList reports = stall_watch::Reports();
        QCOMPARE(reports.size(), 1);
        const QString name = fromMenu ? QStringLiteral("ActionSleep") : QStringLiteral("ButtonSleep");
        QVERIFY2(reports.first().contains(QStringLiteral("in the command \"%1\"").arg(name)), qPrintable(reports.first()));
        QVERIFY2(reports.first().contains(QStringLiteral("serving no event")), qPrintable(reports.first()));
        // The length: the whole sleep, not the threshold.
        static const QRegularExpression length(QStringLiteral("^Stall of (\\d+) ms"));
        const auto match = length.match(reports.first());
        QVERIFY(match.hasMatch());
        QVERIFY2(match.captured(1).toInt() >= 450, qPrintable(reports.first()));
        // The stack names the frames of the GUI thread (the sleep is in QThread::msleep).
        QVERIFY2(reports.first().contains(QStringLiteral("msleep")), qPrintable(reports.first()));
    }

    void waitOnASlowServer() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok("{}").After(700));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* button = new QToolButton(&window);
        button->setObjectName(QStringLiteral("ButtonAskSlowServer"));
        layout->addWidget(button);
        int status = 0;
        QObject::connect(button, &QToolButton::clicked, [&] {
            HttpRequest request;
            request.url = server.Url(QStringLiteral("/slow"));
            status = HttpClient().Exchange(request).status;
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        stall_watch::Start(200ms);
        QTest::qWait(100);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(status, 200);
        QVERIFY(WaitForReports(1));
        const QString report = stall_watch::Reports().first();
        QVERIFY2(report.contains(QStringLiteral("in the command \"ButtonAskSlowServer\"")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("user input held back")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("Exchange")), qPrintable(report));
    }

    void silentOnStartAndSearch() {
        // The window is made outside an event loop here (the program makes it before its loop
        // runs, behind the splash); the watch covers its show, first activation and a search.
        StartedMainForm started;
        stall_watch::Start(WatchThreshold());
        QVERIFY(started.Start());
        auto* field = started.Find<QLineEdit>(QStringLiteral("EditID1"));
        QVERIFY(field);
        field->clear();
        // A search on every key stroke.
        QTest::keyClicks(field, QStringLiteral("100004"));
        QTest::qWait(int(WatchThreshold().count()) * 2);
        QVERIFY2(stall_watch::Reports().isEmpty(), qPrintable(stall_watch::Reports().join(QLatin1Char('\n'))));
    }
};

int main(int argc, char** argv) {
    WatchedApplication app(argc, argv);
    TestStallWatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stall_watch.moc"
