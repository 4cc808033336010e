#pragma once
// Parts-list files (".ZB+"): the parts-list stream of one list and nothing else. Saved through
// the checked atomic writer, so a failed save leaves the old file whole; read into memory once
// and then into a scratch list, so a failed read leaves the list as it was.
#include "core/partslist/parts_list_stream.h"
#include "core/platform/file_writing.h"

#include <QString>

namespace zembrix {

class SettingsStore;

// True for a name whose extension is ".ZB+" exactly as written (".zb+" is not one).
bool IsPartsListFileName(const QString& path);

// A list's name as the name of its file: each character a file name cannot hold, on this system
// or on Windows ("/", "\\", ":", "*", "?", quotation mark, "<", ">", "|", control characters),
// becomes "_", so "Pumps 1/2" is offered as "Pumps 1_2" rather than as a folder "Pumps 1".
QString ListNameAsFileName(const QString& listName);

// The stream bytes of `list` (the content of its file), without the column-20 setting: safe on
// any thread. Throws ELinesStopped when `progress` returned false.
QByteArray PartsListFileBytes(const PartsListContent& list, const LineProgress& progress = {});

// Writes `bytes` (PartsListFileBytes of the list) to `path`, then the list's column-20 width
// `lineNoWidth` to the settings. Returns an empty text on success, else why it failed, naming the
// file: a file not written stays as it was; a width the settings file did not take is reported
// after the file was written. The file is written through `runWrite`.
QString SavePartsListFile(const QString& path, const QByteArray& bytes, int lineNoWidth, int listNumber,
                          SettingsStore& settings, const WriteRunner& runWrite = {});
// The same for `list`, its bytes made on the calling thread.
QString SavePartsListFile(const QString& path, const PartsListContent& list, int listNumber,
                          SettingsStore& settings, const WriteRunner& runWrite = {});

// Replaces `list` by the file's list. Returns an empty text on success, else a message naming
// the file ("is not a parts-list file or is damaged", or why it could not be read); `list` is
// then unchanged. `progress` hears how far the read has come and may stop it: `list` is then
// unchanged, the text empty and `*stopped` true.
QString LoadPartsListFile(const QString& path, PartsListContent& list, int listNumber,
                          const SettingsStore& settings, const AddInfoValueLookup& getAddInfoValue = {},
                          const LineProgress& progress = {}, bool* stopped = nullptr);

// The start's read of a list kept in a file of its own: as LoadPartsListFile, but a damaged or
// cut-off file leaves `list` with the whole lines read before the damage (a file that cannot be
// read at all, an empty list) and the message says that it is damaged.
QString SalvagePartsListFile(const QString& path, PartsListContent& list, int listNumber,
                             const SettingsStore& settings, const AddInfoValueLookup& getAddInfoValue = {});

} // namespace zembrix
