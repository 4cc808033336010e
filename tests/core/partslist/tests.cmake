# Tests of core/partslist.
zembrix_add_test(NAME tst_parts_list_stream SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_stream.cpp)
zembrix_add_test(NAME tst_parts_list_ordering SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_ordering.cpp)
zembrix_add_test(NAME tst_parts_list_formats SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_formats.cpp)
zembrix_add_test(NAME tst_parts_list_working_state SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_working_state.cpp)
zembrix_add_test(NAME tst_parts_list_adding SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_adding.cpp)
zembrix_add_test(NAME tst_parts_list_hints SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_parts_list_hints.cpp)
zembrix_add_test(NAME tst_other_forms_captions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_other_forms_captions.cpp)
