# Sources of core/catalogue.
target_sources(zembrix_core PRIVATE)
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/customer_file_scrambling.cpp)
