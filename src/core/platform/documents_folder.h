#pragma once
// The folder the program's own files for other programs are written to (the documents taken from
// the local archives, the basket page, the configurator's PDF documents): a folder of the user's
// own inside the shared temporary folder, which nobody else can read, write or replace.
#include <QString>

namespace zembrix {

// The user's documents folder in `sharedTempFolder`, with a trailing separator: "Zembrix-" + the
// user id, created with owner-only access when missing. An existing one is used only when it is
// a real folder (no symbolic link) owned by the user; its access is then narrowed to the owner.
// When that name is taken by anything else, a new owner-only folder of a unique name is made
// instead, and kept for the run: later calls give the same folder while it is still the user's.
// Empty (with `problem`) when no folder can be made.
QString PrepareDocumentsFolder(const QString& sharedTempFolder, QString* problem = nullptr);

} // namespace zembrix
