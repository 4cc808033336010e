# Tests of core/details.
zembrix_add_test(NAME tst_local_archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_local_archive.cpp)
zembrix_add_test(NAME tst_link_builders SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_link_builders.cpp)
zembrix_add_test(NAME tst_detail_panel_state SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_detail_panel_state.cpp)
zembrix_add_test(NAME tst_clipboard_texts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clipboard_texts.cpp)
zembrix_add_test(NAME tst_online_prices SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_online_prices.cpp)
zembrix_add_test(NAME tst_basket_alternatives SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_basket_alternatives.cpp)
zembrix_add_test(NAME tst_archive_documents SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_archive_documents.cpp)
zembrix_add_test(NAME tst_product_pictures SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_product_pictures.cpp)
zembrix_add_test(NAME tst_picture_archive_download SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_picture_archive_download.cpp)
# The address of the 3D preview.
zembrix_add_test(NAME tst_cad_preview_address SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cad_preview_address.cpp)
