# Sources of core/controls: the widget-free parts of the program's own controls.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/glass_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/link_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mark_colour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smart_tabs_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tab_pixels.cpp)
