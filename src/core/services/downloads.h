#pragma once
// Plain downloads: the GETs of pictures, documents and the picture archive. Each request carries
// only the "User-Agent" header, follows up to `kDownloadRedirects` redirects over http and https
// (never from https to http), and counts as a success only with status 200 and the whole body
// (as long as its "Content-Length" says, when it says). Only http and https addresses are asked.
#include "core/services/http_client.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace zembrix {

// What a download brought. `Ok` only for a complete 200 answer; otherwise `Problem` says why in
// one English sentence naming the address.
struct DownloadOutcome {
    bool Ok = false;
    QByteArray Body;
    QString Problem;
    bool Cancelled = false; // the user cancelled the request in its wait box
};

// The request of a download: GET, "User-Agent" (when not empty after trimming) and nothing else.
HttpRequest DownloadRequest(const QString& url, const QString& userAgent);

// True for an address the program may fetch or hand to the browser: http or https.
bool IsWebAddress(const QString& url);

// Fetches `url` into memory. Never throws: a transport failure, a refused nested call, a status
// other than 200, a cut body and an address that is not http(s) are failed outcomes. A download
// made on a worker gives `abandoned`: once it returns true the request ends (a failed outcome).
DownloadOutcome DownloadToStream(HttpTransport& transport, const QString& url, const QString& userAgent,
                                 const std::function<bool()>& abandoned = {});

// The progress of a long download: received bytes and the whole length (-1: unknown); false
// cancels it.
using DownloadProgress = std::function<bool(qint64 received, qint64 total)>;

// Fetches `url` into `sink` as the body arrives (a large file never held in memory), telling
// `progress` of each piece. The same success as DownloadToStream; on failure the sink may hold
// part of the body. The outcome holds no body. A download made on a worker gives `abandoned`, as
// for DownloadToStream: it ends the download also while no piece arrives.
DownloadOutcome DownloadToDevice(HttpTransport& transport, const QString& url, const QString& userAgent,
                                 QIODevice& sink, const DownloadProgress& progress = {},
                                 const std::function<bool()>& abandoned = {});

// Fetches `url` into the file `path`, through a temporary file in the same folder renamed over
// the target only after a successful download: on failure no file is written and an existing
// one stays as it was. The returned outcome holds no body.
DownloadOutcome DownloadUrlToFile(HttpTransport& transport, const QString& url, const QString& path,
                                  const QString& userAgent);

} // namespace zembrix
