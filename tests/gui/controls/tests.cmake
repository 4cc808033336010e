# Tests of gui/controls.
zembrix_add_test(NAME tst_qr_barcode GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qr_barcode.cpp)
