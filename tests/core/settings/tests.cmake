# Tests of core/settings.
zembrix_add_test(NAME tst_settings_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settings_store.cpp)
zembrix_add_test(NAME tst_token_protection SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_token_protection.cpp)
zembrix_add_test(NAME tst_program_strings SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_program_strings.cpp)
zembrix_add_test(NAME tst_main_captions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main_captions.cpp)
zembrix_add_test(NAME tst_language_switch SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_language_switch.cpp)
zembrix_add_test(NAME tst_window_placement SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_window_placement.cpp)
zembrix_add_test(NAME tst_installation SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_installation.cpp)
