# Tests of core/platform.
zembrix_add_test(NAME tst_user_identity SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_user_identity.cpp)
zembrix_add_test(NAME tst_picture_archive_copy SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_picture_archive_copy.cpp)
zembrix_add_test(NAME tst_browser_locator SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_browser_locator.cpp)
zembrix_add_test(NAME tst_office_bridge SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_office_bridge.cpp)
zembrix_add_test(NAME tst_wait_with_messages SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_wait_with_messages.cpp)
# Opening saved files through the desktop's opener.
zembrix_add_test(NAME tst_launcher SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_launcher.cpp)
zembrix_add_test(NAME tst_file_writing SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_file_writing.cpp)
# The directory lookup against a directory server (slapd) the test starts itself.
zembrix_add_test(NAME tst_directory_lookup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_directory_lookup.cpp)
# Installation files that are pipes or devices.
zembrix_add_test(NAME tst_installation_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_installation_files.cpp)
