# Tests of core/tools.
zembrix_add_test(NAME tst_cad_installation SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cad_installation.cpp)
zembrix_add_test(NAME tst_quick_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_quick_start.cpp)
zembrix_add_test(NAME tst_cad_hand_over SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cad_hand_over.cpp)
zembrix_add_test(NAME tst_engineering_tools SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_engineering_tools.cpp)
