// Opening links in the chosen browser and sending a caption and a link to each target: real
// browser stand-ins (scripts on a test PATH that record their arguments) and the clipboard.
#include "core/settings/value_table.h"
#include "gui/controls/error_report.h"
#include "gui/controls/lnk_label.h"
#include "gui/details/link_hand_over.h"
#include "support/panel_state.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// Records what is opened with the desktop's programs; starts programs for real.
class StartingLauncher final : public Launcher {
public:
    bool OpenUrl(const QString& url) override { return Record(QStringLiteral("url:") + url); }
    bool OpenFile(const QString& path) override { return Record(QStringLiteral("file:") + path); }
    bool StartProgram(const QString& program, const QStringList& arguments) override {
        return DesktopLauncher().StartProgram(program, arguments);
    }
    // Each entry carries a prefix, "url:" or "file:", and tests that read the file behind an entry
    // cut off the five characters of "file:" with mid(5).
    QStringList opened;

private:
    bool Record(const QString& call) {
        opened << call;
        return true;
    }
};

const QString firefox = QStringLiteral("firefox"), chrome = QStringLiteral("google-chrome"),
              edge = QStringLiteral("microsoft-edge");

// Member order matters: `state` refers into `panel`, and `handOver` is built from `state`, so both
// must be declared before it.
struct HandOver {
    PanelState panel;
    ProgramState& state = panel.state;
    // Ownership passes to `state.Launch` in the constructor; this raw pointer stays only so that
    // tests can read `opened`.
    StartingLauncher* launcher = new StartingLauncher;
    QTemporaryDir bin;
    LinkHandOver handOver{state, nullptr};
    QStringList boxes;
    // The sink installed by the constructor captures `this`, so the destructor must put the
    // earlier one back before the object is gone.
    ErrorSink previousSink;

    // `browsers`: the stand-ins put on the PATH; `broken`: those whose interpreter is missing.
    explicit HandOver(const QStringList& browsers, const QStringList& broken = {}) {
        state.Launch.reset(launcher);
        for (const QString& name : browsers) {
            const QString path = bin.filePath(name);
            // The working script writes one argument per line into a temporary file beside itself
            // and renames it at the end, so a waiting test that sees ".args" finds it complete.
            // The broken script is found on the PATH like the other, but its start fails because
            // its interpreter does not exist.
            WriteFile(path, broken.contains(name)
                                ? QByteArray("#!/nonexistent/interpreter\n")
                                : QByteArray("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; "
                                             "done > \"$0.args.tmp\"\nmv \"$0.args.tmp\" \"$0.args\"\n"));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Only the panel's own environment is changed. The test process keeps its real PATH, which
        // the scripts need to find `mv`.
        panel.system.environment.insert(QStringLiteral("PATH"), bin.path());
        state.ProgramStrings = ProgramStringTable::FromResource();
        // Takes the first language whose name contains "English" and then stops, since the index
        // is no longer negative; an index already set is left alone. The tests compare English
        // texts, such as "Language: " and the browser messages.
        for (int i = 0; i < 67 && state.LanguageIndex < 0; ++i)
            if (state.ProgramStrings.LanguageName(i).contains(QLatin1String("English")))
                state.LanguageIndex = i;
        previousSink = SetErrorSink([this](QWidget*, const QString& message) { boxes << message; });
    }
    ~HandOver() { SetErrorSink(previousSink); }

    // The arguments a browser stand-in was started with, once it has run.
    QStringList Arguments(const QString& browser) {
        const QString file = bin.filePath(browser + QStringLiteral(".args"));
        // The browser runs as a separate process, so its file is awaited for up to ten seconds. On
        // a timeout the returned text makes the caller's comparison fail with a readable reason.
        if (!QTest::qWaitFor([&file] { return QFile::exists(file); }, 10000))
            return {QStringLiteral("not started")};
        QStringList lines = QString::fromUtf8(ReadFile(file)).split(u'\n');
        // Each argument ends with a line break, so "a\nb\n" splits into "a", "b" and an empty
        // string, which is dropped here. A start without arguments gives an empty list.
        lines.removeLast();
        // Removing the file lets a later Started() name only browsers other than the one already
        // checked.
        QFile::remove(file);
        return lines;
    }
    // Looks once and does not wait, so a test that expects no start has to pause before calling
    // it.
    QStringList Started() {
        QStringList started;
        for (const QString& name : {firefox, chrome, edge})
            if (QFile::exists(bin.filePath(name + QStringLiteral(".args"))))
                started << name;
        return started;
    }
};

} // namespace

