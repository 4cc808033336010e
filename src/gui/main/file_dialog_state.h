#pragma once
// The state Qt's file dialogs keep of their own (the folders last visited, the places of their
// side bar, their view) lies in the user's "QtProject.conf", which every dialog rewrites and
// syncs when it is destroyed: on a busy disk each dialog's close held the window for as long as
// the sync took. While a window lives the dialogs keep that state in a private folder of the
// runtime folder instead (a memory file system, where a sync costs nothing), filled from the
// user's file when the window is made; the window's close carries it back to the user's file
// through its held writes.
#include "core/platform/file_writing.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace zembrix {

class FileDialogState {
public:
    // Copies the user's file into a new private folder and points the dialogs at it. Where no
    // such folder can be made the dialogs keep their state where they always did.
    FileDialogState();
    // Points the dialogs back at the user's file and removes the folder.
    ~FileDialogState();
    FileDialogState(const FileDialogState&) = delete;
    FileDialogState& operator=(const FileDialogState&) = delete;

    // Writes what the dialogs changed of their state into the user's file through `runner`, when
    // they changed anything; the rest of the file (other programs' state, also written during
    // this run) stays. False (with `error`) when the file could not be written; it then stays as
    // it was.
    bool CarryBack(const WriteRunner& runner, QString* error);

private:
    QString userFile_; // the user's "QtProject.conf"
    QString folder_;   // the private folder; empty while the dialogs use the user's file
    // The values of the dialogs' file when it was filled (or last carried back).
    void TakeValues();
    QMap<QString, QVariant> taken_;
};

} // namespace zembrix
