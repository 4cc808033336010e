/*
 * Builds the service addresses and ids that the program starts from, out of macros fixed at
 * compile time.
 */
#include "core/settings/service_config.h"

#include "core/settings/service_defaults.h"

namespace zembrix {

// The initializers must keep the order in which ServiceConfig declares its members, as C++ demands
// of designated ones. Each macro has to expand to a string literal, since QStringLiteral takes
// nothing else.
ServiceConfig DefaultServiceConfig() {
    // No directory: internal users are looked up in the system's.
    return ServiceConfig{.ApiGateway = QStringLiteral(ZEMBRIX_DEFAULT_API_GATEWAY),
                         .ApiKey = QStringLiteral(ZEMBRIX_DEFAULT_API_KEY),
                         .WebSite = QStringLiteral(ZEMBRIX_DEFAULT_WEB_SITE),
                         .FileServer = QStringLiteral(ZEMBRIX_DEFAULT_FILE_SERVER),
                         .EplanPortal = QStringLiteral(ZEMBRIX_DEFAULT_EPLAN_PORTAL),
                         .InternalApp = QStringLiteral(ZEMBRIX_DEFAULT_INTERNAL_APP),
                         .InternalShop = QStringLiteral(ZEMBRIX_DEFAULT_INTERNAL_SHOP),
                         .IntranetSearch = QStringLiteral(ZEMBRIX_DEFAULT_INTRANET_SEARCH),
                         .CpqCart = QStringLiteral(ZEMBRIX_DEFAULT_CPQ_CART),
                         .SoftwareId = QStringLiteral(ZEMBRIX_DEFAULT_SOFTWARE_ID),
                         .DownloadId = QStringLiteral(ZEMBRIX_DEFAULT_DOWNLOAD_ID),
                         .SelfUpdate = QStringLiteral(ZEMBRIX_DEFAULT_SELF_UPDATE)};
}

} // namespace zembrix
