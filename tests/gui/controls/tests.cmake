# Tests of gui/controls.
zembrix_add_test(NAME tst_qr_barcode GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qr_barcode.cpp)
zembrix_add_test(NAME tst_lnk_label GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lnk_label.cpp)
zembrix_add_test(NAME tst_glass_button GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_glass_button.cpp)
zembrix_add_test(NAME tst_eliding_button GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_eliding_button.cpp)
zembrix_add_test(NAME tst_smart_tabs GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_smart_tabs.cpp)
zembrix_add_test(NAME tst_popup_menu GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_popup_menu.cpp)
# The list on a screen lower than it: the offscreen screen at a scale factor of 2.
add_test(NAME tst_popup_menu_scaled COMMAND tst_popup_menu listNoHigherThanTheScreen)
set_tests_properties(tst_popup_menu_scaled PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;${ZEMBRIX_TEST_ENV}")
zembrix_add_test(NAME tst_program_icon GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_program_icon.cpp)
# The stall watch: stalls reported with their command, silence on a normal start and a search.
# The longest suite: run as four tests side by side.
zembrix_add_test(NAME tst_stall_watch GUI SHARDS 4 SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_stall_watch.cpp)
if(ZEMBRIX_SANITIZE)
  target_compile_definitions(tst_stall_watch PRIVATE ZEMBRIX_SANITIZED)
endif()
# The error boxes of long messages.
zembrix_add_test(NAME tst_error_report GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_error_report.cpp)
# The screen-fitting area of the dialogs: the size a dialog opens at.
zembrix_add_test(NAME tst_screen_fitting GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_screen_fitting.cpp)
