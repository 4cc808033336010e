/*
 * Supplies what tests need around the code under test: scratch folders and files, pictures, a
 * limit on file size, external tools and a way to split a test class over several processes. The
 * archive, HTML and mail helpers all go through RunTool and judge its exit state or output. Most
 * helpers stand alone, but the file size limit and the pinned graphics drivers change the whole
 * process, so they affect code outside the caller too.
 */
#include "support/test_support.h"

#include "core/platform/stall_watch.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace zembrix::test {

FakeSystemInfo::FakeSystemInfo() : FakeSystemInfo(QString()) {}

// An empty `root` selects the object's own folder. The folder paths end in "/": with root
// "/tmp/a", programFolder is "/tmp/a/program/" and settingsFilePath is
// "/tmp/a/config/Zembrix.ini". The folders are created, the settings file is not.
FakeSystemInfo::FakeSystemInfo(const QString& root) {
    const QString base = root.isEmpty() ? ownRoot_.path() : root;
    const auto folder = [&base](const char* name) {
        const QString path = base + u'/' + QLatin1String(name);
        QDir().mkpath(path);
        return path + u'/';
    };
    programFolder = folder("program");
    tempFolder = folder("temp");
    appDataFolder = folder("appdata");
    downloadsFolder = folder("downloads");
    settingsFilePath = folder("config") + QStringLiteral("Zembrix.ini");
}

// Creates missing parent folders and replaces an existing file.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray EncodedPicture(int width, int height, const char* format, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The fixed seed makes the picture repeatable for a given size, while the noise keeps it from
// compressing well. The unsigned product wraps at 32 bits by design. The first step gives seed
// 87628868, so noise is 1 and the pixel is (200, 1, 1); the largest noise, 63, gives red 231,
// still within a byte.
QImage NoisyRedPhoto(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 26); // 0 to 63
            line[x] = qRgb(200 + noise / 2, noise, noise);
        }
    }
    return picture;
}

// By default, writing past the limit raises SIGXFSZ and ends the process; with the signal ignored,
// the write fails with an error instead. Only the soft limit is lowered, because a process without
// privileges can raise it again up to the hard limit.
FileSizeLimit::FileSizeLimit(qint64 bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    oldSoft_ = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
    Lift();
}

// May be called early; the destructor's later call then finds active_ false and changes nothing.
void FileSizeLimit::Lift() {
    if (!active_)
        return;
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(oldSoft_);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    active_ = false;
}

QString FixturesFolder() {
    const QString env = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZEMBRIX_FIXTURES"));
    return env.isEmpty() ? QStringLiteral(ZEMBRIX_FIXTURES_DIR) : env;
}

// `ok` needs a normal exit with code 0. A tool that does not start within 10 seconds, or runs
// longer than 120, gives the untouched default result without any output.
ToolResult RunTool(const QString& program, const QStringList& arguments, const QByteArray& input,
                   const QString& workingFolder) {
    ToolResult result;
    QProcess process;
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return result;
    if (!input.isEmpty())
        process.write(input);
    // Sends end of file once pending input is written, even when there was none. A tool that reads
    // standard input to its end would otherwise wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        process.kill();
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.ok = process.exitStatus() == QProcess::NormalExit && result.exitCode == 0;
    return result;
}

bool HaveTool(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// zip runs inside the work folder with relative names, so a key such as "a/b.txt" becomes the
// member name as it stands. Pass `archive` as an absolute path: a relative one would land in the
// work folder and vanish with it. The order of members follows the hash and is not fixed.
bool MakeZip(const QString& archive, const QString& password, const QHash<QString, QByteArray>& members) {
    QTemporaryDir work;
    QStringList names;
    for (auto it = members.begin(); it != members.end(); ++it) {
        if (!WriteFile(work.filePath(it.key()), it.value()))
            return false;
        names << it.key();
    }
    QStringList args{QStringLiteral("-q"), QStringLiteral("-X")};
    if (!password.isEmpty())
        args << QStringLiteral("-P") << password;
    args << archive << names;
    return RunTool(QStringLiteral("zip"), args, {}, work.path()).ok;
}

// The three values are filled in by one arg() call, so a "%2" inside `partNo` is not replaced in
// turn. They are not escaped; characters special to XML must arrive already escaped.
QByteArray ProductKeyBackendAnswer(const char* partNo, const char* input1, const char* input2) {
    return QStringLiteral("<xKXB:Document><xKXB:ApplicationParameter><xKXBDocument>"
                          "<xKXBDataset Name=\"Parts\"><DATAPACKET><ROWDATA><ROW PARTNO_=\"%1\"/></ROWDATA>"
                          "</DATAPACKET></xKXBDataset><Main_InputProductKey Value=\"%2\"/>"
                          "<Main_Input2ProductKey Value=\"%3\"/></xKXBDocument></xKXB:ApplicationParameter>"
                          "</xKXB:Document>")
        .arg(QLatin1String(partNo), QLatin1String(input1), QLatin1String(input2))
        .toUtf8();
}

// Flattens the page into start tags, link targets and text in document order, with character
// references decoded: <a href="x">A &amp; B</a> gives "<a>", "href=x", "A & B". End tags leave no
// item. A failed run gives a single item, "python failed", so a comparison with the expected list
// fails visibly.
QJsonArray ParsedHtml(const QByteArray& html) {
    const QByteArray script = R"(
import html.parser, json, sys
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.items = []
    def handle_starttag(self, tag, attrs):
        self.items.append("<" + tag + ">")
        self.items.extend("href=" + v for k, v in attrs if k == "href")
    def handle_data(self, data):
        self.items.append(data)
p = P()
p.feed(sys.stdin.buffer.read().decode("utf-8"))
print(json.dumps(p.items))
)";
    const ToolResult result =
        RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script)}, html);
    return result.ok ? QJsonDocument::fromJson(result.out).array()
                     : QJsonArray{QStringLiteral("python failed")};
}

