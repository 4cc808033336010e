# Sources of core/base: the program's exception base and its version.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/program_version.cpp)
