#pragma once
// The verified copy of the picture archive in the user's application-data folder. The reader
// works on the copy, never on the file beside the program; a copy whose hash is not the one of
// the archive this release ships is replaced from the program folder.
#include <QString>

namespace zembrix {

// The hash (DataFileHash) of the picture archive the build ships; 0 when it ships none, and
// then no copy counts as good until it has been replaced.
quint32 ReleasePictureArchiveHash();

struct PictureArchiveCopy {
    // The archive to open, or empty when there is none. Normally the verified copy; the
    // archive beside the program when the application-data folder is unknown.
    QString PathToOpen;
    bool Copied = false; // the copy was replaced at this start
    QString Problem;     // why the copy could not be made
};

// `archiveName` is looked for in `programFolder`; the copy lives in `appDataFolder` (created
// when missing). A failed copy is not good and is not opened; an existing copy is replaced
// through a temporary file and a rename, so a failure leaves the old file whole.
PictureArchiveCopy PreparePictureArchiveCopy(const QString& programFolder, const QString& appDataFolder,
                                             const QString& archiveName, quint32 releaseHash);

// Copies `source` over `destination` through a temporary file in the destination's folder,
// creating that folder. False (with `error`) on any failure.
bool CopyFileReplacing(const QString& source, const QString& destination, QString* error);

} // namespace zembrix
