# Sources of gui/resultlist: the result list with its filters, legend and zoom.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/result_list_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_filter_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_list_panel.cpp)
