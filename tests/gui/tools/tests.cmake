# Tests of gui/tools.
zembrix_add_test(NAME tst_pdm_not_found_form GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pdm_not_found_form.cpp)
