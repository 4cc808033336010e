#include "core/services/version_check.h"

#include "core/platform/file_reading.h"
#include "core/services/downloads.h"
#include "core/services/exchange_wait_notice.h"
#include "core/text/text_lines.h"

#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace zembrix {

namespace {

// "digits.digits", split; false for anything else.
bool SplitVersion(const QString& text, QStringView& major, QStringView& minor) {
    static const QRegularExpression form(QStringLiteral("^([0-9]+)\\.([0-9]+)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    major = match.capturedView(1);
    minor = match.capturedView(2);
    return true;
}

// Compares two digit strings as numbers of any length.
int CompareNumbers(QStringView a, QStringView b) {
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// The fields of an ELF header that must match for the file to run where the program runs: the
// magic number, class (32/64 bit), byte order, header version and machine.
bool SameElfKind(const QByteArray& candidate, const QByteArray& running) {
    constexpr int HeaderBytes = 20;
    if (candidate.size() < HeaderBytes || running.size() < HeaderBytes)
        return false;
    if (!candidate.startsWith("\x7f" "ELF") || !running.startsWith("\x7f" "ELF"))
        return false;
    // e_ident: class 4, data 5, version 6; e_machine at 18..19.
    for (int i : {4, 5, 6, 18, 19})
        if (candidate.at(i) != running.at(i))
            return false;
    return true;
}

} // namespace

QString VersionQueryUrl(const QString& webBase, const QString& softwareId) {
    return webBase + QStringLiteral("swd/") + softwareId + QStringLiteral("/version/");
}

HttpRequest VersionQueryRequest(const QString& address) {
    HttpRequest request;
    request.method = "GET";
    request.url = address;
    request.headers = {HttpHeader{"User-Agent", "zembrix"}, HttpHeader{"Content-Type", "text/xml"}};
    request.maxBodyBytes = kLookupAnswerLimit;
    return request;
}

QString ParseOnlineVersion(const QString& answer) {
    const QStringList lines = SplitLines(answer);
    if (lines.size() < 4)
        return QString::fromLatin1(UnknownVersion);
    QString version = lines.at(3);
    for (const char* token : {"versionId>", "<", "/", " "})
        version.remove(QLatin1String(token));
    QStringView major, minor;
    if (!version.startsWith(QLatin1String("20")) || !SplitVersion(version, major, minor))
        return QString::fromLatin1(UnknownVersion);
    return version;
}

QString GetOnlineVersion(const QString& address, HttpTransport& transport) {
    try {
        const HttpResponse response = transport.Exchange(VersionQueryRequest(address));
        if (response.status != 200)
            return QString::fromLatin1(UnknownVersion);
        return ParseOnlineVersion(response.Text());
    } catch (...) {
        // A failed query is silent: the version stays unknown.
        return QString::fromLatin1(UnknownVersion);
    }
}

bool IsNewerVersion(const QString& installed, const QString& online) {
    QStringView installedMajor, installedMinor, onlineMajor, onlineMinor;
    if (!SplitVersion(installed, installedMajor, installedMinor) || !SplitVersion(online, onlineMajor, onlineMinor))
        return false;
    const int major = CompareNumbers(onlineMajor, installedMajor);
    if (major != 0)
        return major > 0;
    return CompareNumbers(onlineMinor, installedMinor) > 0;
}

double TodayAsDayNumber() { return double(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

bool VersionCheckDue(double lastChecked, double today) { return today - lastChecked > 2.0; }

bool IsFolderWritable(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("chk-XXXXXX.tmp")));
    return probe.open(); // removed again when `probe` goes
}

bool IsPackageManaged(const QString& programFolder) {
    return !programFolder.isEmpty() &&
           QFileInfo(QDir(programFolder).filePath(QLatin1String(PackageMarkerName))).isFile();
}

QString NewVersionDownloadLink(const QString& webBase, const QString& siteLocale, const QString& downloadId) {
    return webBase + QStringLiteral("net/") + siteLocale + QStringLiteral("/SupportPortal/Downloads/") + downloadId +
           QStringLiteral("/Zembrix.exe");
}

bool IsSelfUpdateAddress(const QString& url) {
    const QUrl parsed(url.trimmed());
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && QHostAddress(parsed.host()).isLoopback();
}

QString OldProgramFileName(const QString& programFile) {
    const QFileInfo info(programFile);
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return programFile + QStringLiteral(".old");
    return programFile.chopped(suffix.size()) + QStringLiteral("old");
}

bool SameVersion(const QString& a, const QString& b) {
    QStringView aMajor, aMinor, bMajor, bMinor;
    return SplitVersion(a, aMajor, aMinor) && SplitVersion(b, bMajor, bMinor) &&
           CompareNumbers(aMajor, bMajor) == 0 && CompareNumbers(aMinor, bMinor) == 0;
}

QString SelfCheckVersion(const QString& programFile, std::chrono::milliseconds deadline, bool* cancelled) {
    constexpr qint64 MaxOutput = 256;
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QByteArray output;
    bool tooMuch = false;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &loop, [&] {
        output += process.read(MaxOutput + 1 - output.size());
        if (output.size() > MaxOutput) {
            tooMuch = true;
            process.kill();
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        process.kill();
        loop.quit();
    });
    // A program that does not answer at once is waited for as a server is: after a moment the
    // wait notice shows, and its Cancel ends the program and the wait.
    bool cancelledByUser = false;
    process.start(programFile, {QString::fromLatin1(SelfCheckSwitch)});
    timer.start(deadline);
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::FailedToStart) {
        const std::unique_ptr<ExchangeWaitNotice> notice = WaitWithNotice(
            loop, kExchangeWaitNoticeDelay, programFile,
            [&] { return process.state() != QProcess::NotRunning && timer.isActive() && !cancelledByUser; },
            [&] {
                if (cancelledByUser)
                    return;
                cancelledByUser = true;
                process.kill();
                loop.quit();
            });
    }
    timer.stop();
    if (cancelled)
        *cancelled = cancelledByUser;
    if (cancelledByUser || process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
        return {};
    }
    if (tooMuch || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    output += process.read(MaxOutput + 1 - output.size());
    if (output.size() > MaxOutput)
        return {};
    return QString::fromLatin1(output).trimmed();
}

TSelfUpdateResult SelfUpdateProgram(const QString& programFile, const QString& runningProgram, const QString& url,
                                    const QString& onlineVersion, HttpTransport& transport,
                                    const TSelfUpdateOptions& options) {
    // The message names the address, then why the download did not give a program to run.
    const auto downloadFailed = [&url](const QString& why) {
        return QStringLiteral("Error while downloading ") + url + QStringLiteral(": ") + why;
    };
    const QString old = OldProgramFileName(programFile);
    if (QFileInfo::exists(old) && !QFile::remove(old))
        return {false, QStringLiteral("Cannot delete ") + old};
    if (!IsSelfUpdateAddress(url))
        return {false, downloadFailed(QStringLiteral("the program is only downloaded over https."))};
    const auto step = [&](TSelfUpdateStep done) {
        if (options.AfterStep)
            options.AfterStep(done);
    };

    // The new program goes straight into a file of its own beside the old one (never held in
    // memory), so the swap stays on one file system.
    const QFileInfo programInfo(programFile);
    auto fresh = std::make_unique<QTemporaryFile>(
        programInfo.absoluteDir().filePath(programInfo.fileName() + QStringLiteral("-new-XXXXXX")));
    if (!fresh->open())
        return {false,
                downloadFailed(QStringLiteral("the new program could not be written beside the old one: ") +
                               fresh->errorString())};
    // The file is ours to remove from here on; a temporary file object keeps its descriptor open
    // even when closed, and a file open for writing cannot be run.
    const QString freshName = fresh->fileName();
    fresh->setAutoRemove(false);
    bool installed = false;
    const auto cleanUp = qScopeGuard([&] {
        fresh.reset();
        if (!installed)
            QFile::remove(freshName);
    });

    // Only a complete 200 answer of its stated length replaces the program; an error page, a cut
    // transfer or one of unknown length never does. Every redirect stays on https (or plain http
    // on the loopback host).
    HttpRequest request = DownloadRequest(url.trimmed(), QStringLiteral("zembrix"));
    request.bodySink = fresh.get();
    request.maxBodyBytes = kStreamedDownloadLimit;
    request.mayFollow = [](const QString& target) { return IsSelfUpdateAddress(target); };
    HttpResponse response;
    try {
        response = transport.Exchange(request);
    } catch (const EHttpCancelled&) {
        return {false, {}, true};
    } catch (const EHttpTransportError& e) {
        return {false, downloadFailed(e.Message())};
    }
    if (response.status != 200)
        return {false, downloadFailed(QStringLiteral("the server answered %1 %2.")
                                          .arg(QString::number(response.status), response.reasonPhrase))};
    qint64 received = response.sunkBytes;
    if (received < 0) { // a transport that does not stream answers with the body
        if (fresh->write(response.body) != response.body.size())
            return {false, downloadFailed(QStringLiteral("the new program could not be written: ") +
                                          fresh->errorString())};
        received = response.body.size();
        response.body.clear();
    }
    const QByteArray encoding = response.Header("Content-Encoding").trimmed().toLower();
    bool lengthOk = false;
    const qint64 length = response.Header("Content-Length").trimmed().toLongLong(&lengthOk);
    if (!lengthOk || length != received || !(encoding.isEmpty() || encoding == "identity"))
        return {false,
                downloadFailed(lengthOk ? QStringLiteral("%1 of %2 bytes arrived.")
                                              .arg(QString::number(received), QString::number(length))
                                        : QStringLiteral("the server did not say how long the program is."))};
    bool synced = false;
    RunWrites(options.Writes, [&] { synced = fresh->flush() && SyncToDisk(fresh->handle()) == 0; });
    if (!synced)
        return {false, downloadFailed(QStringLiteral("the new program could not be written to the disk."))};
    fresh.reset();
    if (!SameElfKind(ReadFileHead(freshName, 64), ReadFileHead(runningProgram, 64)))
        return {false, downloadFailed(QStringLiteral("what arrived is no program for this computer."))};
    QFile::setPermissions(freshName, QFile::permissions(programFile) | QFile::ExeOwner);

    // The new file must run here and say it is the version the service announced.
    bool checkCancelled = false;
    const QString freshVersion = SelfCheckVersion(freshName, options.SelfCheckDeadline, &checkCancelled);
    if (checkCancelled)
        return {false, {}, true};
    if (!SameVersion(freshVersion, onlineVersion))
        return {false, QStringLiteral("The downloaded program does not run or is not version ") + onlineVersion};
    step(TSelfUpdateStep::Checked);

    // The swap: the program gets its second name first, then the new file takes its place in one
    // rename, so a runnable program file exists at every moment.
    const QByteArray programName = QFile::encodeName(programFile);
    const QByteArray oldName = QFile::encodeName(old);
    if (::link(programName.constData(), oldName.constData()) != 0)
        return {false, old + QStringLiteral(" link failed with error: ") + QString::number(errno)};
    step(TSelfUpdateStep::OldLinked);
    if (::rename(QFile::encodeName(freshName).constData(), programName.constData()) != 0) {
        const int error = errno;
        ::unlink(oldName.constData());
        return {false, programFile + QStringLiteral(" rename failed with error: ") + QString::number(error)};
    }
    installed = true;
    step(TSelfUpdateStep::Replaced);
    // The folder's entries reach the disk too.
    RunWrites(options.Writes, [&] {
        const int folder = ::open(QFile::encodeName(programInfo.absolutePath()).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            SyncToDisk(folder);
            ::close(folder);
        }
    });
    return {true, {}};
}

} // namespace zembrix
