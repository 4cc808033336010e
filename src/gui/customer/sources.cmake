# Sources of gui/customer: the customer-key panel, the search-key dialog, the search history
# and the scrambling commands.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/customer_key_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_key_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_history_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scramble_commands.cpp)
