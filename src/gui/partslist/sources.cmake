# Sources of gui/partslist.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/button_hints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delete_all_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lines_from_results.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_run_guard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_runs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_runs_compare.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_autosave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_docking.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_edit_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_form_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_form_language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_view.cpp)
# The main window's side of the parts lists: its buttons, the docking and the hooks.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_wiring.cpp)
# QuickAdd: the dialog and the window's run.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_form_quick_add.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quick_add_form.cpp)
# The export dialog and the window's copy-all and workbook commands.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/export_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_form_exports.cpp)
# The hand-overs to outside tools: drawing tool, catalogue-exchange basket, CAD basket tool.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/hand_over_start.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_hand_overs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xkxb_dialog.cpp)
# The placement asks the X server whether a pointer button is down (the window manager holds
# the pointer while the user moves a window).
pkg_check_modules(XCB IMPORTED_TARGET xcb)
if(XCB_FOUND)
  target_link_libraries(zembrix_gui PRIVATE PkgConfig::XCB)
  target_compile_definitions(zembrix_gui PRIVATE ZEMBRIX_HAS_XCB)
endif()
