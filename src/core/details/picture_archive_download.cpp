#include "core/details/picture_archive_download.h"

#include "core/platform/data_file_hash.h"
#include "core/platform/file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zembrix {

DownloadOutcome DownloadPictureArchive(HttpTransport& transport, const QString& url, const QString& copyPath,
                                       const QString& userAgent, quint32 expectedHash,
                                       const DownloadProgress& progress,
                                       const std::function<bool()>& abandoned) {
    DownloadOutcome outcome;
    const QString folder = QFileInfo(copyPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        outcome.Problem = QStringLiteral("Cannot create the folder \"%1\".").arg(folder);
        return outcome;
    }
    // The archive streams into the temporary file beside the copy, which replaces the copy only
    // when the download was whole and is the release's archive.
    DownloadOutcome download;
    const auto fetch = [&](QIODevice& file) {
        download = DownloadToDevice(transport, url, userAgent, file, progress, abandoned);
        return download.Ok ? QString() : download.Problem;
    };
    const auto vet = [&](const QString& written) {
        const quint32 hash = DataFileHash(QFile::encodeName(written).toStdString());
        if (expectedHash == 0 || hash != expectedHash)
            return QStringLiteral("the downloaded archive from %1 is not the one of this release.").arg(url);
        return QString();
    };
    outcome.Ok = WriteFileReplacing(copyPath, fetch, &outcome.Problem, FileWriteOptions{FileAccess::Shared, vet});
    if (!download.Ok)
        outcome.Problem = download.Problem; // the download's own reason, not the file's
    return outcome;
}

} // namespace zembrix
