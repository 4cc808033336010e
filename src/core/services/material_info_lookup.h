#pragma once
// Material information about a product given by ident codes: the request goes to the online
// service or to the offline server beside the program, and the identification is read out of
// the answer. Every failure is the answer "ERROR".
#include "core/services/http_client.h"
#include "core/settings/service_config.h"

#include <QString>

namespace zembrix {

// The offline material-information server, a closed component installed beside the program.
// Each request starts it anew.
class TOfflineMisServer {
public:
    virtual ~TOfflineMisServer() = default;
    // Starts (or restarts) the server; raises when it cannot be started.
    virtual void Start() = 0;
    // Releases a started server; nothing when none is started.
    virtual void Stop() = 0;
    // Passes the request XML to the started server and returns its answer XML; raises on failure.
    virtual QString Call(const QString& requestXml) = 0;
};

// The server is not installed on this machine: starting it raises EProgramError.
class TOfflineMisNotInstalled final : public TOfflineMisServer {
public:
    void Start() override;
    void Stop() override {}
    QString Call(const QString& requestXml) override;
};

// Where a request goes.
struct TMaterialInfoSource {
    HttpTransport* Transport = nullptr;         // the online service
    ServiceConfig Services;                     // its gateway and API key
    bool Offline = false;                       // the offline server instead
    TOfflineMisServer* OfflineServer = nullptr; // needed when Offline
    // The lookup is a step of a command that goes on with its answer (the configure button):
    // the user's Cancel in the wait box raises EHttpCancelled, which ends the command, instead of
    // being the answer "ERROR" with which the command would go on.
    bool CancelEndsCommand = false;
};

// The request of a material and two ident codes, indented and without declaration.
QString BuildMaterialInfoRequest(const QString& requested, const QString& part1, const QString& part2);

// The answer of the service or the offline server, indented; "ERROR" when the request could
// not be built or sent, the service answered another status than 200 or something that is no
// XML, or the offline server failed. `unanswered`, when given, tells whether the exchange
// ended without any answer (no connection, a time-out), so that a caller need not ask again.
QString RequestMaterialInfo(const TMaterialInfoSource& source, const QString& requested, const QString& part1,
                            const QString& part2, bool* unanswered = nullptr);

// The value of the answer element `name` ("Optimal", "Variant", "Part1", "Part2"), read by
// position: the text between the first and the second occurrence of name + ">", without any
// "</". Empty when the answer has no such element.
QString MaterialInfoValue(const QString& answer, const QString& name);

} // namespace zembrix
