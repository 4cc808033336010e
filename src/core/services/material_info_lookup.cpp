/*
 * Builds the request XML, sends it through either the offline server or the online transport, and
 * indents the answer. Exceptions raised on the way are turned into the answer "ERROR", apart from
 * a cancel that the source wants passed on. Single values are then cut out of the indented text by
 * name, without parsing it again.
 */
#include "core/services/material_info_lookup.h"

#include "core/base/program_error.h"
#include "core/services/material_info.h"
#include "core/services/mis_request_xml.h"
#include "core/services/service_requests.h"
#include "core/text/string_routines.h"

namespace zembrix {

namespace {
const QString NotInstalledMessage =
    QStringLiteral("The offline material-information server is not installed");
const QString ErrorAnswer = QStringLiteral("ERROR");
} // namespace

void TOfflineMisNotInstalled::Start() {
    throw EProgramError(NotInstalledMessage);
}

QString TOfflineMisNotInstalled::Call(const QString&) {
    throw EProgramError(NotInstalledMessage);
}

QString BuildMaterialInfoRequest(const QString& requested, const QString& part1, const QString& part2) {
    TMisRequestXmlBuilder builder;
    builder.Requested = requested;
    builder.Part1 = part1;
    builder.Part2 = part2;
    return PrettyPrintXml(builder.BuildXml());
}

QString RequestMaterialInfo(const TMaterialInfoSource& source, const QString& requested, const QString& part1,
                            const QString& part2, bool* unanswered) {
    if (unanswered)
        *unanswered = false;
    // The missing-server and missing-transport errors are raised inside the try on purpose: they
    // too end as "ERROR", with `unanswered` left false.
    try {
        if (source.Offline) {
            if (!source.OfflineServer)
                throw EProgramError(NotInstalledMessage);
            // Start comes before every Call, as the server is started anew for each request.
            source.OfflineServer->Start();
            return PrettyPrintXml(
                source.OfflineServer->Call(BuildMaterialInfoRequest(requested, part1, part2)));
        }
        if (!source.Transport)
            throw EProgramError(QStringLiteral("No connection to the material-information service"));
        const QString answer =
            MisPostXml(*source.Transport, GatewayAddress(source.Services, GatewayEndpoint::MaterialInfo),
                       source.Services.ApiKey, BuildMaterialInfoRequest(requested, part1, part2), QString());
        return PrettyPrintXml(answer);
    } catch (const EHttpCancelled&) {
        // Rethrows the same exception; `unanswered` then keeps the false it was given at the
        // start.
        if (source.CancelEndsCommand)
            throw;
        if (unanswered)
            *unanswered = true;
        return ErrorAnswer;
    } catch (const EHttpTransportError&) {
        if (unanswered)
            *unanswered = true;
        return ErrorAnswer;
    } catch (...) {
        return ErrorAnswer;
    }
}

QString MaterialInfoValue(const QString& answer, const QString& name) {
    // With name "Part1", "<Part1>X1</Part1>" splits at "Part1>" into "<", "X1</" and an empty
    // rest; the second piece without "</" is "X1".
    return ReplaceText(GetToken(answer, name + u'>', 2), QStringLiteral("</"), QString(), ReplaceAllOccurrences);
}

} // namespace zembrix
