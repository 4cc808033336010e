// The clipboard monitor on a real X clipboard (run under Xvfb): copies made by xclip, as
// another program makes them, are looked up; the program's own writes, a copy from the search
// field, and copies while a modal window is open, monitoring is off or QuickAdd pauses it are
// not; copies while a service call waits give one look-up of the last; a text put back at once
// (as clipboard managers do) is looked up once; a slow look-up while the user works in another
// program leaves that program the keyboard. Texts copied from a mail or a PDF, pasted into the
// search field, find their product.
#include "core/identification/clipboard_monitor.h"
#include "gui/controls/exchange_wait_box.h"
#include "gui/settings/automation_panel.h"
#include "support/main_form_fixture.h"
#include "support/menu_clicks.h"
#include "support/search_window_fake.h"
#include "support/x_clipboard.h"

#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <thread>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// Puts `text` on the CLIPBOARD selection as another program (see `WriteXClipboard`).
void XClip(const QString& text, int loops = 0) {
    QVERIFY(WriteXClipboard(text.toUtf8(), loops));
}

struct MonitoredForm {
    TestHttpServer server;
    std::unique_ptr<StartedMainForm> started;
    std::unique_ptr<QSignalSpy> lookedUp;
    int copyBacks = 0;

    // With `copyBack`, a found text's clipboard action copies the part number back.
    explicit MonitoredForm(bool copyBack = true) {
        server.SetResponse(CannedResponse::Status(500, "Internal Server Error"));
        started = std::make_unique<StartedMainForm>(
            [copyBack](SettingsStore& store) {
                store.WriteInteger(QStringLiteral("ProductRange"), 2); // every product of the world
                store.WriteBool(QStringLiteral("CB_PartNo"), copyBack);
            },
            [this](TMainForm& form) {
                QFile file(form.State().System.ProgramFolder() + QStringLiteral("AdditionalSettings.txt"));
                if (file.open(QIODevice::WriteOnly))
                    file.write("[Services]\r\nApiGateway=" + server.Url(QStringLiteral("/")).toUtf8() +
                               "\r\n");
                // The copy-back action writes through the program's clipboard.
                form.Hooks().Actions[QuickCommand::CopyPartNo] = [this, &form] {
                    ++copyBacks;
                    form.CopyTextToClipboard(QStringLiteral("copied back"), true);
                };
            });
        lookedUp =
            std::make_unique<QSignalSpy>(started->form->ClipboardMonitor(), &TClipboardMonitor::LookedUp);
    }
    // The texts looked up so far.
    QStringList Texts() const {
        QStringList texts;
        for (const QList<QVariant>& call : *lookedUp)
            texts << call.at(0).toString();
        return texts;
    }
    // Waits until `count` texts were looked up; then a little longer, so that any further
    // look-up would be seen.
    bool WaitFor(int count, int quiet = 600) {
        QElapsedTimer clock;
        clock.start();
        while (lookedUp->size() < count && clock.elapsed() < 10000)
            QTest::qWait(20);
        QTest::qWait(quiet);
        return lookedUp->size() == count;
    }
};

} // namespace

