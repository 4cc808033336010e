// The program's clipboard writes on a real X clipboard (Xvfb), read back and written by xclip.
#include "core/platform/program_clipboard.h"
#include "core/state/program_state.h"
#include "gui/details/link_hand_over.h"
#include "support/recording_launcher.h"
#include "support/test_support.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// Runs xclip while the event loop runs (our process answers its requests); its output.
QByteArray Xclip(const QStringList& arguments, const QByteArray& input = {}) {
    // The destructor kills an xclip that is still running when this function returns, so a hung
    // one does not outlive the call.
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                QStringList{QStringLiteral("-selection"), QStringLiteral("clipboard")} + arguments);
    if (!xclip.waitForStarted())
        return "xclip did not start";
    // The default argument is a null array, which leaves the input channel alone. An empty but
    // non-null array still gets here and closes the channel, which gives xclip its end of input.
    if (!input.isNull()) {
        xclip.write(input);
        xclip.closeWriteChannel();
    }
    QByteArray out;
    // Waiting in steps of 10 ms keeps our event loop turning, and 500 of them give up after about
    // 5 seconds. A blocking wait would leave xclip's request for our own clipboard unanswered.
    for (int i = 0; i < 500 && xclip.state() != QProcess::NotRunning; ++i) {
        QTest::qWait(10);
        out += xclip.readAllStandardOutput();
    }
    return out + xclip.readAllStandardOutput();
}

// The target picks the format to fetch; "TARGETS" fetches the list of offered formats instead of
// content.
QByteArray Read(const char* target) {
    return Xclip({QStringLiteral("-o"), QStringLiteral("-t"), QLatin1String(target)});
}

// A copy by another program.
void ForeignCopy(const QByteArray& text) {
    Xclip({QStringLiteral("-i")}, text);
}

// The texts Python's html.parser finds.
QJsonArray HtmlTexts(const QByteArray& html) {
    // convert_charrefs turns references such as &lt; into characters inside the text, so one run
    // of text arrives as one item. json.dumps writes plain ASCII, so the output does not depend on
    // the locale.
    const char* script = R"(
import html.parser, json, sys
class P(html.parser.HTMLParser):
    items = []
    def handle_data(self, data):
        self.items.append(data)
p = P(convert_charrefs=True)
p.feed(sys.stdin.buffer.read().decode("utf-8"))
print(json.dumps(p.items))
)";
    const ToolResult result = RunTool(QStringLiteral("/usr/bin/python3"),
                                      {QStringLiteral("-c"), QString::fromLatin1(script)}, html);
    // Output that is not JSON gives an empty array, so a failed script fails the caller's check.
    return QJsonDocument::fromJson(result.out).array();
}

// The member order matters: state is built on system and handOver on state, and they are destroyed
// in reverse.
struct ClipboardState {
    FakeSystemInfo system;
    ProgramState state{system};
    LinkHandOver handOver{state, nullptr};
    ClipboardState() {
        state.Settings = std::make_unique<SettingsStore>(system.SettingsFilePath());
        state.Launch = std::make_unique<RecordingLauncher>();
        // A browser that starts: a program file on the PATH the locator searches.
        const QString edge = system.ProgramFolder() + QStringLiteral("microsoft-edge");
        WriteFile(edge, "#!/bin/sh\n");
        QFile::setPermissions(edge, QFile::ReadOwner | QFile::ExeOwner);
        // The PATH names this one folder, not the machine's own program folders.
        system.environment.insert(QStringLiteral("PATH"), system.ProgramFolder());
    }
};

} // namespace

class TestProgramClipboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // A skip here skips every test of the class. On another platform plugin our clipboard
        // would not be the X selection that xclip reads.
        if (!HaveTool(QStringLiteral("xclip")) || QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs xclip and an X server");
    }

    // text/html and UTF8_STRING; the fragment's texts stay texts for an HTML reader.
    void putOnClipboardFormats() {
        ProgramClipboard clipboard;
        clipboard.PutOnClipboard(QStringLiteral("Caf\u00e9 <A&B>\r\n"),
                                 QStringLiteral("<b>Caf\u00e9 &lt;A&amp;B&gt;</b><br>").toUtf8());
        const QByteArray targets = Read("TARGETS");
        QVERIFY2(targets.contains("text/html") && targets.contains("UTF8_STRING"), targets.constData());
        QCOMPARE(QString::fromUtf8(Read("UTF8_STRING")), QStringLiteral("Caf\u00e9 <A&B>\r\n"));
        // The array is searched for a whole item, so a name split by a misread "<A&B>" would not
        // match.
        QVERIFY(HtmlTexts(Read("text/html")).contains(QStringLiteral("Caf\u00e9 <A&B>")));

        // An empty HTML leaves the text alone, the earlier HTML gone.
        clipboard.PutOnClipboard(QStringLiteral("only text"), {});
        QVERIFY(!Read("TARGETS").contains("text/html"));
        QCOMPARE(Read("UTF8_STRING"), QByteArray("only text"));

        clipboard.CopyTextToClipboard(QStringLiteral("abc"), true);
        QCOMPARE(Read("UTF8_STRING"), QByteArray("abc\r\n"));
    }

    // The write waits for nothing: a call queued before it runs after it.
    void noEventLoopInsideTheWrite() {
        ProgramClipboard clipboard;
        bool ran = false;
        // A zero timer fires at the next turn of the event loop, so it would reveal one inside the
        // write. The later wait shows that the timer was really pending.
        QTimer::singleShot(0, this, [&ran] { ran = true; });
        clipboard.PutOnClipboard(QStringLiteral("x"), "<b>x</b>");
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
    }

    // Each write of our own swallows exactly its own notice: the next copy by another program
    // is signalled, once; a write that is not ours is signalled, once.
    void ownWritesSwallowTheirNoticeOnly_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<int>("signalledByWrite");
        QTest::newRow("PutOnClipboard") << 0 << 0;
        QTest::newRow("CopyTextToClipboard, own") << 1 << 0;
        QTest::newRow("target 8") << 2 << 0;
        QTest::newRow("line edit's copy, marked") << 3 << 0;
        QTest::newRow("CopyTextToClipboard, not own") << 4 << 1;
        QTest::newRow("target 5 writes nothing") << 5 << 0;
        QTest::newRow("browser target writes nothing") << 6 << 0;
    }
    void ownWritesSwallowTheirNoticeOnly() {
        QFETCH(int, writer);
        QFETCH(int, signalledByWrite);
        ClipboardState s;
        ProgramClipboard& clipboard = s.state.Clipboard;
        QLineEdit edit(QStringLiteral("from the field"));
        // The spy has to exist before the write, because a signal can come while the write is
        // still running.
        QSignalSpy foreign(&clipboard, &ProgramClipboard::ForeignChange);
        const QString link = QStringLiteral("https://example.com/a?b=1&c=\u00e4");
        switch (writer) {
        case 0:
            s.handOver.PutOnClipboard(QStringLiteral("t"), "<b>t</b>");
            break;
        case 1:
            s.handOver.CopyTextToClipboard(QStringLiteral("t"), true);
            break;
        case 2:
            s.handOver.SendLinkToTarget(QStringLiteral("Caption"), link, false, 8, {});
            QCOMPARE(QString::fromUtf8(Read("UTF8_STRING")), link + QStringLiteral("\r\n"));
            break;
        case 3:
            // QLineEdit copies only selected text; without a selection nothing would be written
            // and the row would prove nothing.
            edit.selectAll();
            clipboard.WriteOwn([&edit] { edit.copy(); });
            break;
        case 4:
            s.handOver.CopyTextToClipboard(QStringLiteral("t"), false);
            break;
        case 5:
            s.handOver.SendLinkToTarget(QStringLiteral("Caption"), link, false, 5, {});
            break;
        case 6:
            s.handOver.SendLinkToTarget(QStringLiteral("Caption"), link, false, 4, {});
            // One recorded launch shows that the target was really carried out, so the silence is
            // not just a call that did nothing.
            QCOMPARE(static_cast<RecordingLauncher&>(*s.state.Launch).calls.size(), 1);
            break;
        }
        QCOMPARE(foreign.count(), signalledByWrite); // signalled inside the write, if at all
        QVERIFY(!clipboard.OwnClipboardWrite());
        QVERIFY(!clipboard.ClipboardWriteInProgress());
        // Gives a late notice from the X server time to arrive; in the "not own" row it would
        // raise the count from 1 to 2.
        QTest::qWait(100);
        QCOMPARE(foreign.count(), signalledByWrite);

        ForeignCopy("copied elsewhere");
        QTRY_COMPARE(foreign.count(), signalledByWrite + 1);
        // The wait above ends as soon as the count is reached, so a second signal for the same
        // copy would show only here.
        QTest::qWait(200);
        QCOMPARE(foreign.count(), signalledByWrite + 1);
    }
};

QTEST_MAIN(TestProgramClipboard)
#include "tst_program_clipboard.moc"
