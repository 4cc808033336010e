# Tests of core/identification.
zembrix_add_test(NAME tst_search_input SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search_input.cpp)
