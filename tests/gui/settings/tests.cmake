# Tests of gui/settings.
# F1 to F12 and Return, the automation menus and the order of their actions.
zembrix_add_test(NAME tst_quick_actions GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quick_actions.cpp)
# The settings dialog alone and as the main window opens it.
zembrix_add_test(NAME tst_settings_dialog GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settings_dialog.cpp)
