# Tests of gui/partslist.
zembrix_add_test(NAME tst_parts_list_window GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_window.cpp)
zembrix_add_test(NAME tst_export_form GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_export_form.cpp)
zembrix_add_test(NAME tst_parts_list_exports GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_exports.cpp)
zembrix_add_test(NAME tst_parts_list_edit GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_edit.cpp)