// An empty string means no problems. Messages on the error stream come first, whatever the exit
// code; the second check catches a tool that failed silently or never started.
QString HtmlLintProblems(const QByteArray& html) {
    const ToolResult result =
        RunTool(QStringLiteral("xmllint"),
                {QStringLiteral("--html"), QStringLiteral("--noout"), QStringLiteral("-")}, html);
    if (!result.err.isEmpty())
        return QString::fromUtf8(result.err);
    return result.ok ? QString() : QStringLiteral("xmllint did not run (exit %1)").arg(result.exitCode);
}

// The script reports findings on the error stream and hands the decoded HTML body over on standard
// output, which then goes through xmllint as well. An empty result means both stages found
// nothing.
QString MailDraftProblems(const QString& path) {
    const char* script = R"(
import collections, email, email.policy, html.parser, sys
msg = email.message_from_bytes(open(sys.argv[1], "rb").read(), policy=email.policy.default)
body = msg.get_body(("html",))
if body is None:
    sys.exit("no HTML body")
for defect in msg.defects + body.defects:
    print("mail defect:", repr(defect), file=sys.stderr)
html_text = body.get_content()
class Tags(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.count = collections.Counter()
        self.charset = False
    def handle_starttag(self, tag, attrs):
        self.count[tag] += 1
        self.charset |= tag == "meta" and any(k == "charset" for k, v in attrs)
tags = Tags()
tags.feed(html_text)
for tag in ("html", "head", "body"):
    if tags.count[tag] != 1:
        print("<%s> %d times" % (tag, tags.count[tag]), file=sys.stderr)
if not tags.charset:
    print("no <meta charset>", file=sys.stderr)
sys.stdout.buffer.write(html_text.encode("utf-8"))
)";
    const ToolResult read = RunTool(QStringLiteral("/usr/bin/python3"),
                                    {QStringLiteral("-c"), QString::fromLatin1(script), path});
    // Printed findings leave the exit code at 0, so the error stream has to be checked too.
    if (!read.ok || !read.err.isEmpty())
        return QStringLiteral("mail draft: ") + QString::fromUtf8(read.err);
    return HtmlLintProblems(read.out);
}

// Covers only drivers loaded at the time of the call, as RTLD_NOLOAD loads nothing new. Paths are
// collected first and opened after the walk, so the loader's list is not changed from inside its
// own callback.
void KeepGraphicsDriversLoaded() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string path = info->dlpi_name ? info->dlpi_name : "";
            if (path.find("/dri/") != std::string::npos || path.find("/libGLX_") != std::string::npos ||
                path.find("/libEGL_") != std::string::npos)
                static_cast<std::vector<std::string>*>(found)->push_back(path);
            return 0;
        },
        &drivers);
    // Opened again only to mark them as never to be unloaded; the handles are not closed.
    for (const std::string& path : drivers)
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace zembrix::test

namespace zembrix::test {

// Runs part k of n when ZEMBRIX_TEST_SHARD is "k/n", counting from 1. With "2/3" and five tests,
// indices 1 and 4 match k - 1, so the second and fifth run. A missing or malformed value, or k
// outside 1 to n, runs the whole class.
int ExecShard(QObject* test, int argc, char** argv) {
    const QString shard = qEnvironmentVariable("ZEMBRIX_TEST_SHARD");
    const qsizetype slash = shard.indexOf(u'/');
    bool numbers = slash > 0;
    const int k = numbers ? shard.left(slash).toInt(&numbers) : 0;
    const int n = numbers ? shard.mid(slash + 1).toInt(&numbers) : 0;
    // Options and function names given on the command line run as asked.
    if (!numbers || n < 1 || k < 1 || k > n || argc > 1)
        return QTest::qExec(test, argc, argv);
    static const QSet<QByteArray> fixtures{"initTestCase", "cleanupTestCase", "init", "cleanup"};
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    const QMetaObject* meta = test->metaObject();
    int index = 0;
    // Starts past the inherited methods and keeps what Qt Test treats as a test: private slots
    // without parameters, except data and fixture functions. The index advances only for these and
    // in declaration order, so the n processes together run each test exactly once.
    for (int m = meta->methodOffset(); m < meta->methodCount(); ++m) {
        const QMetaMethod method = meta->method(m);
        const QByteArray name = method.name();
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private ||
            method.parameterCount() != 0 || name.endsWith("_data") || fixtures.contains(name))
            continue;
        if (index++ % n == k - 1)
            arguments << QString::fromLatin1(name);
    }
    // With no function names qExec would run every test, so an empty share, such as "3/3" with two
    // tests, ends here as a success.
    if (arguments.size() == 1)
        return 0;
    return QTest::qExec(test, arguments);
}

// The wait after `action` keeps the event loop running, so work it left queued is still watched.
// Reports are fetched before the watch is stopped.
QStringList StallsDuring(const std::function<void()>& action, int settleMs) {
    stall_watch::Start(std::chrono::milliseconds(1000));
    action();
    QTest::qWait(settleMs);
    const QStringList reports = stall_watch::Reports();
    stall_watch::Stop();
    return reports;
}

} // namespace zembrix::test
