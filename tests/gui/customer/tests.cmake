# Tests of gui/customer.
zembrix_add_test(NAME tst_customer_window GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_customer_window.cpp)
target_compile_definitions(tst_customer_window PRIVATE ZEMBRIX_CUSTOMER_DEMO="${CMAKE_SOURCE_DIR}/resources/customer-demo")
zembrix_add_test(NAME tst_search_key_dialog GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search_key_dialog.cpp)
