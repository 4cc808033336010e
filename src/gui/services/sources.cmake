# Sources of gui/services.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/window_utils.cpp)
# The configurator window and the web profile it shares with the 3D preview.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/web_profile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vkorg_browser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configurator_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cad_preview.cpp)
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets)
target_link_libraries(zembrix_gui PUBLIC Qt6::WebEngineWidgets)
