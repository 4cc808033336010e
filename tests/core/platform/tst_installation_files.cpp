// Files that an installation or a user places beside the program and that the program only
// reads: each reader refuses a name that leads to a pipe or a device at once, with the failure
// its caller already knows (the file is missing, damaged or cannot be read), instead of waiting
// for a writer that never comes or reading without end.
#include "core/details/local_archive.h"
#include "core/platform/browser_locator.h"
#include "core/platform/data_file_hash.h"
#include "core/platform/file_reading.h"
#include "core/platform/picture_archive_copy.h"
#include "core/platform/tool_registry.h"
#include "core/settings/dealer_edition.h"
#include "core/settings/installation.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <future>
#include <unistd.h>

using namespace zembrix;

namespace {

struct Reader {
    const char* name;
    const char* file; // the name the reader looks for in its folder
    // Reads through the program's own function and says what came of it.
    std::function<QString(const QString& folder, const QString& path)> read;
    const char* outcome; // what came of it; "{kind}" stands for "pipe" or "device", "{path}" for the file
};

const QList<Reader>& Readers() {
    static const QList<Reader> readers = {
        {"installation settings", "AdditionalSettings.txt",
         [](const QString& folder, const QString&) {
             return ReadAdditionalSettingsFile(folder, ServiceConfig()).Problems.join(u'\n');
         },
         "Cannot read \"{path}\": it is a {kind}, not a file"},
        {"quick-start picture", "QuickStart1.bmp",
         [](const QString& folder, const QString&) {
             AdditionalSettings settings;
             settings.QuickStart[0].Command = QStringLiteral("notes.exe");
             QStringList problems;
             const QList<QuickStartButton> buttons = LoadQuickStartButtons(settings, folder, &problems);
             return QString::number(buttons.size()) + QStringLiteral(" buttons; ") + problems.join(u'\n');
         },
         "0 buttons; Quick-start picture \"{path}\" cannot be loaded: it is a {kind}, not a file"},
        {"dealer texts", "dealer.txt",
         [](const QString& folder, const QString&) {
             TDealerEdition edition;
             QString error;
             return ReadDealerFolder(folder, edition, &error) ? QStringLiteral("read") : error;
         },
         "Cannot read {path}: it is a {kind}, not a file"},
        {"dealer picture", "dealer.png",
         [](const QString& folder, const QString&) {
             test::WriteFile(folder + QStringLiteral("dealer.txt"), "1000=Dealer\n");
             TDealerEdition edition;
             QString error;
             return ReadDealerFolder(folder, edition, &error) ? QStringLiteral("read") : error;
         },
         "Cannot decode the dealer picture {path}: it is a {kind}, not a file"},
        {"tool registry file", "tools.ini",
         [](const QString&, const QString& path) {
             const HiveFileToolRegistry registry(path);
             return registry.ReadText(RegistryRoot::CurrentUser, QStringLiteral("Software"),
                                      QStringLiteral("x"))
                        ? QStringLiteral("found")
                        : QStringLiteral("nothing found");
         },
         "nothing found"},
        {"catalogue or customer text", "PDF.TXT",
         [](const QString&, const QString& path) {
             return ReadFileBytes(path) ? QStringLiteral("read") : QStringLiteral("not read");
         },
         "not read"},
        {"local archive", "202502.DAT",
         [](const QString&, const QString& path) {
             LocalArchive archive;
             QString error;
             return archive.Open(path, LocalArchivePassword, &error) ? QStringLiteral("open") : error;
         },
         "{path}: it is a {kind}, not a file"},
        {"picture archive to copy", "202502.PIC",
         [](const QString& folder, const QString& path) {
             QString error;
             const bool copied = CopyFileReplacing(path, folder + QStringLiteral("copy/202502.PIC"), &error);
             return copied || QFile::exists(folder + QStringLiteral("copy/202502.PIC"))
                        ? QStringLiteral("copied")
                        : error;
         },
         "Cannot read \"{path}\": it is a {kind}, not a file"},
        {"picture archive copy's check", "202502.PIC",
         [](const QString&, const QString& path) {
             return QString::number(DataFileHash(QFile::encodeName(path).toStdString()));
         },
         "0"},
        {"browser program's head", "firefox",
         [](const QString&, const QString& path) { return QString::number(ReadExecutableHead(path).size()); },
         "0"},
    };
    return readers;
}

// Runs `read` and waits for it a few seconds. A reader that waits on the pipe is freed by
// opening the pipe's other end and closing it again, so that a failing test ends.
std::optional<QString> ReadWithin(const std::function<QString()>& read, const QString& pipe) {
    std::future<QString> result = std::async(std::launch::async, read);
    if (result.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
        return result.get();
    while (result.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    return std::nullopt;
}

} // namespace

class TestInstallationFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void noFileInPlace_data() {
        QTest::addColumn<int>("reader");
        QTest::addColumn<QString>("kind");
        for (int i = 0; i < Readers().size(); ++i)
            for (const char* kind : {"pipe", "device"})
                QTest::addRow("%s, %s", Readers()[i].name, kind) << i << QString::fromLatin1(kind);
    }

    // A pipe, and a link to /dev/zero, in the place of the file.
    void noFileInPlace() {
        QFETCH(int, reader);
        QFETCH(QString, kind);
        const Reader& r = Readers()[reader];
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        const QString path = folder + QLatin1String(r.file);
        if (kind == u"pipe")
            QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {path}), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        const std::optional<QString> outcome = ReadWithin([&] { return r.read(folder, path); }, path);
        QVERIFY2(outcome, "the reader waited on the pipe");
        QCOMPARE(*outcome, QString::fromLatin1(r.outcome)
                               .replace(QStringLiteral("{kind}"), kind)
                               .replace(QStringLiteral("{path}"), path));
    }
};

QTEST_GUILESS_MAIN(TestInstallationFiles)
#include "tst_installation_files.moc"
