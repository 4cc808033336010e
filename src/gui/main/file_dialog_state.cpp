#include "gui/main/file_dialog_state.h"

#include "core/platform/file_reading.h"
#include "core/platform/private_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>
#include <optional>

namespace zembrix {

namespace {

// The name Qt's dialogs give the file of their state, in the folder of the user's settings.
const QString StateFileName = QStringLiteral("QtProject.conf");
// Far beyond the few lines the dialogs write.
constexpr qint64 LargestStateFile = qint64(16) << 20;

QString UserSettingsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace

FileDialogState::FileDialogState() : userFile_(UserSettingsFolder() + u'/' + StateFileName) {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir())
        runtime = QDir::tempPath();
    const QString folder = MakePrivateFolder(runtime + QStringLiteral("/zembrix-dialogs-") +
                                             QString::number(QCoreApplication::applicationPid()));
    if (folder.isEmpty())
        return;
    // A file that cannot be read is left alone: the dialogs start afresh and it is never
    // written over.
    QByteArray bytes;
    if (QFileInfo::exists(userFile_)) {
        const std::optional<QByteArray> read = ReadWholeFile(userFile_, LargestStateFile);
        if (!read) {
            QDir(folder).removeRecursively();
            return;
        }
        bytes = *read;
    }
    QFile copy(folder + u'/' + StateFileName);
    if (!bytes.isEmpty() &&
        (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush())) {
        QDir(folder).removeRecursively();
        return;
    }
    copy.close();
    folder_ = folder;
    TakeValues();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_);
}

FileDialogState::~FileDialogState() {
    if (folder_.isEmpty())
        return;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, UserSettingsFolder());
    QDir(folder_).removeRecursively();
}

bool FileDialogState::CarryBack(const WriteRunner& runner, QString* error) {
    if (folder_.isEmpty())
        return true;
    // What the dialogs changed in this run, value by value: only that goes into the user's file,
    // which other Qt programs may have written meanwhile.
    QMap<QString, QVariant> changed;
    QStringList removed;
    {
        QSettings now(folder_ + u'/' + StateFileName, QSettings::IniFormat);
        for (const QString& key : now.allKeys()) {
            const QVariant value = now.value(key);
            if (!taken_.contains(key) || taken_.value(key) != value)
                changed.insert(key, value);
        }
        for (auto it = taken_.cbegin(); it != taken_.cend(); ++it)
            if (!now.contains(it.key()))
                removed.append(it.key());
    }
    if (changed.isEmpty() && removed.isEmpty())
        return true;
    bool written = false;
    RunWrites(runner, [&] {
        // The user's file as it stands now, with this run's changes put in beside the private
        // copy (where a sync costs nothing), then written in one replacement.
        QByteArray current;
        if (QFileInfo::exists(userFile_) || QFileInfo(userFile_).isSymLink()) {
            QString reason;
            const std::optional<QByteArray> read = ReadWholeFile(userFile_, LargestStateFile, &reason);
            if (!read) {
                *error = QStringLiteral("Cannot read %1: %2").arg(userFile_, reason);
                return;
            }
            current = *read;
        }
        const QString merged = folder_ + QStringLiteral("/merged.conf");
        QFile::remove(merged);
        {
            QFile file(merged);
            if (!file.open(QIODevice::WriteOnly) || file.write(current) != current.size()) {
                *error = QStringLiteral("Cannot write %1: %2").arg(merged, file.errorString());
                return;
            }
        }
        {
            QSettings merge(merged, QSettings::IniFormat);
            for (const QString& key : removed)
                merge.remove(key);
            for (auto it = changed.cbegin(); it != changed.cend(); ++it)
                merge.setValue(it.key(), it.value());
            merge.sync();
            if (merge.status() != QSettings::NoError) {
                *error = QStringLiteral("Cannot write %1").arg(merged);
                return;
            }
        }
        const std::optional<QByteArray> bytes = ReadWholeFile(merged, LargestStateFile);
        written =
            bytes && QDir().mkpath(UserSettingsFolder()) && WriteFileReplacing(userFile_, *bytes, error);
    });
    if (written)
        TakeValues();
    return written;
}

void FileDialogState::TakeValues() {
    taken_.clear();
    QSettings copy(folder_ + u'/' + StateFileName, QSettings::IniFormat);
    for (const QString& key : copy.allKeys())
        taken_.insert(key, copy.value(key));
}

} // namespace zembrix
