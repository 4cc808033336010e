# Tests of core/customer.
zembrix_add_test(NAME tst_customer_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_customer_files.cpp)
zembrix_add_test(NAME tst_scrambling_commands SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_scrambling_commands.cpp)
zembrix_add_test(NAME tst_product_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_product_files.cpp)
zembrix_add_test(NAME tst_search_keys SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search_keys.cpp)
zembrix_add_test(NAME tst_accessories SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_accessories.cpp)
zembrix_add_test(NAME tst_search_history SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search_history.cpp)
zembrix_add_test(NAME tst_customer_demo SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_customer_demo.cpp)
target_compile_definitions(tst_customer_demo PRIVATE ZEMBRIX_CUSTOMER_DEMO="${CMAKE_SOURCE_DIR}/resources/customer-demo")
# A column built into the program, as the build option ZEMBRIX_CUSTOMER_RESOURCES_DIR embeds it.
qt_add_resources(tst_customer_files tst_customer_embedded PREFIX /customer BASE ${CMAKE_CURRENT_LIST_DIR}/embedded
  FILES ${CMAKE_CURRENT_LIST_DIR}/embedded/ADDITIONALINFORMATION2)
