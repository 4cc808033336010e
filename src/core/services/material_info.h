#pragma once
// The online material-information request: one XML request out, the XML answer back as text.
#include "core/services/http_client.h"

#include <QString>

namespace zembrix {

// Posts `requestXml` (as UTF-8, whatever encoding its declaration names) to `url` with the API
// key and, when the trimmed `userAgent` is not empty, that agent text. Returns the answer text
// unread; a status other than 200 raises EMisException "MIS Error: <status> <reason>".
QString MisPostXml(HttpTransport& transport, const QString& url, const QString& apiKey, const QString& requestXml,
                   const QString& userAgent);

} // namespace zembrix