class TestLinkHandOver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every browser choice for a web link, a local PDF and a local basket page.
    void openLinkInBrowser_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("browser"); // empty: the label's own open
        const QString web = QStringLiteral("https://www.example.com/a/8040/?x=1&y=\u00e4 b");
        // Indexed by the choice: 0 names no browser, 1 Firefox, 2 Chrome, and both 3 and 4 Edge.
        const QString browsers[] = {QString(), firefox, chrome, edge, edge};
        for (int choice = 0; choice <= 4; ++choice) {
            QTest::addRow("web, choice %d", choice) << web << choice << browsers[choice];
            // A PDF is expected to go to the label's own open under every choice, hence the empty
            // browser in all five rows.
            QTest::addRow("pdf, choice %d", choice)
                << QStringLiteral("/tmp/docs/8040 a&b.pdf") << choice << QString();
            QTest::addRow("basket, choice %d", choice)
                << QStringLiteral("/tmp/out/Export.html") << choice << browsers[choice];
        }
        // Passed on unchanged, this relative path could be taken for a command line option; the
        // absolute path begins with the current directory instead.
        QTest::newRow("basket beginning with -, Chrome") << QStringLiteral("-x/Export.html") << 2 << chrome;
    }
    void openLinkInBrowser() {
        QFETCH(QString, link);
        QFETCH(int, choice);
        QFETCH(QString, browser);
        HandOver h({firefox, chrome, edge});
        WriteSetting(*h.state.Settings, Setting::Browser, choice);
        // A click on a link label hands its link over, as the main window's labels do.
        TLnkLabel label;
        label.SetLinkOpener([&h](const QString& opened) { h.handOver.OpenLinkInBrowser(opened); });
        label.SetLink(link);
        // The size makes sure that the click at (5, 5) lands inside the label.
        label.resize(200, 20);
        QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(5, 5));
        if (browser.isEmpty()) {
            QCOMPARE(h.launcher->opened.size(), 1);
            QVERIFY(h.launcher->opened.first().endsWith(link.mid(link.indexOf(u'/'))));
            // A start that should not happen cannot be awaited, so a wrongly started browser gets
            // a moment to leave its file.
            QTest::qWait(50);
            QCOMPARE(h.Started(), QStringList());
        } else {
            // The link, blanks, "&" and "ä" included, is the one argument; a local page its
            // absolute path.
            const QString expected =
                link.startsWith(QLatin1String("http")) ? link : QDir::current().absoluteFilePath(link);
            // absoluteFilePath returns an already absolute path as it is, so only the row
            // beginning with "-" gains the current directory.
            QCOMPARE(h.Arguments(browser), QStringList{expected});
            QVERIFY(h.launcher->opened.isEmpty());
            QCOMPARE(h.Started(), QStringList());
        }
        QVERIFY(h.boxes.isEmpty());
    }

    // A browser that is not found, or does not start, is reported in its box.
    void browserFailures_data() {
        QTest::addColumn<QStringList>("onPath");
        QTest::addColumn<QStringList>("broken");
        QTest::newRow("none on the PATH") << QStringList() << QStringList();
        QTest::newRow("interpreters missing")
            << QStringList{firefox, chrome, edge} << QStringList{firefox, chrome, edge};
    }
    void browserFailures() {
        QFETCH(QStringList, onPath);
        QFETCH(QStringList, broken);
        HandOver h(onPath, broken);
        // The order of the targets is the order of the expected boxes; 4 and 7 both stand for
        // Edge, so its message comes twice.
        for (const int target : {2, 3, 4, 7})
            h.handOver.SendLinkToTarget(QStringLiteral("Caption"), QStringLiteral("https://x"), false, target,
                                        {});
        QCOMPARE(h.boxes, QStringList({QStringLiteral("Couldn't start Firefox - please change Browser."),
                                       QStringLiteral("Couldn't start Chrome - please change Browser."),
                                       QStringLiteral("Couldn't start Edge - please change Browser."),
                                       QStringLiteral("Couldn't start Edge - please change Browser.")}));
        // The buffers are built all the same.
        QVERIFY(h.state.ClipText.contains(QStringLiteral("Caption --> https://x")));
    }

    // The buffers of every target; what reaches the clipboard.
    void targets_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("clipboardChanged");
        QTest::addColumn<QString>("browser");
        for (int target = 0; target <= 8; ++target) {
            if (target == 1)
                continue; // the clipboard and a mail draft: clipboardAndOutlook
            const bool clip = target == 0 || target == 8;
            // Indexed by the target. The entry for 1 is a placeholder, as that target is skipped
            // above; 5 and 6 are expected to touch neither a browser nor the clipboard.
            const QString browsers[] = {QString(), QString(), firefox, chrome,   edge,
                                        QString(), QString(), edge,    QString()};
            QTest::addRow("target %d", target) << target << clip << browsers[target];
        }
    }
    void targets() {
        QFETCH(int, target);
        QFETCH(bool, clipboardChanged);
        QFETCH(QString, browser);
        HandOver h({firefox, chrome, edge});
        int headers = 0;
        h.state.Hooks.PrepareHeaderForClipboard = [&headers] { ++headers; };
        // The clipboard outlives a data row, so a known text is set first; otherwise "unchanged"
        // could not be told from an earlier row's result.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // "&", "<" and ">" must reach the text buffer and the browser unescaped.
        const QString link = QStringLiteral("https://example.com/p?a=1&b=<2>");
        h.handOver.SendLinkToTarget(QStringLiteral("Datasheet"), link, true, target, QStringLiteral("extra"));

        // The header hook runs exactly once per send, whichever target is chosen.
        QCOMPARE(headers, 1);
        const QString languageLine = h.state.ProgramString(12) + QStringLiteral(": ") +
                                     h.state.ProgramStrings.LanguageName(h.state.LanguageIndex);
        // Pins the table's entry to its English text, so that the buffer checks below do not
        // merely compare the table with itself.
        QCOMPARE(languageLine,
                 QStringLiteral("Language: ") + h.state.ProgramStrings.LanguageName(h.state.LanguageIndex));
        // With the header asked for, the language line comes first, then caption and link, then
        // the extra text, each ended by CR LF.
        QCOMPARE(h.state.ClipText, languageLine + QStringLiteral("\r\nDatasheet --> ") + link +
                                       QStringLiteral("\r\nextra\r\n"));
        QVERIFY(h.state.ClipHtml.startsWith(
            ("<font size=\"3\" face=\"Arial,Geneva,Helvetica,sans-serif\">" + languageLine + "<br>")
                .toUtf8()));
        const QString onClipboard = QGuiApplication::clipboard()->text();
        if (!clipboardChanged)
            QCOMPARE(onClipboard, QStringLiteral("before"));
        else if (target == 8)
            QCOMPARE(onClipboard, link + QStringLiteral("\r\n"));
        else
            QCOMPARE(onClipboard, h.state.ClipText);
        if (browser.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(h.Started(), QStringList());
        } else {
            QCOMPARE(h.Arguments(browser), QStringList{link});
        }
        QVERIFY(h.launcher->opened.isEmpty());
        QVERIFY(h.boxes.isEmpty());
    }

    // Target 1: the clipboard, then a mail draft of the buffers opened with the default program;
    // a draft that no program opens is reported.
    void clipboardAndOutlook() {
        HandOver h({});
        WriteSetting(*h.state.Settings, Setting::OTRS, true);
        // Column 1 is flagged here and its text set below; that text, "Info two", closes the
        // expected subject after caption, description and part number.
        h.state.Customer.AddInfo.Columns[1].OnClipboard = true;
        h.state.Details.LabelDESCRIPTION = QStringLiteral("Valve");
        h.state.Details.LabelPartNo = QStringLiteral("8040");
        h.state.Details.AddInfo[1].Text = QStringLiteral("Info two");
        h.handOver.SendLinkToTarget(QStringLiteral("Datasheet"), QStringLiteral("https://x"), true, 1, {});
        QCOMPARE(QGuiApplication::clipboard()->text(), h.state.ClipText);
        QCOMPARE(h.launcher->opened.size(), 1);
        const QByteArray mail = ReadFile(h.launcher->opened.first().mid(5));
        // This header makes Outlook open the file as an unsent draft that can still be edited.
        QVERIFY(mail.startsWith("X-Unsent: 1\r\n"));
        QVERIFY2(mail.contains("\r\nSubject: Datasheet: Valve 8040 Info two\r\n"), mail.constData());
        QVERIFY(h.boxes.isEmpty());

        // Word: the document holds what the clipboard last got.
        h.handOver.SendToOffice(QString(), false, true);
        QCOMPARE(h.launcher->opened.size(), 2);
        QVERIFY(ReadFile(h.launcher->opened.last().mid(5)).contains(h.state.ClipHtml));

        // A temp folder that is a plain file: the draft is never written, the user is told.
        QVERIFY(WriteFile(h.panel.system.tempFolder + QStringLiteral("plain"), "x"));
        // The folder's path now leads through a plain file, so nothing can be written below it.
        h.panel.system.tempFolder += QStringLiteral("plain/");
        // Set by the test to show that the failure path takes the wait cursor away again and does
        // not leave it over the error box.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        h.handOver.SendLinkToTarget(QStringLiteral("Datasheet"), QStringLiteral("https://x"), false, 1, {});
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // The two successful hand-overs before reported nothing, so the one box belongs to the
        // failed draft.
        QCOMPARE(h.boxes.size(), 1);
        QVERIFY(h.boxes.first().startsWith(QStringLiteral("Could not start Outlook or Word Task\r\n")));
    }
};

QTEST_MAIN(TestLinkHandOver)
#include "tst_link_hand_over.moc"
