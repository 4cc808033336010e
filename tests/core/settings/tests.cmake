# Tests of core/settings.
zembrix_add_test(NAME tst_settings_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settings_store.cpp)
zembrix_add_test(NAME tst_token_protection SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_token_protection.cpp)
