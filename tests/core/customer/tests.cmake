# Tests of core/customer.
zembrix_add_test(NAME tst_customer_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_customer_files.cpp)
