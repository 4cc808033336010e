#pragma once
// The download of the local picture archive into the user's copy, for an installation that
// ships without it.
#include "core/services/downloads.h"

#include <QString>
#include <chrono>

namespace zembrix {

// The archive is large: the whole download may take this long.
inline constexpr HttpTimeouts kArchiveTimeouts{std::chrono::seconds(15), std::chrono::minutes(20)};

// Fetches the archive at `url` and puts it in place of `copyPath` (its folder created when
// missing). The download counts only as a complete 200 answer whose `DataFileHash` is
// `expectedHash` (0, when the build ships no archive, never matches); it streams into a
// temporary file beside the copy, renamed over it, so any failure or a cancel through
// `progress` or `abandoned` (asked while the download waits, on a worker) leaves the old copy
// as it was. The outcome holds no body; `Problem` says why it failed.
DownloadOutcome DownloadPictureArchive(HttpTransport& transport, const QString& url, const QString& copyPath,
                                       const QString& userAgent, quint32 expectedHash,
                                       const DownloadProgress& progress = {},
                                       const std::function<bool()>& abandoned = {});

} // namespace zembrix
