# Sources of core/platform.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/system_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_registry.cpp)

# Files, folders and user identity.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ini_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_identity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_file_hash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_archive_copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard_names.cpp)

# Browsers, the clipboard and the office programs.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/browser_locator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_clipboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wait_with_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/office_bridge.cpp)

# Whole files written through a temporary file and a rename, and read only when they are files
# of a bounded size; the user's own documents folder.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/file_writing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_reading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hand_over_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/documents_folder.cpp)

# The stall watch of the GUI thread (a developer's instrument, off unless asked for).
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/stall_watch.cpp)
# The directory lookup of the current user (LDAP).
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/directory_lookup.cpp)
