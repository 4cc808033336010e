# Tests of gui/customer.
zembrix_add_test(NAME tst_customer_window GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_customer_window.cpp)
target_compile_definitions(tst_customer_window PRIVATE ZEMBRIX_CUSTOMER_DEMO="${CMAKE_SOURCE_DIR}/resources/customer-demo")
zembrix_add_test(NAME tst_search_key_dialog GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search_key_dialog.cpp)
# Keys typed while a write's box stands, typed through a real X server.
if(XVFB_RUN)
  add_test(NAME tst_customer_window_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:tst_customer_window> keysTypedWhileAWriteHolds)
  set_tests_properties(tst_customer_window_xvfb PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;${ZEMBRIX_TEST_ENV}"
    TIMEOUT 300)
endif()
