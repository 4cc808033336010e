#pragma once
// The folder the documents taken from the local archives are written to: a folder of the user's
// own inside the shared temporary folder, which nobody else can read, write or replace.
#include <QString>

namespace zembrix {

// The user's documents folder in `sharedTempFolder`, with a trailing separator: "Zembrix-" + the
// user id, created with owner-only access when missing. An existing one is used only when it is
// a real folder (no symbolic link) owned by the user; its access is then narrowed to the owner.
// When that name is taken by anything else, a new owner-only folder of a unique name is made
// instead, so the caller asks once and keeps the answer. Empty (with `problem`) when no folder
// can be made.
QString PrepareDocumentsFolder(const QString& sharedTempFolder, QString* problem = nullptr);

} // namespace zembrix
