#pragma once
// Parts-list files (".ZB+"): the parts-list stream of one list and nothing else. Saved
// atomically, so a failed save leaves the old file whole; read into a scratch list, so a failed
// read leaves the list as it was.
#include "core/partslist/parts_list_stream.h"

#include <QSaveFile>
#include <QString>

namespace zembrix {

class SettingsStore;

// True for a name whose extension is ".ZB+" exactly as written (".zb+" is not one).
bool IsPartsListFileName(const QString& path);

// Writes `list` through `file` (not yet opened) and commits it. Returns an empty text on
// success, else why it failed; the file on disk is then as it was before.
QString SavePartsListFile(QSaveFile& file, const PartsListContent& list, int listNumber,
                          SettingsStore& settings);
QString SavePartsListFile(const QString& path, const PartsListContent& list, int listNumber,
                          SettingsStore& settings);

// Replaces `list` by the file's list. Returns an empty text on success, else why it failed;
// `list` is then unchanged.
QString LoadPartsListFile(const QString& path, PartsListContent& list, int listNumber,
                          const SettingsStore& settings, const AddInfoValueLookup& getAddInfoValue = {});

} // namespace zembrix
