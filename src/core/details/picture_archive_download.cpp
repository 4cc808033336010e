#include "core/details/picture_archive_download.h"

#include "core/platform/data_file_hash.h"
#include "core/platform/file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zembrix {

DownloadOutcome DownloadPictureArchive(HttpTransport& transport, const QString& url, const QString& copyPath,
                                       const QString& userAgent, quint32 expectedHash) {
    DownloadOutcome outcome = DownloadToStream(transport, url, userAgent);
    if (!outcome.Ok)
        return outcome;
    const QByteArray body = std::move(outcome.Body);
    outcome.Body.clear();
    outcome.Ok = false;
    const QString folder = QFileInfo(copyPath).absolutePath();
    if (!QDir().mkpath(folder)) {
        outcome.Problem = QStringLiteral("Cannot create the folder \"%1\".").arg(folder);
        return outcome;
    }
    const auto vet = [&](const QString& written) {
        const quint32 hash = DataFileHash(QFile::encodeName(written).toStdString());
        if (expectedHash == 0 || hash != expectedHash)
            return QStringLiteral("the downloaded archive from %1 is not the one of this release.").arg(url);
        return QString();
    };
    outcome.Ok = WriteFileReplacing(copyPath, body, &outcome.Problem, vet);
    return outcome;
}

} // namespace zembrix
