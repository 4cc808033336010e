# Sources of gui/customer: the customer-key panel and the search-key dialog.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/customer_key_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_key_dialog.cpp)
