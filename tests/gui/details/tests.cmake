# Tests of gui/details.
zembrix_add_test(NAME tst_detail_panel GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_detail_panel.cpp)
zembrix_add_test(NAME tst_link_hand_over GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_link_hand_over.cpp)
zembrix_add_test(NAME tst_online_panel GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_online_panel.cpp)
zembrix_add_test(NAME tst_copy_commands GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_copy_commands.cpp LIBS zembrix_catalogue_data)
zembrix_add_test(NAME tst_qr_menus GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qr_menus.cpp)
# The search's calls into the detail panel, on the real HTTP server on 127.0.0.1.
zembrix_add_test(NAME tst_detail_search_hooks GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_detail_search_hooks.cpp)
# On an X server only: the program's clipboard writes on a real X clipboard (read back by
# xclip), and window titles (read back by xprop).
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  foreach(name tst_program_clipboard tst_window_title tst_copy_clipboard)
    add_executable(${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE zembrix_test_support zembrix_gui Qt6::Test)
    add_test(NAME ${name}_xvfb
      COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:${name}>)
    set_tests_properties(${name}_xvfb PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZEMBRIX_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;${ZEMBRIX_TEST_ENV}"
      TIMEOUT 300)
  endforeach()
endif()
zembrix_add_test(NAME tst_photo_panel GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_photo_panel.cpp)
zembrix_add_test(NAME tst_document_commands GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_document_commands.cpp)
zembrix_add_test(NAME tst_link_menus GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_link_menus.cpp)
zembrix_add_test(NAME tst_detail_labels GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_detail_labels.cpp)
