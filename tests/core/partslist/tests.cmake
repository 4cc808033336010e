# Tests of core/partslist.
zembrix_add_test(NAME tst_parts_list_stream SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_stream.cpp)
