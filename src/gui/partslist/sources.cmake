# Sources of gui/partslist.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/button_hints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delete_all_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lines_from_results.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_docking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_edit_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_form_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_form_language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_view.cpp)
# The export dialog and the window's copy-all and workbook commands.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/export_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_form_exports.cpp)
# The placement asks the X server whether a pointer button is down (the window manager holds
# the pointer while the user moves a window).
pkg_check_modules(XCB IMPORTED_TARGET xcb)
if(XCB_FOUND)
  target_link_libraries(zembrix_gui PRIVATE PkgConfig::XCB)
  target_compile_definitions(zembrix_gui PRIVATE ZEMBRIX_HAS_XCB)
endif()
