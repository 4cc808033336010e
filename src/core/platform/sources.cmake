# Sources of core/platform.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/system_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/launcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_registry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_version.cpp)
