# Tests of gui/details.
zembrix_add_test(NAME tst_detail_panel GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_detail_panel.cpp)
