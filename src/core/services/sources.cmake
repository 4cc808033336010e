# Sources of core/services.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/http_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exchange_guard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exchange_wait_notice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fetch_gate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_requests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/json_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xml_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/url_coding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/order_id.cpp
  ${CMAKE_CURRENT_LIST_DIR}/material_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/datasheet_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configurator_utils.cpp)
# The configurator: the silent check, the window's parameters and results, the offline server.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/config_online.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configurator_parameters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cpp_offline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/post_capture_server.cpp)
# Datasheets, delivery dates and net prices.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/graphql_request.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pdh_datasheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delivery_date.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pricing.cpp)
# The service headers show pugixml nodes and nlohmann-json values to their callers.
target_link_libraries(zembrix_core PUBLIC pugixml::pugixml nlohmann_json::nlohmann_json)
# Identification services of the search: product-key check and lookup, material information.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ident_code_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mis_request_xml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/material_info_lookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/product_key_lookup.cpp)
# The request templates, embedded under ":/rcdata/".
qt_add_resources(zembrix_core zembrix_request_templates
  PREFIX /rcdata
  BASE ${CMAKE_SOURCE_DIR}/resources/rcdata
  FILES ${CMAKE_SOURCE_DIR}/resources/rcdata/MisOfflineRequestXmlTemplate
        ${CMAKE_SOURCE_DIR}/resources/rcdata/CppOfflineCallXmlTemplate
        ${CMAKE_SOURCE_DIR}/resources/rcdata/PDH_DSH_QRY_TOPFEAT
        ${CMAKE_SOURCE_DIR}/resources/rcdata/PDH_DSH_QRY_ATTRSPEC
        ${CMAKE_SOURCE_DIR}/resources/rcdata/PDH_DSH_QRY_ATTR
        ${CMAKE_SOURCE_DIR}/resources/rcdata/PDH_DSH_QRY_UNIT
        ${CMAKE_SOURCE_DIR}/resources/rcdata/PDH_MAS_QRY_ARTPDF)
# Plain downloads of pictures, documents and archives; the document list.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/downloads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pdh_media_assets.cpp)
# The online version check and the self-update.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/version_check.cpp)
