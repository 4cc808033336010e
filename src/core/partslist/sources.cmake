# Sources of core/partslist.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/colour_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compare_links.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_runs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/other_forms_captions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_adding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_hints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_ordering.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_working_state.cpp)
# QuickAdd: reading and resolving one pasted line.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/quick_add.cpp)
# The hand-overs to outside tools: the drawing tool's XML, the catalogue-exchange text.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/kelmora_xml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exchange_text.cpp)
# The parts-list exports: options, HTML and TAB text, workbook.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/export_colours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_link_captions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/export_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_html_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_workbook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/workbook_fetch.cpp)
