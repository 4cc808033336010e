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
zembrix_add_test(NAME tst_info_sheet SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_info_sheet.cpp)
zembrix_add_test(NAME tst_copy_texts SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_copy_texts.cpp)
zembrix_add_test(NAME tst_product_table SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_product_table.cpp)
zembrix_add_test(NAME tst_photo_panel_layout SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_photo_panel_layout.cpp)
zembrix_add_test(NAME tst_operating_instructions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_operating_instructions.cpp)
# The dealer edition's link.
zembrix_add_test(NAME tst_dealer_link SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dealer_link.cpp)
zembrix_add_test(NAME tst_details_menu SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_details_menu.cpp)
# The demo archives' PDFs, read by an independent parser (qpdf; skipped where it is missing).
if(NOT ZEMBRIX_CATALOGUE_DIR)
  add_test(NAME demo_pdfs_parse
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/fixtures/details/check_demo_pdfs.py ${CMAKE_BINARY_DIR}/bin tarnok)
  set_tests_properties(demo_pdfs_parse PROPERTIES SKIP_RETURN_CODE 77)
endif()