class TestClipboardMonitoring : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        if (QGuiApplication::platformName() != u"xcb")
            QSKIP("needs an X server (the suite runs under Xvfb)");
    }

    void copiesOfOtherProgramsAreLookedUpOwnWritesAreNot() {
        MonitoredForm m;
        QVERIFY(m.started->Start());
        XClip(QStringLiteral("100003"));
        QVERIFY(m.WaitFor(1));
        QCOMPARE(m.lookedUp->first().at(1).toBool(), true);
        QCOMPARE(m.started->Focused(), QStringLiteral("100003"));
        // The armed copy-back ran and wrote through the program's clipboard: not looked up.
        QCOMPARE(m.copyBacks, 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied back\r\n"));

        // The next copy of another program is.
        XClip(QStringLiteral("100004"));
        QVERIFY(m.WaitFor(2));
        QCOMPARE(m.started->Focused(), QStringLiteral("100004"));

        // Ctrl+C in the search field is a write of the program's own; a later copy is looked up.
        auto* field = m.started->Find<QLineEdit>(QStringLiteral("EditID1"));
        field->setText(QStringLiteral("100001"));
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("100001"));
        QVERIFY(m.WaitFor(2));
        XClip(QStringLiteral("100002"));
        QVERIFY(m.WaitFor(3));
        QCOMPARE(m.Texts().last(), QStringLiteral("100002"));
    }

    void ignoredWhileModalOffOrPaused() {
        MonitoredForm m;
        QVERIFY(m.started->Start());
        {
            QDialog dialog(m.started->form.get());
            dialog.setModal(true);
            dialog.show();
            QTRY_VERIFY(QGuiApplication::modalWindow());
            XClip(QStringLiteral("100003"));
            QVERIFY(m.WaitFor(0));
        }
        m.started->Find<QToolButton>(QStringLiteral("BtnClipBrdMonitoring"))->click(); // off
        XClip(QStringLiteral("100004"));
        QVERIFY(m.WaitFor(0));
        m.started->Find<QToolButton>(QStringLiteral("BtnClipBrdMonitoring"))->click(); // on again
        m.started->State().ClipboardMonitorPaused = true;
        XClip(QStringLiteral("100001"));
        QVERIFY(m.WaitFor(0));
        m.started->State().ClipboardMonitorPaused = false;
        XClip(QStringLiteral("100002"));
        QVERIFY(m.WaitFor(1));
    }

    void copiesDuringAServiceCallGiveOneLookUpOfTheLast() {
        // No copy-back: the program's own write after a found text replaces what was copied.
        MonitoredForm m(false);
        QVERIFY(m.started->Start());
        // The answer is held until two copies are made while the look-up waits for it; they
        // are made from another thread, since this one waits inside the look-up.
        m.server.QueueResponse(CannedResponse::Ok(OrderIdAnswer(ItemsXml("100003", "", "", ""))).Held());
        bool copied = false;
        std::jthread copier([&] {
            QElapsedTimer clock;
            clock.start();
            while (m.server.RequestCount() < 1 && clock.elapsed() < 10000)
                QThread::msleep(10);
            copied = m.server.RequestCount() == 1 && WriteXClipboard("100001") && WriteXClipboard("100002");
            QThread::msleep(300); // the copies' change notices reach the waiting program
            m.server.ReleaseHeld();
        });
        XClip(QStringLiteral("C9081-5"));
        QVERIFY2(m.WaitFor(2), qPrintable(m.Texts().join(u',')));
        copier.join();
        QVERIFY(copied);
        QCOMPARE(m.Texts(), (QStringList{"C9081-5", "100002"}));
        QCOMPARE(m.started->Focused(), QStringLiteral("100002"));
    }

    // A text copied in another program whose look-up waits long for its service while the user
    // works on there: no wait box comes up to take the keyboard from that program (its keys went
    // to the box, a blank pressed its Cancel). The box shows once the user is back in this
    // program, and the look-up ends as before.
    void aSlowLookUpLeavesTheKeyboardToTheOtherProgram() {
        MonitoredForm m(false);
        QVERIFY(m.started->Start());
        const ExchangeWaitNoticeFactory previous = SetExchangeWaitNotice({});
        InstallExchangeWaitBox();
        const auto restore = qScopeGuard([&] { SetExchangeWaitNotice(previous); });
        const auto xdotool = [](const QStringList& arguments) {
            QProcess tool;
            tool.start(QStringLiteral("xdotool"), arguments);
            tool.waitForFinished(10000);
            return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
        };
        QProcess other;
        other.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("zembrixtestother"),
                                                 QStringLiteral("another program")});
        QVERIFY(other.waitForStarted());
        const auto endOther = qScopeGuard([&] {
            other.kill();
            other.waitForFinished();
        });
        const QString otherWindow =
            xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--classname"), QStringLiteral("zembrixtestother")})
                .section(u'\n', 0, 0);
        QVERIFY(!otherWindow.isEmpty());
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), otherWindow});
        QTRY_VERIFY(QGuiApplication::applicationState() != Qt::ApplicationActive);

        // The service holds its answer until the user has come back and seen the box.
        m.server.QueueResponse(
            CannedResponse::Ok("<Answer><Status>ERROR</Status></Answer>", "application/xml").Held());
        bool boxWhileAway = false;
        bool boxAfterReturn = false;
        QTimer away;
        away.setSingleShot(true);
        QObject::connect(&away, &QTimer::timeout, [&] {
            // Twice the box's delay after the request came.
            boxWhileAway = QApplication::activeModalWidget() != nullptr ||
                           QGuiApplication::applicationState() == Qt::ApplicationActive;
            xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                     QString::number(m.started->form->winId())});
        });
        QTimer poll;
        PollForExchangeWaitBox(poll, [&](QProgressDialog*) {
            if (away.isActive() || m.server.RequestCount() == 0)
                return;
            boxAfterReturn = true;
            poll.stop();
            m.server.ReleaseHeld();
        });
        QTimer requested;
        requested.setInterval(20);
        QObject::connect(&requested, &QTimer::timeout, [&] {
            if (m.server.RequestCount() > 0) {
                requested.stop();
                away.start(2 * int(kExchangeWaitNoticeDelay.count()));
            }
        });
        requested.start();
        poll.start();
        XClip(QStringLiteral("VTUG-78-B"));
        QVERIFY(m.WaitFor(1));
        QVERIFY(!boxWhileAway);
        QVERIFY(boxAfterReturn);
        QCOMPARE(m.server.RequestCount(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    void textPutBackAtOnceIsLookedUpOnce() {
        MonitoredForm m;
        QVERIFY(m.started->Start());
        XClip(QStringLiteral("100001"));
        XClip(QStringLiteral("100001")); // set twice within a second
        QVERIFY(m.WaitFor(1));
        // The owner serves one paste and exits; a manager would put the text back at once.
        XClip(QStringLiteral("100004"), 1);
        QVERIFY(m.WaitFor(2));
        XClip(QStringLiteral("100004"));
        QVERIFY(m.WaitFor(2));
    }

    // What a mail or a PDF puts between the characters of a part number or a type code, and
    // what the field then shows and finds.
    void pastedIntoTheSearchField_data() {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("found");
        QTest::newRow("soft hyphen and zero-width space")
            << QStringLiteral("100\u00AD003\u200B") << QStringLiteral("100003") << QStringLiteral("100003");
        QTest::newRow("directional marks")
            << QStringLiteral("\u200F100004\u200E") << QStringLiteral("100004") << QStringLiteral("100004");
        QTest::newRow("byte order mark and word joiner")
            << QStringLiteral("\uFEFFbeta-m5\u2060-24dc") << QStringLiteral("BETA-M5-24DC")
            << QStringLiteral("100003");
        QTest::newRow("full-width forms")
            << QStringLiteral("\uFF47\uFF41\uFF4D\uFF4D\uFF0D\uFF18\uFF0D\uFF16")
            << QStringLiteral("GAMM-8-6") << QStringLiteral("2000005");
    }
    void pastedIntoTheSearchField() {
        QFETCH(QString, copied);
        QFETCH(QString, shown);
        QFETCH(QString, found);
        MonitoredForm m(false);
        QVERIFY(m.started->Start());
        m.started->Find<QToolButton>(QStringLiteral("BtnClipBrdMonitoring"))->click(); // off: Ctrl+V alone
        auto* field = m.started->Find<QLineEdit>(QStringLiteral("EditID1"));
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        XClip(copied);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->text(), shown);
        QTRY_COMPARE(m.started->Focused(), found);
        QCOMPARE(m.started->Find<QLabel>(QStringLiteral("LabelPartNo"))->text(), found);
    }
};

QTEST_MAIN(TestClipboardMonitoring)
#include "tst_clipboard_monitoring.moc"
