# Sources of gui/controls.
target_sources(zembrix_gui PRIVATE)
# The QR Code component.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/qr_barcode.cpp)
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/parent_background.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lnk_label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glass_button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smart_tabs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/smart_tabs_paint.cpp)
# Error boxes of user actions and start-up.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/error_report.cpp ${CMAKE_CURRENT_LIST_DIR}/titled_message_box.cpp)
# Layout that follows another widget's place and size.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/geometry_watcher.cpp)
# Combo boxes as wide as their items.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/combo_width.cpp)
# The program's hint timing.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/hint_timing.cpp)
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/popup_menu.cpp)
# The focus frame of controls that draw none.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/focus_frame.cpp)
# Context menus and drop-downs opened from the keyboard.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/keyboard_menus.cpp)
# Return presses the focused button of a dialog.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/focused_button_keys.cpp)
# Latin cell texts drawn left to right in a right-to-left window.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/item_text_direction.cpp)
# Stand-ins for symbols the installed fonts lack.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/drawable_symbols.cpp)
# The actions of widgets on tool bars.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tool_bar_items.cpp)
# The program's icon, drawn in code (tools/icon writes it as the desktop's PNG files).
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/program_icon.cpp)
# The program's own picture set, embedded from resources/pictures/.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/program_pictures.cpp)
file(GLOB ZEMBRIX_PICTURE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/pictures/*.png)
if(ZEMBRIX_PICTURE_FILES)
  qt_add_resources(zembrix_gui zembrix_pictures
    PREFIX /pictures
    BASE ${PROJECT_SOURCE_DIR}/resources/pictures
    FILES ${ZEMBRIX_PICTURE_FILES})
endif()
# The application object and its stall watch.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/watched_application.cpp)
# Long work on a worker thread while the windows paint.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/worker_run.cpp)
# Pictures copied to the clipboard.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/picture_copy.cpp)
# Push buttons that cut their caption with an ellipsis rather than clip it.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/eliding_button.cpp)
# The box a long service call shows, with Cancel.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/exchange_wait_box.cpp)
# Headers whose captions are elided to their columns.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/eliding_header.cpp)
# Dialogs that fit the screen's work area, their contents scrolled where it has no room.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/screen_fitting.cpp)
