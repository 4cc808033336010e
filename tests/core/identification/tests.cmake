# Tests of core/identification.
zembrix_add_test(NAME tst_search_input SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search_input.cpp)
zembrix_add_test(NAME tst_clipboard_lookup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clipboard_lookup.cpp)
zembrix_add_test(NAME tst_clipboard_monitor SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clipboard_monitor.cpp)
# Configuring and checking the shown product on a fake main window.
zembrix_add_test(NAME tst_configure_roads SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_configure_roads.cpp)
