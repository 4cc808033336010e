#include "core/partslist/parts_list_file.h"

#include <QFile>
#include <QFileInfo>

namespace zembrix {

bool IsPartsListFileName(const QString& path) {
    return path.endsWith(QStringLiteral(".ZB+"), Qt::CaseSensitive);
}

QString SavePartsListFile(QSaveFile& file, const PartsListContent& list, int listNumber,
                          SettingsStore& settings) {
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    try {
        StreamWriteListView(file, list, listNumber, settings);
    } catch (const EProgramError& e) {
        file.cancelWriting();
        return e.Message();
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString SavePartsListFile(const QString& path, const PartsListContent& list, int listNumber,
                          SettingsStore& settings) {
    QSaveFile file(path);
    return SavePartsListFile(file, list, listNumber, settings);
}

QString LoadPartsListFile(const QString& path, PartsListContent& list, int listNumber,
                          const SettingsStore& settings, const AddInfoValueLookup& getAddInfoValue) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    try {
        StreamReadListView(file, list, listNumber, settings, getAddInfoValue);
    } catch (const EProgramError& e) {
        return e.Message();
    }
    return {};
}

} // namespace zembrix
