# Tests of gui/services.
zembrix_add_test(NAME tst_window_utils GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_window_utils.cpp)
