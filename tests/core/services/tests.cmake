# Tests of core/services.
zembrix_add_test(NAME tst_http_client SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_http_client.cpp)
zembrix_add_test(NAME tst_service_requests SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_service_requests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_resources.qrc)
zembrix_add_test(NAME tst_order_id SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_order_id.cpp)
zembrix_add_test(NAME tst_xml_url SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_xml_url.cpp)
zembrix_add_test(NAME tst_datasheet_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_datasheet_model.cpp)
zembrix_add_test(NAME tst_configurator_utils SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_configurator_utils.cpp)
# Services of the search: product keys, material information.
zembrix_add_test(NAME tst_identification_services SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_identification_services.cpp)
# Datasheets, delivery dates and net prices against the test server.
zembrix_add_test(NAME tst_pdh_datasheet SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pdh_datasheet.cpp)
zembrix_add_test(NAME tst_delivery_price SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_delivery_price.cpp)
# The configurator: silent check against the test server, parameters, results, offline server.
zembrix_add_test(NAME tst_configurator SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_configurator.cpp)
# Plain downloads of pictures and documents against the test server.
zembrix_add_test(NAME tst_downloads SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_downloads.cpp)
zembrix_add_test(NAME tst_pdh_media_assets SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pdh_media_assets.cpp)
# The receiver of the configurator page's result post.
zembrix_add_test(NAME tst_post_capture_server SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_post_capture_server.cpp)
# The version check and the self-update against the test server, in temporary program folders.
zembrix_add_test(NAME tst_version_check SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_version_check.cpp)
# Answers far larger than any real one, streamed by the test server, against every service action.
zembrix_add_test(NAME tst_service_answer_limits SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_service_answer_limits.cpp)
