# Sources of core/settings.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/settings_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/value_table.cpp)
# The installation file beside the program, the folders and the service addresses.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/installation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_config.cpp)
# The stored placement of a window.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/window_placement.cpp)
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/token_protection.cpp)

# Program strings, the language switch, the main-window captions and menu shortcut texts.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/program_strings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/language_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_captions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/language_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_shortcut_texts.cpp)
include(${CMAKE_SOURCE_DIR}/tools/program_strings.cmake)

# The commands of the clipboard, F-key and Return actions and their order.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/quick_actions.cpp)

# The settings dialog's options, their stored form and the dialog's layout.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/settings_dialog_values.cpp)

# The dealer edition's texts and picture, embedded from the build folder ZEMBRIX_DEALER_DIR.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/dealer_edition.cpp)
include(${CMAKE_SOURCE_DIR}/cmake/dealer_edition.cmake)
