# Sources of gui/tools: the outside tools' panel and the dialogs of the CAD hand-over.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pdm_not_found_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drill_temp_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tools_panel.cpp)
# The main window's hand-over to the drawing tool.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/kelmora_commands.cpp)
