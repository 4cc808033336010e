# Tests of core/catalogue.
zembrix_add_test(NAME tst_customer_file_scrambling SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_customer_file_scrambling.cpp)
zembrix_add_test(NAME tst_catalogue SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_catalogue.cpp)
zembrix_add_test(NAME tst_result_list_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_result_list_model.cpp)
zembrix_add_test(NAME tst_demo_catalogue SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_demo_catalogue.cpp)
target_compile_definitions(tst_demo_catalogue PRIVATE
  ZEMBRIX_CATALOGUE_FOLDER="${ZEMBRIX_CATALOGUE_FOLDER}" ZEMBRIX_PIC_ARCHIVE="${ZEMBRIX_PIC_ARCHIVE}")
# Search, strokes and ident codes.
zembrix_add_test(NAME tst_product_search SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_product_search.cpp)
zembrix_add_test(NAME tst_ident_codes SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ident_codes.cpp)
zembrix_add_test(NAME tst_product_tree SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_product_tree.cpp)
# The lookups answer alike under any hash seed of Qt's.
zembrix_add_test(NAME tst_lookup_seed SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lookup_seed.cpp)
target_compile_definitions(tst_lookup_seed PRIVATE ZEMBRIX_CATALOGUE_FOLDER="${ZEMBRIX_CATALOGUE_FOLDER}")
