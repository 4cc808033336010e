# Sources of core/settings.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/settings_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/value_table.cpp)
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/token_protection.cpp)
