# Tests of core/catalogue.
zembrix_add_test(NAME tst_customer_file_scrambling SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_customer_file_scrambling.cpp)
