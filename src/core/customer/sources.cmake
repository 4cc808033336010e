# Sources of core/customer: the customer's data files and the search history.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/customer_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/customer_text_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/customer_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scrambling_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/additional_information.cpp
  ${CMAKE_CURRENT_LIST_DIR}/product_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/accessories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/customer_data.cpp)

# Customer columns built into the program (a build option).
include(${CMAKE_SOURCE_DIR}/cmake/customer_resources.cmake)
