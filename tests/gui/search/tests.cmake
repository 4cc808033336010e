# Tests of gui/search.
zembrix_add_test(NAME tst_search_panel GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search_panel.cpp)
