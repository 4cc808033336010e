# Sources of gui/tree: the product tree and the result count.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/product_tree_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tree_panel.cpp)
