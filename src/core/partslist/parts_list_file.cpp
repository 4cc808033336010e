#include "core/partslist/parts_list_file.h"

#include "core/platform/file_reading.h"
#include "core/platform/file_writing.h"
#include "core/settings/settings_store.h"
#include "core/settings/value_table.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zembrix {

namespace {

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// The bytes of a list file: read once, then parsed in memory (asking the file for what is left
// at every field made long lists take seconds). A device, a pipe or a file larger than any list
// (300,000 lines take about 45 MB) is refused with the message that says so.
std::optional<QByteArray> ReadListFile(const QString& path, QString* error) {
    QString reason;
    std::optional<QByteArray> bytes = ReadWholeFile(path, LargestUserFile, &reason);
    if (!bytes)
        *error = QStringLiteral("Cannot read \"%1\": %2.").arg(Shown(path), reason);
    return bytes;
}

} // namespace

bool IsPartsListFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".ZB+"), Qt::CaseSensitive);
}

QString ListNameAsFileName(const QString& listName) {
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1F]"));
    QString name = listName;
    return name.replace(unsafe, QStringLiteral("_"));
}

QByteArray PartsListFileBytes(const PartsListContent& list, const LineProgress& progress) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteListStream(buffer, list, progress);
    buffer.close();
    return bytes;
}

QString SavePartsListFile(const QString& path, const QByteArray& bytes, int lineNoWidth, int listNumber,
                          SettingsStore& settings, const WriteRunner& runWrite) {
    // Held with the other settings whatever becomes of the file, as every write of a list's
    // stream holds it.
    WriteSetting(settings, Setting::ColW20, listNumber, lineNoWidth);
    QString error;
    bool written = false;
    RunWrites(runWrite, [&] { written = WriteFileReplacing(path, bytes, &error); });
    if (!written)
        return error;
    // The file first, the setting after: a settings file that cannot take the width does not
    // stop the list's own file.
    // A copy beside the one that owns the settings keeps nothing there, by the user's choice.
    if (!WriteSettingNow(settings, Setting::ColW20, listNumber, lineNoWidth, &error) &&
        !settings.IsReadOnly())
        return QStringLiteral("The list was saved as \"%1\", but its column width was not kept: %2")
            .arg(Shown(path),
                 error.isEmpty() ? QStringLiteral("the settings file %1 cannot be read. %2")
                                       .arg(Shown(settings.FilePath()), settings.ReadFailure())
                                 : error);
    return {};
}

QString SavePartsListFile(const QString& path, const PartsListContent& list, int listNumber,
                          SettingsStore& settings, const WriteRunner& runWrite) {
    return SavePartsListFile(path, PartsListFileBytes(list), list.columnWidths[PartsListColumns::ColLineNo],
                             listNumber, settings, runWrite);
}

QString LoadPartsListFile(const QString& path, PartsListContent& list, int listNumber,
                          const SettingsStore& settings, const AddInfoValueLookup& getAddInfoValue,
                          const LineProgress& progress, bool* stopped) {
    if (stopped)
        *stopped = false;
    QString error;
    std::optional<QByteArray> bytes = ReadListFile(path, &error);
    if (!bytes)
        return error;
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        StreamReadListView(buffer, list, listNumber, settings, getAddInfoValue, progress);
    } catch (const ELinesStopped&) {
        if (stopped)
            *stopped = true;
    } catch (const EProgramError& e) {
        return QStringLiteral("\"%1\" is not a parts-list file or is damaged (%2).").arg(Shown(path), e.Message());
    }
    return {};
}

QString SalvagePartsListFile(const QString& path, PartsListContent& list, int listNumber,
                             const SettingsStore& settings, const AddInfoValueLookup& getAddInfoValue) {
    QString error;
    std::optional<QByteArray> bytes = ReadListFile(path, &error);
    if (!bytes) {
        list.lines.clear();
        return error;
    }
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    const QString damage = StreamSalvageListView(buffer, list, listNumber, settings, getAddInfoValue);
    if (damage.isEmpty())
        return {};
    return QStringLiteral("\"%1\" is damaged (%2).").arg(Shown(path), damage);
}

} // namespace zembrix
