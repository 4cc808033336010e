# Sources of gui/settings.
target_sources(zembrix_gui PRIVATE)

# The automation buttons and menus (clipboard monitoring, Return and F-key actions) and the
# keys that run them.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/automation_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quick_key_filter.cpp)

# The settings dialog, and the settings file written at the close.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/settings_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_saving.cpp)
