# Tests of core/controls.
zembrix_add_test(NAME tst_glass_paint SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_glass_paint.cpp)
zembrix_add_test(NAME tst_link_target SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_link_target.cpp)
zembrix_add_test(NAME tst_smart_tabs_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_smart_tabs_model.cpp)
zembrix_add_test(NAME tst_tab_pixels SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_tab_pixels.cpp)
