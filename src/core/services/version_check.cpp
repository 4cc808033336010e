#include "core/services/version_check.h"

#include "core/services/downloads.h"
#include "core/text/text_lines.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUrl>
#include <filesystem>
#include <system_error>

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

QByteArray FileHead(const QString& path, int bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(bytes);
}

bool RenameFile(const QString& from, const QString& to, std::error_code& error) {
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()),
                            error);
    return !error;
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

TSelfUpdateResult SelfUpdateProgram(const QString& programFile, const QString& runningProgram, const QString& url,
                                    HttpTransport& transport) {
    const QString downloadFailed = QStringLiteral("Error while downloading ") + url;
    const QString old = OldProgramFileName(programFile);
    if (QFileInfo::exists(old) && !QFile::remove(old))
        return {false, QStringLiteral("Cannot delete ") + old};
    if (!IsSelfUpdateAddress(url))
        return {false, downloadFailed};

    // Only a complete 200 answer of its stated length that is a program for this machine
    // replaces the program; an error page, a cut transfer or one of unknown length never does.
    HttpResponse response;
    try {
        response = transport.Exchange(DownloadRequest(url.trimmed(), QStringLiteral("zembrix")));
    } catch (const EHttpTransportError&) {
        return {false, downloadFailed};
    }
    const QByteArray encoding = response.Header("Content-Encoding").trimmed().toLower();
    bool lengthOk = false;
    const qint64 length = response.Header("Content-Length").trimmed().toLongLong(&lengthOk);
    if (response.status != 200 || !lengthOk || length != response.body.size() ||
        !(encoding.isEmpty() || encoding == "identity"))
        return {false, downloadFailed};
    QByteArray body = std::move(response.body);
    if (!SameElfKind(body.left(64), FileHead(runningProgram, 64)))
        return {false, downloadFailed};

    // The new program in a file of its own beside the old one, so the swap is two renames on one
    // file system.
    const QFileInfo programInfo(programFile);
    QTemporaryFile fresh(programInfo.absoluteDir().filePath(programInfo.fileName() + QStringLiteral("-new-XXXXXX")));
    if (!fresh.open() || fresh.write(body) != body.size() || !fresh.flush())
        return {false, downloadFailed};
    fresh.close();
    QFile::setPermissions(fresh.fileName(), QFile::permissions(programFile));
    body.clear();

    std::error_code error;
    if (!RenameFile(programFile, old, error))
        return {false, programFile + QStringLiteral(" rename failed with error: ") + QString::number(error.value())};
    if (!RenameFile(fresh.fileName(), programFile, error)) {
        std::error_code back;
        RenameFile(old, programFile, back);
        return {false, programFile + QStringLiteral(" rename failed with error: ") + QString::number(error.value())};
    }
    fresh.setAutoRemove(false);
    return {true, {}};
}

} // namespace zembrix
