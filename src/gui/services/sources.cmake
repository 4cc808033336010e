# Sources of gui/services.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/window_utils.cpp)
