# Sources of gui/main.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/error_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form_catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_list_view.cpp)

# Installation, identity and language of the main window.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main_captions_view.cpp)

# Search and identification: the search field, the stroke field and the designation search.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main_form_search.cpp)
# Product tree, list filters and the main-window layout.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/product_tree_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_filter_controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form_tree.cpp)
