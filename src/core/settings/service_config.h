#pragma once
// Where the maker's services are: the values of the [Services] section of
// "AdditionalSettings.txt", with the defaults the build was made with. The service layer takes
// them as this plain struct; the installation-file reader fills it.
#include <QString>

namespace zembrix {

struct ServiceConfig {
    QString ApiGateway; // base address of the API gateway, e.g. "https://api.example.com/"
    QString ApiKey;     // sent as the bare "Authorization" value
    QString WebSite;    // when set, replaces scheme and host of the web-site addresses
    QString FileServer; // the public file server
};

// The build-time defaults (CMake cache variables ZEMBRIX_DEFAULT_API_GATEWAY,
// ZEMBRIX_DEFAULT_API_KEY, ZEMBRIX_DEFAULT_WEB_SITE, ZEMBRIX_DEFAULT_FILE_SERVER).
ServiceConfig DefaultServiceConfig();

} // namespace zembrix
