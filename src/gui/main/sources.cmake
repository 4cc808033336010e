# Sources of gui/main: the main window (the hub of the panels), its start-up frame and captions.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/splash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/single_instance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/termination_requests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form_language.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_captions_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form_customer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form_online.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form_partslist.cpp)

# Clipboard monitoring and the quick actions.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main_form_automation.cpp)

# The settings dialog's creation, opening and what it changes.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main_form_settings.cpp)
# Configuring and checking the shown product.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main_form_configure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_form_preview.cpp)

# The information sheet, the product table and the copy commands.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main_form_copy.cpp)

# The outside tools found at creation and the quick-start buttons' commands.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main_form_tools.cpp)

# The version check, the new-version dialog and the self-update's restart.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main_form_version.cpp
  ${CMAKE_CURRENT_LIST_DIR}/version_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/new_version_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/version_thread.cpp)

# The small window behaviours: dialog keys, menu toggles, tool-bar texts, the control variants.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main_form_behaviours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_behaviours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_key_filter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window_controls.cpp)

# The photo panel's creation and connections.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main_form_photos.cpp)
# The document buttons and their quick actions.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main_form_documents.cpp)

# The dealer edition's marks, its link and the search button.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main_form_dealer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dealer_edition_panel.cpp)
# The hand-overs to the drawing tool and the catalogue-exchange basket.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main_form_hand_overs.cpp)
