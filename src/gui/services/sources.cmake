# Sources of gui/services.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/window_utils.cpp)
# The configurator window and the 3D preview; their pages come from the web module
# (src/gui/web), loaded at their first use.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/web_engine_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vkorg_browser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configurator_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cad_preview.cpp)
