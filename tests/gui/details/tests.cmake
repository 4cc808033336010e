# Tests of gui/details.
zembrix_add_test(NAME tst_detail_panel GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_detail_panel.cpp)
zembrix_add_test(NAME tst_link_hand_over GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_link_hand_over.cpp)
zembrix_add_test(NAME tst_online_panel GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_online_panel.cpp)
# The program's clipboard writes on a real X clipboard.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_executable(tst_program_clipboard ${CMAKE_CURRENT_LIST_DIR}/tst_program_clipboard.cpp)
  target_link_libraries(tst_program_clipboard PRIVATE zembrix_test_support zembrix_gui Qt6::Test)
  add_test(NAME tst_program_clipboard_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:tst_program_clipboard>)
  set_tests_properties(tst_program_clipboard_xvfb PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;${ZEMBRIX_SANITIZER_ENV}"
    TIMEOUT 300)
endif()
