# Tests of gui/partslist.
zembrix_add_test(NAME tst_parts_list_window GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_window.cpp)
zembrix_add_test(NAME tst_export_form GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_export_form.cpp)
zembrix_add_test(NAME tst_parts_list_exports GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_exports.cpp)
zembrix_add_test(NAME tst_parts_list_edit GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_edit.cpp)
zembrix_add_test(NAME tst_list_run_guard GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_list_run_guard.cpp)
zembrix_add_test(NAME tst_quick_add_window GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quick_add_window.cpp)
# On an X server only: the clipboard copies read back by xclip.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_executable(tst_parts_list_clipboard ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_clipboard.cpp)
  target_link_libraries(tst_parts_list_clipboard PRIVATE zembrix_test_support zembrix_gui Qt6::Test)
  add_test(NAME tst_parts_list_clipboard_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:tst_parts_list_clipboard>)
  set_tests_properties(tst_parts_list_clipboard_xvfb PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZEMBRIX_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;${ZEMBRIX_TEST_ENV}"
    TIMEOUT 300)
endif()
zembrix_add_test(NAME tst_list_runs_window GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_list_runs_window.cpp)
zembrix_add_test(NAME tst_parts_list_hand_overs GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_hand_overs.cpp)
# The window's placements beside and inside the main window, under a window manager on an X
# server: the frames are read from the X server (xwininfo, xprop), moves made by xdotool.
find_program(OPENBOX_PROGRAM openbox)
find_program(XDOTOOL_PROGRAM xdotool)
find_program(XWININFO_PROGRAM xwininfo)
if(XVFB_RUN AND OPENBOX_PROGRAM AND XDOTOOL_PROGRAM AND XWININFO_PROGRAM)
  add_executable(tst_parts_list_docking ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_docking.cpp)
  target_link_libraries(tst_parts_list_docking PRIVATE zembrix_test_support zembrix_gui Qt6::Test)
  add_test(NAME tst_parts_list_docking_xvfb
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_openbox.sh $<TARGET_FILE:tst_parts_list_docking>)
  set_tests_properties(tst_parts_list_docking_xvfb PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZEMBRIX_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;${ZEMBRIX_TEST_ENV}"
    TIMEOUT 300)
endif()
zembrix_add_test(NAME tst_parts_list_language GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_language.cpp)
zembrix_add_test(NAME tst_parts_list_rules GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_rules.cpp)
zembrix_add_test(NAME tst_parts_list_autosave GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_autosave.cpp)
