# Sources of core/state: the program's shared state and the shown product.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/program_hooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shown_product.cpp
  ${CMAKE_CURRENT_LIST_DIR}/link_context.cpp)
