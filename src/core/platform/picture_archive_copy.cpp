/*
 * Picks the picture archive to open and renews the user's copy when its hash differs from the
 * release's. PreparePictureArchiveCopy hashes the copy first and calls CopyFileReplacing only on a
 * mismatch, so a start with a matching copy writes nothing. CopyFileReplacing feeds the source
 * block by block to WriteFileReplacing, and its error text ends up in the result's Problem.
 */
#include "core/platform/picture_archive_copy.h"

#include "core/platform/data_file_hash.h"
#include "core/platform/file_reading.h"
#include "core/platform/picture_archive_hash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "core/platform/file_writing.h"

namespace zembrix {

quint32 ReleasePictureArchiveHash() {
    return ZEMBRIX_PICTURE_ARCHIVE_HASH;
}

bool CopyFileReplacing(const QString& source, const QString& destination, QString* error) {
    auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    QFile in;
    QString reason;
    if (!OpenPlainFile(source, in, &reason))
        return fail(QStringLiteral("Cannot read \"%1\": %2").arg(source, reason));
    // What the file holds when it is opened is copied: a file that keeps growing meanwhile is
    // not followed without end.
    const qint64 size = in.size();
    const QString folder = QFileInfo(destination).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("Cannot create the folder \"%1\".").arg(folder));
    // Set only by a failed read; it outlives the lambda so that the reason naming the source can
    // replace whatever WriteFileReplacing put in error.
    QString readProblem;
    const bool written = WriteFileReplacing(
        destination,
        [&](QIODevice& out) {
            QByteArray block;
            // Blocks of at most 1 MiB bound the memory used: 2.5 MiB are read as 1, 1 and 0.5 MiB.
            // An empty read also ends the loop, so in.error() is checked after it.
            for (qint64 done = 0;
                 done < size && !(block = in.read(qMin<qint64>(1 << 20, size - done))).isEmpty();
                 done += block.size())
                if (out.write(block) != block.size())
                    return out.errorString();
            if (in.error() != QFileDevice::NoError) {
                readProblem = QStringLiteral("Cannot read \"%1\": %2").arg(source, in.errorString());
                return readProblem;
            }
            return QString();
        },
        error);
    if (!written && !readProblem.isEmpty() && error)
        *error = readProblem;
    return written;
}

PictureArchiveCopy PreparePictureArchiveCopy(const QString& programFolder, const QString& appDataFolder,
                                             const QString& archiveName, quint32 releaseHash) {
    PictureArchiveCopy result;
    // Plain joining: both folders must already end with a separator.
    const QString source = programFolder + archiveName;
    const bool haveSource = QFileInfo(source).isFile();
    if (appDataFolder.isEmpty()) {
        // Without a folder for the copy the archive beside the program is read as it is.
        if (haveSource)
            result.PathToOpen = source;
        return result;
    }
    const QString copy = appDataFolder + archiveName;
    const quint32 hash = QFileInfo(copy).isFile() ? DataFileHash(QFile::encodeName(copy).toStdString()) : 99;
    // A release hash of 0 matches no copy, so good can then come only from a successful copy.
    bool good = releaseHash != 0 && hash == releaseHash;
    if (haveSource && !good) {
        good = CopyFileReplacing(source, copy, &result.Problem);
        result.Copied = good;
    }
    if (good)
        result.PathToOpen = copy;
    return result;
}

} // namespace zembrix
