# Sources of gui/partslist.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lines_from_results.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_form_exports.cpp)
