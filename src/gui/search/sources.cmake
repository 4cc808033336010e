# Sources of gui/search: the search panel.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/search_panel.cpp)
