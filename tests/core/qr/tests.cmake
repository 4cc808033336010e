# Tests of core/qr. libqrencode is the independent reference for the symbols; it is linked into
# the tests only, never into the program.
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
zembrix_add_test(NAME tst_qr_encoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qr_encoder.cpp LIBS PkgConfig::QRENCODE)
zembrix_add_test(NAME tst_qr_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qr_render.cpp)
