#include "core/settings/service_config.h"

#include "core/settings/service_defaults.h"

namespace zembrix {

ServiceConfig DefaultServiceConfig() {
    return ServiceConfig{
        QStringLiteral(ZEMBRIX_DEFAULT_API_GATEWAY),   QStringLiteral(ZEMBRIX_DEFAULT_API_KEY),
        QStringLiteral(ZEMBRIX_DEFAULT_WEB_SITE),      QStringLiteral(ZEMBRIX_DEFAULT_FILE_SERVER),
        QStringLiteral(ZEMBRIX_DEFAULT_EPLAN_PORTAL),  QStringLiteral(ZEMBRIX_DEFAULT_INTERNAL_APP),
        QStringLiteral(ZEMBRIX_DEFAULT_INTERNAL_SHOP), QStringLiteral(ZEMBRIX_DEFAULT_INTRANET_SEARCH),
        QStringLiteral(ZEMBRIX_DEFAULT_CPQ_CART),      QStringLiteral(ZEMBRIX_DEFAULT_SOFTWARE_ID),
        QStringLiteral(ZEMBRIX_DEFAULT_DOWNLOAD_ID),   QStringLiteral(ZEMBRIX_DEFAULT_SELF_UPDATE)};
}

} // namespace zembrix
