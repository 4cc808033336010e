# Tests of gui/main.
zembrix_add_test(NAME tst_main_form GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main_form.cpp)
zembrix_add_test(NAME tst_result_list GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_result_list.cpp LIBS zembrix_catalogue_data)
