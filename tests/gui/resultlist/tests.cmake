# Tests of gui/resultlist.
zembrix_add_test(NAME tst_result_list_panel GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_result_list_panel.cpp)
zembrix_add_test(NAME tst_selection_order GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_selection_order.cpp)
