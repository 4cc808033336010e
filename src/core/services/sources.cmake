# Sources of core/services.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/service_config.cpp)
