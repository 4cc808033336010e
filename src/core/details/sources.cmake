# Sources of core/details.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/local_archive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_archives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/archive_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/link_builders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rel_datasheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detail_panel_state.cpp)

# Net prices and delivery dates.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/online_prices.cpp)
# The basket hand-over, alternatives and comparisons.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/basket_hand_over.cpp ${CMAKE_CURRENT_LIST_DIR}/alternatives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quick_datasheet.cpp)

# Clipboard, browser and office texts.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/clipboard_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/office_hand_over.cpp)

# Documents from the local archives; the photo and symbol of the shown product.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/archive_documents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/product_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_archive_download.cpp)
# The address of the shown product's 3D preview.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/cad_preview_address.cpp)

# The product information sheet, the product table and the copy texts.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/info_sheet.cpp ${CMAKE_CURRENT_LIST_DIR}/copy_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/product_table.cpp)
# The photo panel's arithmetic and its cache of web pictures.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/photo_panel_layout.cpp)
# The user documents of the operating-instructions archive.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/operating_instructions.cpp)
# The dealer edition's link for the shown product.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/dealer_link.cpp)

# The result list's details menu: which of its items show.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/details_menu.cpp)
