#pragma once
// The online version check and the self-update: the version service's request and answer, the
// comparison of two versions, the writable-folder probe and the swap of the program file for a
// downloaded one.
#include "core/platform/file_writing.h"
#include "core/services/http_client.h"

#include <QString>

namespace zembrix {

// The version text that stands for "unknown".
inline constexpr const char* UnknownVersion = "-1";

// The version service's address: web base + "swd/" + the program's software id + "/version/".
QString VersionQueryUrl(const QString& webBase, const QString& softwareId);
// The request: a GET with "User-Agent" = "zembrix" and "Content-Type" = "text/xml", no body.
HttpRequest VersionQueryRequest(const QString& address);

// The version an answer names: its fourth line without "versionId>", "<", "/" and blanks; it
// counts only as "20" followed by digits, ".", digits. Anything else is "-1".
QString ParseOnlineVersion(const QString& answer);

// The newest published version, or "-1" on any failure (no answer, a status other than 200, an
// answer without a version). Never throws and shows nothing.
QString GetOnlineVersion(const QString& address, HttpTransport& transport);

// True when `online` is a newer version than `installed`: major, then minor, compared as
// numbers of any length ("2025.10" is newer than "2025.9", "2025.02" equals "2025.2"). A text
// that is not digits "." digits is never newer, and nothing is newer than it.
bool IsNewerVersion(const QString& installed, const QString& online);

// Today as the settings store keeps dates: days since 30 December 1899.
double TodayAsDayNumber();
// The background check is due when more than 2 days passed since the last one.
bool VersionCheckDue(double lastChecked, double today);

// True when a new file can be made in `folder`: a probe file of a name no other file has is
// created and removed again, so a file left over by an earlier probe changes nothing.
bool IsFolderWritable(const QString& folder);

// The file a package puts beside the program it installs. The package manager upgrades such a
// program, so the self-update leaves it alone.
inline constexpr char PackageMarkerName[] = "package-managed";
// True when `programFolder` holds the package's marker file.
bool IsPackageManaged(const QString& programFolder);

// The download page of the new-version dialog: web base + "net/" + site locale +
// "/SupportPortal/Downloads/" + download id + "/Zembrix.exe".
QString NewVersionDownloadLink(const QString& webBase, const QString& siteLocale, const QString& downloadId);

// True for an address the self-update may download from: https, or http on the loopback host.
bool IsSelfUpdateAddress(const QString& url);

// The program file's name with the extension ".old" (the extension replaced, or appended when
// the name has none).
QString OldProgramFileName(const QString& programFile);

// The self-update's result: `Ok`, or the message to show; `Cancelled` when the user ended the
// download (nothing to show).
struct TSelfUpdateResult {
    bool Ok = false;
    QString Message;
    bool Cancelled = false;
};

// The switch that makes the program print its version ("major.minor") on one line and end at
// once, before any window is made: the self-update asks a downloaded program with it.
inline constexpr char SelfCheckSwitch[] = "--self-check";

// True when both are versions "major.minor" of the same numbers ("2025.2" and "2025.02").
bool SameVersion(const QString& a, const QString& b);

// Runs `programFile` with the self-check switch and returns what it printed (trimmed); empty
// when it did not start, did not end with exit code 0 within `deadline`, or printed more than a
// few hundred bytes. Windows keep painting while it runs; on the GUI thread a program that does
// not end at once brings the installed wait notice, whose Cancel kills it and ends the wait
// (`cancelled` then says so, and the result is empty).
QString SelfCheckVersion(const QString& programFile, std::chrono::milliseconds deadline,
                         bool* cancelled = nullptr);

// The steps of the swap, for tests that stop it there as a crash would.
enum class TSelfUpdateStep { Checked, OldLinked, Replaced };

struct TSelfUpdateOptions {
    std::chrono::milliseconds SelfCheckDeadline{5000};
    std::function<void(TSelfUpdateStep done)> AfterStep;
    // How the syncs of the new program and of its folder run (a window's: on a worker while it
    // paints, since a busy disk holds a sync for seconds); empty: in place.
    WriteRunner Writes;
};

// Downloads the new program from `url` and puts it in the place of `programFile`, which is kept
// beside it with the extension ".old". The download (https, or plain http on the loopback host,
// at every redirect too) must be a complete 200 answer with its "Content-Length" and start with
// an ELF header of the same kind (class, byte order, machine) as `runningProgram`'s; it is
// streamed into a new file of its own name in the program's folder and synced, gets the
// program's permissions, and must then run with the self-check switch and print
// `onlineVersion`. Only then the swap: the program gets the old name as a second link, and the
// new file is renamed over the program, so a runnable program file exists at every moment. On
// any failure, and when the user cancels the download, the program file is as it was and no new
// file is left. A new program that the user stops in the wait notice while it is asked for its
// version counts as a cancelled download.
TSelfUpdateResult SelfUpdateProgram(const QString& programFile, const QString& runningProgram, const QString& url,
                                    const QString& onlineVersion, HttpTransport& transport,
                                    const TSelfUpdateOptions& options = {});

} // namespace zembrix
