# Sources of gui/details.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/detail_panel.cpp)

# Opening links and handing product information on.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/link_hand_over.cpp)

# The online side of the shown product: quick datasheet, delivery date, basket, alternatives.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/online_panel.cpp)

# The copy commands, the export dialog, the copy menus.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/copy_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/export_form_multi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/copy_menus.cpp ${CMAKE_CURRENT_LIST_DIR}/qr_menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/link_menus.cpp ${CMAKE_CURRENT_LIST_DIR}/details_menu.cpp)
# The photo and symbol, their floating high-resolution panels, the picture archive download.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/photo_panel.cpp)

# The operating-instructions dialog.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/op_instr_form.cpp)
# The shown product's documents and pages.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/document_commands.cpp)
