# Sources of core/catalogue.
target_sources(zembrix_core PRIVATE)
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/customer_file_scrambling.cpp)
# Catalogue columns, product model and result list.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/catalogue_column.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/product_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/product_node_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/product_regions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_list_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/result_list_model.cpp)
# The hash of the picture archive comes from the build of the demo (or embedded) catalogue.
add_dependencies(zembrix_core zembrix_catalogue_files)
# Search: the search engine, strokes and ident codes.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/product_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ident_codes.cpp)
# Product tree, customer search keys and the filters of the result list.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/add_search_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/product_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/product_tree_model.cpp)
