#include "core/platform/office_bridge.h"
#include "support/recording_launcher.h"
#include "support/test_support.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// The draft as Python's email package reads it (default policy).
QJsonObject ReadMail(const QString& path) {
    const char* script = R"(
import email, email.policy, json, sys
raw = open(sys.argv[1], "rb").read()
msg = email.message_from_bytes(raw, policy=email.policy.default)
body = msg.get_body(("html",))
print(json.dumps({"unsent": msg["X-Unsent"], "subject": str(msg["Subject"]),
                  "type": body.get_content_type(), "html": body.get_content(),
                  "defects": len(msg.defects) + len(body.defects),
                  "longest": max(len(l) for l in raw.split(b"\r\n"))}))
)";
    const ToolResult result = RunTool(QStringLiteral("/usr/bin/python3"),
                                      {QStringLiteral("-c"), QString::fromLatin1(script), path});
    return result.ok ? QJsonDocument::fromJson(result.out).object()
                     : QJsonObject{{QStringLiteral("error"), QString::fromUtf8(result.err)}};
}

} // namespace

class TestOfficeBridge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mailDraft_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("ascii") << QStringLiteral("Datasheet: Valve VUVG 8040")
                               << QStringLiteral("Datasheet: Valve VUVG 8040");
        QTest::newRow("umlaut and euro")
            << QStringLiteral("Ventil f\u00fcr 12 \u20ac") << QStringLiteral("Ventil f\u00fcr 12 \u20ac");
        QTest::newRow("caption with a line break") << QStringLiteral("Valve\r\nBcc: someone@example.com\nX")
                                                   << QStringLiteral("Valve Bcc: someone@example.com X");
        // A text that looks like an encoded word is no encoded word: it stands as written.
        QTest::newRow("encoded-word look-alike") << QStringLiteral("Valve =?UTF-8?B?SGFja2Vk?= 10")
                                                 << QStringLiteral("Valve =?UTF-8?B?SGFja2Vk?= 10");
        const QString longSubject = QStringLiteral("\u00c4rger ").repeated(40);
        QTest::newRow("long, non-ASCII") << longSubject << longSubject;
        QTest::newRow("long, ASCII") << QStringLiteral("abc ").repeated(60)
                                     << QStringLiteral("abc ").repeated(60);
    }
    void mailDraft() {
        QFETCH(QString, subject);
        QFETCH(QString, decoded);
        FakeSystemInfo system;
        RecordingLauncher launcher;
        OfficeBridge office(system, launcher);
        // A body with one line much longer than a mail line may be.
        const QByteArray html =
            QStringLiteral("<font size=\"3\">Caf\u00e9 &amp; \u20ac</font><br>").repeated(50).toUtf8();
        const QString path = office.OpenMailDraft(subject, html);
        QVERIFY(path.startsWith(system.TempFolder()));
        QVERIFY(path.endsWith(QStringLiteral(".eml")));
        QCOMPARE(launcher.calls, QStringList{QStringLiteral("file:") + path});
        const QJsonObject mail = ReadMail(path);
        QCOMPARE(mail.value(QStringLiteral("unsent")).toString(), QStringLiteral("1"));
        QCOMPARE(mail.value(QStringLiteral("subject")).toString(), decoded);
        QCOMPARE(mail.value(QStringLiteral("type")).toString(), QStringLiteral("text/html"));
        const QString body = mail.value(QStringLiteral("html")).toString();
        QVERIFY2(body.contains(QString::fromUtf8(html)), qPrintable(body));
        QCOMPARE(HtmlLintProblems(body.toUtf8()), QString());
        QCOMPARE(mail.value(QStringLiteral("defects")).toInt(), 0);
        QVERIFY(mail.value(QStringLiteral("longest")).toInt() <= 78);
    }

    // Every file is new: two drafts of the same subject are two files.
    void filesAreUnique() {
        FakeSystemInfo system;
        RecordingLauncher launcher;
        OfficeBridge office(system, launcher);
        const QString a = office.OpenDocument("<html></html>");
        const QString b = office.OpenDocument("<html></html>");
        QVERIFY(a != b);
        QCOMPARE(ReadFile(a), QByteArray("<html></html>"));
        QCOMPARE(launcher.calls.size(), 2);
    }

    // A file that cannot be written, or that no program opens, is reported with the reason.
    void failures() {
        FakeSystemInfo system;
        RecordingLauncher launcher;
        OfficeBridge office(system, launcher);
        launcher.answer = false;
        try {
            office.OpenMailDraft(QStringLiteral("s"), "<b>x</b>");
            QFAIL("no error");
        } catch (const EOfficeError& e) {
            QVERIFY2(e.Message().startsWith(
                         QStringLiteral("Could not start Outlook or Word Task\r\nNo program opens")),
                     qPrintable(e.Message()));
        }
        // The temp folder is a plain file: nothing can be created in it.
        launcher.answer = true;
        launcher.calls.clear();
        QVERIFY(WriteFile(system.tempFolder + QStringLiteral("plain"), "x"));
        system.tempFolder += QStringLiteral("plain/");
        try {
            office.OpenDocument("<b>x</b>");
            QFAIL("no error");
        } catch (const EOfficeError& e) {
            QVERIFY(e.Message().startsWith(QStringLiteral("Could not start Outlook or Word Task\r\n")));
            QVERIFY(e.Message().size() > 40);
        }
        QVERIFY(launcher.calls.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestOfficeBridge)
#include "tst_office_bridge.moc"
