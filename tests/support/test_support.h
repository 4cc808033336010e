#pragma once
// Helpers shared by the test suites: temporary folders, a fake SystemInfo, fixture paths and
// running the independent command-line tools the tests check against.
#include "core/platform/system_info.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace zembrix::test {

// A SystemInfo whose folders live in one temporary folder and whose environment, arguments
// and locale the test sets.
class FakeSystemInfo final : public SystemInfo {
public:
    FakeSystemInfo();
    explicit FakeSystemInfo(const QString& root);

    QString ProgramFolder() const override { return programFolder; }
    QString TempFolder() const override { return tempFolder; }
    QString AppDataFolder() const override { return appDataFolder; }
    QString DownloadsFolder() const override { return downloadsFolder; }
    QString SettingsFilePath() const override { return settingsFilePath; }
    QString Environment(const QString& name) const override { return environment.value(name); }
    QList<QPair<QString, QString>> EnvironmentVariables() const override {
        QList<QPair<QString, QString>> variables;
        for (auto it = environment.cbegin(); it != environment.cend(); ++it)
            variables.append({it.key(), it.value()});
        return variables;
    }
    QStringList Arguments() const override { return arguments; }
    QString LocaleName() const override { return localeName; }
    QString ProgramFile() const override { return programFile.isEmpty() ? programFolder + QStringLiteral("zembrix") : programFile; }
    bool InternetConnected() const override { return connected; }

    QString programFolder, tempFolder, appDataFolder, downloadsFolder, settingsFilePath;
    QHash<QString, QString> environment;
    QStringList arguments;
    QString localeName = QStringLiteral("en_US");
    QString programFile; // empty: programFolder + "zembrix"
    bool connected = true;

private:
    QTemporaryDir ownRoot_;
};

// Writes a whole file, making its folder; false when any step fails.
bool WriteFile(const QString& path, const QByteArray& bytes);
// A file's bytes; empty when it cannot be read.
QByteArray ReadFile(const QString& path);
// A picture of one colour, `width` × `height`, encoded in `format` ("JPG", "PNG", …).
QByteArray EncodedPicture(int width, int height, const char* format = "JPG", QColor colour = Qt::darkGreen);
// A camera's photo of `size`: a red picture with noise in every pixel, so that it is as costly to
// decode as a photo of that size.
QImage NoisyRedPhoto(QSize size);

// While it lives, no file of this process may grow past `bytes` (RLIMIT_FSIZE, SIGXFSZ
// ignored): a write past it fails with EFBIG exactly where a full disk fails it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Lifts the limit early (the disk freed).
    void Lift();

private:
    bool active_ = false;
    quint64 oldSoft_ = 0;
};

// The folder of the checked-in test fixtures.
QString FixturesFolder();

// Keeps the graphics drivers loaded so far (the GL vendor library and the DRI driver the web
// engine loads) until the process ends. At exit the GL dispatch library unloads them, and a
// block one of them keeps for the whole process is then reported as a leak from an address no
// longer mapped, which no suppression can name; kept loaded, the block stays reachable.
void KeepGraphicsDriversLoaded();

// Runs a program with arguments and optional standard input; returns its standard output.
// Fails the test (QVERIFY-style, via the return flag) when it cannot start or exits non-zero.
struct ToolResult {
    bool ok = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
ToolResult RunTool(const QString& program, const QStringList& arguments, const QByteArray& input = {},
                   const QString& workingFolder = {});

// What Python's html.parser reads in an HTML document, in order: "<tag>" for each start tag,
// "href=" + value for each href, and each text; ["python failed"] when it cannot run.
QJsonArray ParsedHtml(const QByteArray& html);

// What xmllint's HTML parser says against an HTML document (a second <html> or <body>, a tag
// out of place, an unclosed tag...): empty when it reads as one document.
QString HtmlLintProblems(const QByteArray& html);

// What Python's email package and then xmllint say against a mail draft file: its defects, a
// missing HTML body, a body that is not one whole document (one <html>, <head> and <body>, its
// charset named), and xmllint's problems with it; empty when the draft's HTML is one document.
QString MailDraftProblems(const QString& path);

// True when a command-line tool is on the PATH.
bool HaveTool(const QString& program);

// Makes (or adds to) an archive with `zip -P` (no password when empty), members named as given
// (a "\" stays part of the name); false when a step fails.
bool MakeZip(const QString& archive, const QString& password, const QHash<QString, QByteArray>& members);

// The spare-parts backend's answer to a product key: the part number it names (empty: none)
// and what the search fields get.
QByteArray ProductKeyBackendAnswer(const char* partNo, const char* input1, const char* input2);

} // namespace zembrix::test

namespace zembrix::test {

// Runs a Qt Test object as QTest::qExec does. With ZEMBRIX_TEST_SHARD="k/n" set and no test
// function named on the command line, only every n-th test function is run, starting with the
// k-th (in the order they are declared), so that CTest can run one long suite as n tests side by
// side; every function a suite gains falls into one of them.
int ExecShard(QObject* test, int argc, char** argv);

// The stalls of a second or more (the sanitized build's threshold) that the stall watch notes
// while `action` runs and in the `settleMs` after it (a stall is noted once it has ended); empty
// when the window kept serving.
QStringList StallsDuring(const std::function<void()>& action, int settleMs = 1000);

} // namespace zembrix::test
