# Sources of gui/main: the main window (the hub of the panels), its start-up frame and captions.
target_sources(zembrix_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/splash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp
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

# The photo panel's creation and connections.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main_form_photos.cpp)
# The document buttons and their quick actions.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/main_form_documents.cpp)
