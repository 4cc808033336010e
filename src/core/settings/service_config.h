#pragma once
// Where the maker's services are: the values of the [Services] section of
// "AdditionalSettings.txt", with the defaults the build was made with. The service layer takes
// them as this plain struct; the installation-file reader fills it.
#include <QString>

namespace zembrix {

// Each member is empty unless set, so an initializer names only the members it sets.
struct ServiceConfig {
    QString ApiGateway{};     // base address of the API gateway, e.g. "https://api.example.com/"
    QString ApiKey{};         // sent as the bare "Authorization" value
    QString WebSite{};        // when set, replaces scheme and host of the web-site addresses
    QString FileServer{};     // the public file server
    QString EplanPortal{};    // the EPLAN data portal's part-details page, ending in "part-details/"
    QString InternalApp{};    // the maker's internal application host (internal CAD start page)
    QString InternalShop{};   // the maker's internal shop (the "OSP" shop choice)
    QString IntranetSearch{}; // the intranet search page
    QString CpqCart{};        // the internal CPQ cart service (scheme and host)
    QString SoftwareId{};     // the program's id on the software-download service (version query)
    QString DownloadId{};     // the installer's id on the download pages (new-version dialog)
    QString SelfUpdate{};     // where the self-update downloads the new program; empty: not offered
    QString Directory{};      // the LDAP directory of internal users, "ldap://host/base"; empty: the system's
};

// The build-time defaults (CMake cache variables ZEMBRIX_DEFAULT_API_GATEWAY,
// ZEMBRIX_DEFAULT_API_KEY, ZEMBRIX_DEFAULT_WEB_SITE, ZEMBRIX_DEFAULT_FILE_SERVER,
// ZEMBRIX_DEFAULT_EPLAN_PORTAL, ZEMBRIX_DEFAULT_INTERNAL_APP, ZEMBRIX_DEFAULT_INTERNAL_SHOP,
// ZEMBRIX_DEFAULT_INTRANET_SEARCH, ZEMBRIX_DEFAULT_CPQ_CART, ZEMBRIX_DEFAULT_SOFTWARE_ID,
// ZEMBRIX_DEFAULT_DOWNLOAD_ID, ZEMBRIX_DEFAULT_SELF_UPDATE).
ServiceConfig DefaultServiceConfig();

} // namespace zembrix
