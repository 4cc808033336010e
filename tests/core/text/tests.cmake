# Tests of core/text.
zembrix_add_test(NAME tst_string_routines SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_string_routines.cpp)
zembrix_add_test(NAME tst_windows1252 SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_windows1252.cpp)
zembrix_add_test(NAME tst_clipboard_text SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clipboard_text.cpp)
