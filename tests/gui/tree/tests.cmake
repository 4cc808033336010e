# Tests of gui/tree.
zembrix_add_test(NAME tst_tree_panel GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tree_panel.cpp)
