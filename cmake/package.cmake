# The Debian package, made by CPack from an install of this build (scripts/package does it from
# the release build and checks the result).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zembrix)
set(CPACK_PACKAGE_VENDOR Kavlo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "identifies automation products and acts on them")
# Lines of at most 80 characters, as Debian's package descriptions want them.
set(CPACK_PACKAGE_DESCRIPTION
  "Zembrix finds a product of its embedded catalogue from a part number, a type
code, ident codes, an order id, a customer's own search key, a designation or a
place in the product tree, and identifies what the user copies anywhere. It
shows the product's details, pictures and documents, copies product information
as text or HTML and keeps ten named parts lists with their exports.")
set(CPACK_PACKAGE_CONTACT "Kavlo <zembrix@kavlo.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.kavlo.example/")
# The libraries the program and its web module link, found by dpkg-shlibdeps; and what the
# program uses without linking it: xdg-open for documents, drafts and links, the fonts, and the
# cursor library the windows' X11 platform loads at run time.
# CPack adds an ldconfig call to postinst and postrm for any shared object below /usr/lib, here
# the private web module in the program folder: lintian notes it; it does no harm.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The directory library is loaded when a lookup needs it (src/core/CMakeLists.txt), so
# dpkg-shlibdeps does not see it: its package is named here.
file(REAL_PATH "${pkgcfg_lib_LDAP_ldap}" ldap_file)
execute_process(COMMAND dpkg-query -S "${ldap_file}" OUTPUT_VARIABLE ldap_owner ERROR_QUIET)
string(REGEX MATCH "^[^:,]+" ldap_package "${ldap_owner}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, fonts-dejavu-core, fonts-nanum, fonts-tlwg-garuda-ttf, libxcursor1")
if(ldap_package)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${ldap_package}")
else()
  message(WARNING "No installed package holds ${ldap_file}: a Debian package made here would not depend on it")
endif()
# The package's own marker beside the program: the package manager upgrades it, not the
# program's self-update. Written only into the package, never by a plain install.
set(CPACK_INSTALL_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_marker.cmake)
set(CPACK_ZEMBRIX_PROGRAM_DIR ${ZEMBRIX_INSTALL_PROGRAM_DIR})
include(CPack)
