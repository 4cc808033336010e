# Tests of core/services.
zembrix_add_test(NAME tst_http_client SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_http_client.cpp)
