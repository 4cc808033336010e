/*
 * Runs the version query, version comparison, folder probes and self-update against real files in
 * temporary folders and a local HTTP server that gives one canned answer per test. Qt Test calls
 * the private slots in order; a slot ending in `_data` fills the table whose rows the slot of the
 * same base name then fetches by column name. The self-update tests share one pattern: build an
 * install folder, set the server's answer, run the swap, then compare the program's bytes and the
 * folder's entries with what was there before. They also share the announced version, which is put
 * into the environment before the first test so that started programs inherit it.
 */
#include "core/services/version_check.h"
#include "support/test_http_server.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>
#include <QTest>

using namespace zembrix;
using namespace zembrix::test;
using namespace std::chrono_literals;

namespace {

// Upper limits for tests that expect a prompt answer. Tests with a silent server build shorter
// limits of their own, because there the whole limit is waited out.
constexpr HttpTimeouts kTestTimeouts{2000ms, 3000ms};

// An answer of the version service whose fourth line is `line`.
QByteArray VersionAnswer(const QByteArray& line) {
    // The XML declaration, `<versions>` and `<software>` take the first three lines, which puts
    // the caller's text on line four. Indentation is up to the caller, so a test can pass the
    // element with or without leading blanks.
    return "<?xml version=\"1.0\"?>\r\n<versions>\r\n  <software>\r\n" + line + "\r\n  </software>\r\n</versions>\r\n";
}

QByteArray Bytes(const QString& path) { return ReadFile(path); }

// Hidden entries and folders are included so that a leftover temporary file under any name makes a
// comparison fail. Sorting by name gives a fixed order that can be compared with a literal list.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A program folder holding "zembrix" (a copy of /bin/false), the program the update replaces.
struct InstallFolder {
    // Has to be declared before `program`, whose initializer calls `dir.filePath`; members are
    // initialized in declaration order. The folder and all it holds are deleted when the struct
    // goes out of scope.
    QTemporaryDir dir;
    QString program = dir.filePath(QStringLiteral("zembrix"));
    // Contents of the program before any update, the reference for "nothing was changed" and for
    // what the `.old` file must hold.
    QByteArray before;
    InstallFolder() {
        QFile::copy(QStringLiteral("/bin/false"), program);
        before = Bytes(program);
    }
};

// The version the service announces, which the stub program says it is.
const QString Online = QStringLiteral("2099.01");
// Path of the stub executable, supplied as a string macro. Its bytes serve as the "new program"
// that the server hands out.
QString Stub() { return QStringLiteral(ZEMBRIX_SELF_CHECK_STUB); }

CannedResponse ProgramAnswer(const QByteArray& body) {
    return CannedResponse::Ok(body, "application/octet-stream");
}

} // namespace

// Lets `CannedResponse` be a column type: QTest stores table values through Qt's metatype system.
// The macro has to stand at global scope, before the first use of the type in `addColumn` or
// `QFETCH`.
Q_DECLARE_METATYPE(zembrix::test::CannedResponse)

class TestVersionCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot once, ahead of all others. Child processes inherit the variable, so
    // the stub can report the same version that the tests pass as the expected one.
    void initTestCase() { qputenv("ZEMBRIX_STUB_VERSION", Online.toLatin1()); }
    void queryPathAndHeaders() {
        TestHttpServer server;
        server.SetResponse(CannedResponse::Ok(VersionAnswer("    <versionId>2025.02</versionId>"), "text/xml"));
        HttpClient client(kTestTimeouts);
        // The base address ends in a slash and the id is inserted between fixed parts: "/" with
        // "ab-12" is requested as "/swd/ab-12/version/", without a doubled slash.
        const QString address = VersionQueryUrl(server.Url(QStringLiteral("/")), QStringLiteral("ab-12"));
        QCOMPARE(GetOnlineVersion(address, client), QStringLiteral("2025.02"));
        const RecordedRequest request = server.LastRequest();
        QCOMPARE(request.method, QByteArray("GET"));
        QCOMPARE(request.path, QByteArray("/swd/ab-12/version/"));
        QCOMPARE(request.Header("User-Agent"), QByteArray("zembrix"));
        QCOMPARE(request.Header("Content-Type"), QByteArray("text/xml"));
        QVERIFY(request.body.isEmpty());
    }

    void answers_data() {
        QTest::addColumn<CannedResponse>("response");
        QTest::addColumn<QString>("version");
        const auto ok = [](const QByteArray& body) { return CannedResponse::Ok(body, "text/xml"); };
        // The blanks before the element must not end up in the result, which is compared exactly.
        QTest::newRow("fourth line") << ok(VersionAnswer("    <versionId>2025.02</versionId>")) << "2025.02";
        // Without any carriage returns the fourth line must still be found, so line splitting may
        // not depend on CRLF.
        QTest::newRow("LF only") << ok("a\nb\nc\n<versionId>2026.10</versionId>\n") << "2026.10";
        // Every answer that yields no usable version gives "-1" rather than an error. Usable here
        // means a first part starting with 20, a dot and one further number; "20x", "2025" and
        // "2025.1.2" each break that form.
        QTest::newRow("not 20-led") << ok(VersionAnswer("<versionId>1.5</versionId>")) << "-1";
        QTest::newRow("20x") << ok(VersionAnswer("<versionId>20x</versionId>")) << "-1";
        QTest::newRow("three parts") << ok(VersionAnswer("<versionId>2025.1.2</versionId>")) << "-1";
        QTest::newRow("no minor") << ok(VersionAnswer("<versionId>2025</versionId>")) << "-1";
        // The element is well formed but stands on line three. The position counts, so it is not
        // found.
        QTest::newRow("three lines") << ok("a\r\nb\r\n<versionId>2025.02</versionId>\r\n") << "-1";
        // The body would parse as 2025.02; the status alone has to turn the answer into "-1".
        QTest::newRow("404") << CannedResponse::Status(404, "Not Found", VersionAnswer("<versionId>2025.02</versionId>"))
                             << "-1";
        QTest::newRow("silence") << CannedResponse::Never() << "-1";
        QTest::newRow("closed") << CannedResponse::CloseAfterRequest() << "-1";
    }
    void answers() {
        QFETCH(CannedResponse, response);
        QFETCH(QString, version);
        TestHttpServer server;
        server.SetResponse(response);
        // The "silence" row waits until the client gives up, so this limit sets how long that row
        // takes.
        HttpClient client(HttpTimeouts{1000ms, 1000ms});
        QCOMPARE(GetOnlineVersion(server.Url(QStringLiteral("/swd/x/version/")), client), version);
    }

    void refusedConnectionIsUnknown() {
        HttpClient client(kTestTimeouts);
        // Nothing listens on this port, so the connection fails before any HTTP exchange. The
        // result is the same "-1" as for an unusable answer.
        QCOMPARE(GetOnlineVersion(QStringLiteral("http://127.0.0.1:%1/").arg(RefusingLocalPort()), client),
                 QStringLiteral("-1"));
    }

    void comparison_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("online");
        QTest::addColumn<bool>("newer");
        QTest::newRow("02 < 10") << "2025.02" << "2025.10" << true;
        // Parts compare as numbers. Compared as text, "9" would sort after "10" and the older
        // 2025.9 would be offered as an update.
        QTest::newRow("10 > 9") << "2025.10" << "2025.9" << false;
        QTest::newRow("equal") << "2025.02" << "2025.02" << false;
        // Leading zeros carry no weight: 02 and 2 are both the number two, so neither version is
        // newer.
        QTest::newRow("02 equals 2") << "2025.02" << "2025.2" << false;
        QTest::newRow("older online") << "2025.10" << "2025.02" << false;
        // The first part decides before the second is looked at: 2026 beats 2025 although 01 is
        // less than 99.
        QTest::newRow("next year") << "2025.99" << "2026.01" << true;
        // The "-1" of a failed query must never count as an update.
        QTest::newRow("unknown") << "2025.02" << "-1" << false;
        // Twenty nines exceed the largest unsigned 64-bit number, about 1.8 * 10^19. A plain
        // conversion would fail or give zero, and 0 is less than 2, so such a part still has to
        // rank as the larger one.
        QTest::newRow("huge numbers") << "2025.02" << "2025.99999999999999999999" << true;
        QTest::newRow("huge installed") << "99999999999999999999.1" << "2025.10" << false;
        QTest::newRow("no installed") << "" << "2025.10" << false;
    }
    void comparison() {
        QFETCH(QString, installed);
        QFETCH(QString, online);
        QFETCH(bool, newer);
        QCOMPARE(IsNewerVersion(installed, online), newer);
    }

    void folderProbe() {
        QTemporaryDir dir;
        QVERIFY(IsFolderWritable(dir.path()));
        QVERIFY(IsFolderWritable(dir.path() + u'/'));
        // A probe file left over by a crash changes nothing; no probe file stays behind.
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("chk.tmp")), "x"));
        // The leftover file must neither make the probe fail nor be removed by it; the entry list
        // below checks that it is still the only file.
        QVERIFY(IsFolderWritable(dir.path()));
        QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("chk.tmp")});
        // A path that is a plain file, or nothing at all, is no writable folder.
        QVERIFY(!IsFolderWritable(dir.filePath(QStringLiteral("chk.tmp"))));
        QVERIFY(!IsFolderWritable(dir.filePath(QStringLiteral("missing"))));
        QVERIFY(!IsFolderWritable(QString()));
    }

    void packageMarker() {
        QTemporaryDir dir;
        QVERIFY(!IsPackageManaged(dir.path()));
        // A folder of the marker's name is no marker.
        QVERIFY(QDir(dir.path()).mkdir(QLatin1String(PackageMarkerName)));
        QVERIFY(!IsPackageManaged(dir.path()));
        // A second folder is needed because in the first one the marker's name is already taken by
        // a folder. The marker file is written empty, so its existence decides and not its
        // content.
        QTemporaryDir packaged;
        QVERIFY(WriteFile(QDir(packaged.path()).filePath(QLatin1String(PackageMarkerName)), ""));
        QVERIFY(IsPackageManaged(packaged.path()));
        QVERIFY(IsPackageManaged(packaged.path() + u'/'));
        QVERIFY(!IsPackageManaged(QString()));
    }

    void downloadLinkAndOldName() {
        QCOMPARE(NewVersionDownloadLink(QStringLiteral("https://www.kavlo.example/"), QStringLiteral("de-ch_ch"),
                                        QStringLiteral("id7")),
                 QStringLiteral("https://www.kavlo.example/net/de-ch_ch/SupportPortal/Downloads/id7/Zembrix.exe"));
        QCOMPARE(OldProgramFileName(QStringLiteral("/opt/z/zembrix")), QStringLiteral("/opt/z/zembrix.old"));
        // Only the suffix of the file name is exchanged. The dot in the folder name "z.d" stays;
        // cutting at the first dot of the path would give "/opt/z.old". A name without a suffix,
        // as in the line above, gets ".old" appended.
        QCOMPARE(OldProgramFileName(QStringLiteral("/opt/z.d/Zembrix.exe")), QStringLiteral("/opt/z.d/Zembrix.old"));
        QVERIFY(IsSelfUpdateAddress(QStringLiteral("https://files.kavlo.example/zembrix")));
        // Plain http passes for the loopback address only; the same scheme with another host is
        // refused in the next line.
        QVERIFY(IsSelfUpdateAddress(QStringLiteral("http://127.0.0.1:8080/zembrix")));
        QVERIFY(!IsSelfUpdateAddress(QStringLiteral("http://files.kavlo.example/zembrix")));
        QVERIFY(!IsSelfUpdateAddress(QStringLiteral("file:///bin/true")));
        QVERIFY(!IsSelfUpdateAddress(QString()));
    }

    void selfUpdateSwapsTheProgram() {
        InstallFolder install;
        // Sets a mode that shuts out other users, so that a new file created with common default
        // permissions would show up in the comparison after the swap.
        QFile::setPermissions(install.program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadGroup | QFile::ExeGroup);
        // Read back instead of reusing the flags set above, since on Unix Qt also reports the
        // current user's own flags and the two values would not be equal.
        const QFile::Permissions permissions = QFile::permissions(install.program);
        const QByteArray fresh = Bytes(Stub());
        TestHttpServer server;
        server.SetResponse(ProgramAnswer(fresh));
        HttpClient client(kTestTimeouts);
        const TSelfUpdateResult result = SelfUpdateProgram(install.program, QCoreApplication::applicationFilePath(),
                                                           server.Url(QStringLiteral("/zembrix")), Online, client);
        QVERIFY2(result.Ok, qPrintable(result.Message));
        QCOMPARE(Bytes(install.program), fresh);
        QCOMPARE(Bytes(install.program + QStringLiteral(".old")), install.before);
        QCOMPARE(QFile::permissions(install.program), permissions);
        QCOMPARE(SelfCheckVersion(install.program, 10s), Online); // it runs
        // Just the program and its predecessor remain; a temporary file from the download would
        // appear here as a third entry.
        QCOMPARE(Entries(install.dir.path()), (QStringList{QStringLiteral("zembrix"), QStringLiteral("zembrix.old")}));

        // The next update deletes the old file of the last one.
        const TSelfUpdateResult again = SelfUpdateProgram(install.program, QCoreApplication::applicationFilePath(),
                                                          server.Url(QStringLiteral("/zembrix")), Online, client);
        QVERIFY2(again.Ok, qPrintable(again.Message));
        // The installed program was already `fresh` when the second update began, so `.old`
        // changes from the original bytes to `fresh`. That shows the earlier `.old` was replaced
        // and did not block the update.
        QCOMPARE(Bytes(install.program + QStringLiteral(".old")), fresh);
    }

    // A failed download says why after the address; a download that does not pass its
    // self-check (`why` empty) says so.
    void selfUpdateFailures_data() {
        QTest::addColumn<CannedResponse>("response");
        QTest::addColumn<QString>("online");
        QTest::addColumn<QString>("why");
        const QByteArray program = Bytes(Stub());
        const QString noProgram = QStringLiteral("what arrived is no program for this computer.");
        QTest::newRow("404") << CannedResponse::Status(404, "Not Found", program) << Online
                             << "the server answered 404 Not Found.";
        QTest::newRow("HTML page") << CannedResponse::Ok("<html><body>Moved</body></html>", "text/html")
                                   << Online << noProgram;
        CannedResponse truncated = ProgramAnswer(program.left(program.size() / 2));
        // Announces the full size while the body holds half of it: for 1000 bytes, 500 are sent
        // under a length of 1000. The download has to notice the gap, and the message names the
        // announced size.
        truncated.headers = {{"Content-Length", QByteArray::number(program.size())}};
        QTest::newRow("truncated") << truncated << Online
                                   << QStringLiteral("of %1 bytes arrived.").arg(program.size());
        QTest::newRow("silence") << CannedResponse::Never() << Online << "The server did not answer in time";
        QByteArray notElf = program;
        // Overwrites the first byte of the ELF magic number, leaving the rest of the program
        // intact.
        notElf[0] = 'M';
        QTest::newRow("no ELF") << ProgramAnswer(notElf) << Online << noProgram;
        QByteArray otherMachine = program;
        // Offset 18 is where the ELF header keeps the machine type. XOR with a nonzero value is
        // certain to change the byte: 0x3e, for x86-64, becomes 0x41.
        otherMachine[18] = char(otherMachine[18] ^ 0x7f);
        QTest::newRow("other machine") << ProgramAnswer(otherMachine) << Online << noProgram;
        QTest::newRow("empty") << ProgramAnswer({}) << Online << noProgram;
        // The first 64 bytes, the size of a 64-bit ELF header, are genuine, so the header check
        // passes. Only starting the file reveals the damage, hence the empty `why`.
        QTest::newRow("right header, wrong body")
            << ProgramAnswer(program.left(64) + QByteArray(4096, 'x')) << Online << QString();
        // The stub itself is sound and reports 2099.01, but 2099.02 is expected, so the self-check
        // rejects it.
        QTest::newRow("runs, another version")
            << ProgramAnswer(program) << QStringLiteral("2099.02") << QString();
        // A real program for this computer that exits successfully but prints nothing; a good exit
        // code alone does not pass the self-check.
        QTest::newRow("runs, says nothing")
            << ProgramAnswer(Bytes(QStringLiteral("/bin/true"))) << Online << QString();
        // The redirect leads from the local server to plain http elsewhere and must not be
        // followed. The 302 itself then becomes the reported failure, just like the 404 above.
        QTest::newRow("plain http at a redirect")
            << CannedResponse::Redirect(302, "Found", QStringLiteral("http://192.0.2.1/zembrix")) << Online
            << "the server answered 302 Found.";
    }
    void selfUpdateFailures() {
        QFETCH(CannedResponse, response);
        QFETCH(QString, online);
        QFETCH(QString, why);
        InstallFolder install;
        TestHttpServer server;
        server.SetResponse(response);
        HttpClient client(HttpTimeouts{1000ms, 1500ms});
        const QString url = server.Url(QStringLiteral("/zembrix"));
        const TSelfUpdateResult result =
            SelfUpdateProgram(install.program, QCoreApplication::applicationFilePath(), url, online, client);
        QVERIFY(!result.Ok);
        if (why.isEmpty())
            QCOMPARE(result.Message,
                     QStringLiteral("The downloaded program does not run or is not version ") + online);
        else
            QVERIFY2(result.Message.startsWith(QStringLiteral("Error while downloading ") + url +
                                               QStringLiteral(": ")) &&
                         result.Message.contains(why),
                     qPrintable(result.Message));
        // Whatever went wrong, the installed program keeps its bytes, and the folder holds neither
        // an `.old` file nor remains of the download.
        QCOMPARE(Bytes(install.program), install.before);
        QCOMPARE(Entries(install.dir.path()), QStringList{QStringLiteral("zembrix")});
    }

    // A crash at any moment of the swap leaves a program file that runs: the old one or the new.
    void selfUpdateStoppedAtEachStep_data() {
        QTest::addColumn<int>("stop");
        // The steps are passed as `int`, which QTest can store without a metatype declaration for
        // the enum.
        QTest::newRow("checked") << int(TSelfUpdateStep::Checked);
        QTest::newRow("old name linked") << int(TSelfUpdateStep::OldLinked);
        QTest::newRow("replaced") << int(TSelfUpdateStep::Replaced);
    }
    void selfUpdateStoppedAtEachStep() {
        QFETCH(int, stop);
        InstallFolder install;
        const QByteArray fresh = Bytes(Stub());
        TestHttpServer server;
        server.SetResponse(ProgramAnswer(fresh));
        HttpClient client(kTestTimeouts);
        TSelfUpdateOptions options;
        // Called after each finished step; the exception leaves `SelfUpdateProgram` at exactly the
        // chosen point, so no later step runs.
        options.AfterStep = [stop](TSelfUpdateStep done) {
            if (int(done) == stop)
                throw std::runtime_error("stopped");
        };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 SelfUpdateProgram(install.program, QCoreApplication::applicationFilePath(),
                                                   server.Url(QStringLiteral("/zembrix")), Online, client, options));
        const QByteArray now = Bytes(install.program);
        QVERIFY(now == install.before || now == fresh);
        // Matching bytes do not prove that the file can be started, for instance if its execute
        // permission were lost, so it is run as well. The exit code is not checked, because the
        // old program, a copy of /bin/false, ends with a nonzero code even when all is well.
        QProcess run;
        run.start(install.program, {});
        QVERIFY(run.waitForFinished(10000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    }

    void oldFileThatCannotBeDeleted() {
        InstallFolder install;
        // A folder with content in the old file's place cannot be deleted as a file.
        QVERIFY(WriteFile(install.program + QStringLiteral(".old/keep"), "x"));
        TestHttpServer server;
        server.SetResponse(ProgramAnswer(Bytes(QStringLiteral("/bin/true"))));
        HttpClient client(kTestTimeouts);
        const TSelfUpdateResult result = SelfUpdateProgram(install.program, QCoreApplication::applicationFilePath(),
                                                           server.Url(QStringLiteral("/zembrix")), Online, client);
        QCOMPARE(result.Message, QStringLiteral("Cannot delete ") + install.program + QStringLiteral(".old"));
        // No request has reached the server: the old file is dealt with before anything is
        // downloaded, so an obstacle there costs no transfer.
        QCOMPARE(server.RequestCount(), 0);
        QCOMPARE(Bytes(install.program), install.before);
        QCOMPARE(Entries(install.dir.path()), (QStringList{QStringLiteral("zembrix"), QStringLiteral("zembrix.old")}));
    }

    void plainHttpElsewhereIsRefused() {
        InstallFolder install;
        HttpClient client(kTestTimeouts);
        // No test server is needed, as the address is turned down for its scheme. The exact
        // message tells this refusal apart from a failed connection.
        const QString url = QStringLiteral("http://files.kavlo.example/zembrix");
        const TSelfUpdateResult result =
            SelfUpdateProgram(install.program, QCoreApplication::applicationFilePath(), url, Online, client);
        QCOMPARE(result.Message, QStringLiteral("Error while downloading ") + url +
                                     QStringLiteral(": the program is only downloaded over https."));
        QCOMPARE(Bytes(install.program), install.before);
    }
};

// Creates a `QCoreApplication` without a GUI, which `applicationFilePath` relies on. Since the
// `Q_OBJECT` class is defined in a .cpp file, its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestVersionCheck)
#include "tst_version_check.moc"
