# Tests of core/identification.
zembrix_add_test(NAME tst_search_input SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search_input.cpp)
zembrix_add_test(NAME tst_clipboard_lookup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clipboard_lookup.cpp)
zembrix_add_test(NAME tst_clipboard_monitor SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clipboard_monitor.cpp)
