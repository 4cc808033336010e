# Sources of gui/controls.
target_sources(zembrix_gui PRIVATE)
# The QR Code component.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/qr_barcode.cpp)
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/parent_background.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lnk_label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glass_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smart_tabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smart_tabs_paint.cpp)
# Error boxes of user actions and start-up.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/error_report.cpp)
# Combo boxes as wide as their items.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/combo_width.cpp)
# The program's hint timing.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hint_timing.cpp)
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/popup_menu.cpp)
# The actions of widgets on tool bars.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tool_bar_items.cpp)
