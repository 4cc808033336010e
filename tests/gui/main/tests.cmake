# Tests of gui/main.
zembrix_add_test(NAME tst_main_form GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main_form.cpp)
# A second start against the running copy in each of its states.
zembrix_add_test(NAME tst_single_instance GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_single_instance.cpp)
zembrix_add_test(NAME tst_main_form_language GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main_form_language.cpp)
zembrix_add_test(NAME tst_result_list GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_result_list.cpp LIBS zembrix_catalogue_data)
# The same rows when the program runs on an X server (Xvfb) rather than offscreen.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME tst_result_list_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:tst_result_list> worldWideWithPhasedOutProducts localeRegionByDefault)
  set_tests_properties(tst_result_list_xvfb PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;${ZEMBRIX_TEST_ENV}"
    TIMEOUT 300)
endif()
# The search field, the stroke field and the last product at start-up.
zembrix_add_test(NAME tst_search_field GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_search_field.cpp)
zembrix_add_test(NAME tst_product_tree_view GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_product_tree_view.cpp)
# Start-up and placement on an X server: the window where it was after restarts, a stored size
# larger than the screen, typing at once into the search field.
if(XVFB_RUN)
  add_test(NAME tst_main_form_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:tst_main_form> placementSurvivesRestarts storedGeometryFitsTheScreen)
  add_test(NAME tst_version_check_window_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:tst_version_check_window> closeWorksOverTheSettingsDialog)
  add_test(NAME tst_search_field_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:tst_search_field> typingAtOnce keysTypedWhileALookupHolds keysTypedAsTheWaitBoxShows)
  set_tests_properties(tst_main_form_xvfb tst_search_field_xvfb tst_version_check_window_xvfb PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;${ZEMBRIX_TEST_ENV}"
    TIMEOUT 300)
endif()
# Clipboard monitoring on a real X clipboard, with copies made by xclip.
zembrix_add_test(NAME tst_clipboard_monitoring GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_clipboard_monitoring.cpp)
if(XVFB_RUN)
  add_test(NAME tst_clipboard_monitoring_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:tst_clipboard_monitoring>)
  set_tests_properties(tst_clipboard_monitoring_xvfb PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZEMBRIX_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;${ZEMBRIX_TEST_ENV}"
    TIMEOUT 300)
endif()
# The outside tools found at start, the local CAD hand-over and the quick-start buttons.
zembrix_add_test(NAME tst_main_form_tools GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main_form_tools.cpp)
# The version check, the new-version dialog and the self-update against the test server.
zembrix_add_test(NAME tst_version_check_window GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_version_check_window.cpp)
# The main window's dialog keys, menu toggles, stay-on-top, tool-bar texts and control variants.
zembrix_add_test(NAME tst_window_behaviours GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_window_behaviours.cpp)
# The "buttons with text" items of the tool buttons' menus: what the buttons draw, kept over a restart.
zembrix_add_test(NAME tst_buttons_with_text GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_buttons_with_text.cpp)
zembrix_add_test(NAME tst_main_form_photos GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main_form_photos.cpp)
# The dealer edition's marks and link, and the search button.
zembrix_add_test(NAME tst_dealer_edition_window GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dealer_edition_window.cpp)
# The main window as a user first meets it: the product at start, tool buttons within reach at
# the window's own sizes, the integrated parts list's height, selections, strokes and keys.
zembrix_add_test(NAME tst_main_window_first_use GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main_window_first_use.cpp LIBS zembrix_catalogue_data)
target_compile_definitions(tst_main_window_first_use PRIVATE ZEMBRIX_CUSTOMER_DEMO="${CMAKE_SOURCE_DIR}/resources/customer-demo/")
if(XVFB_RUN)
  add_test(NAME tst_main_window_first_use_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1920x1200x24" $<TARGET_FILE:tst_main_window_first_use> toolButtonsWithinReach)
  set_tests_properties(tst_main_window_first_use_xvfb PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;${ZEMBRIX_TEST_ENV}"
    TIMEOUT 300)
endif()
# The whole value table: what a close writes and what the next start reads back.
zembrix_add_test(NAME tst_settings_kept GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settings_kept.cpp)
# Long and odd texts in the search field, the language names' glyphs; the window's width on an
# X server.
zembrix_add_test(NAME tst_window_fits GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_window_fits.cpp)
if(XVFB_RUN)
  add_test(NAME tst_window_fits_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:tst_window_fits>)
  set_tests_properties(tst_window_fits_xvfb PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;${ZEMBRIX_TEST_ENV}"
    TIMEOUT 300)
endif()
# A run of the test functions FUNCTIONS of test program `target` at a scale factor of 2, where
# the screen is smaller than the windows: on the offscreen screen, or (OPENBOX) on an X server
# under a window manager, whose screen is 1600 x 1000 pixels unless SCREEN gives its size.
function(zembrix_add_scaled_test name target)
  cmake_parse_arguments(ARG "OPENBOX" "SCREEN" "FUNCTIONS" ${ARGN})
  set(screen "")
  if(ARG_OPENBOX)
    add_test(NAME ${name}
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/../partslist/with_openbox.sh $<TARGET_FILE:${target}> ${ARG_FUNCTIONS})
    set(platform xcb)
    if(ARG_SCREEN)
      set(screen "ZEMBRIX_OPENBOX_SCREEN=${ARG_SCREEN};")
    endif()
  else()
    add_test(NAME ${name} COMMAND ${target} ${ARG_FUNCTIONS})
    set(platform offscreen)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${screen}QT_QPA_PLATFORM=${platform};QT_SCALE_FACTOR=2;ZEMBRIX_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;${ZEMBRIX_TEST_ENV}"
    TIMEOUT 300)
endfunction()
# A screen lower than the window's panels: the offscreen screen at a scale factor of 2.
zembrix_add_scaled_test(tst_window_fits_scaled tst_window_fits FUNCTIONS lowWindowFitsTheScreen)
# Under a window manager, whose frame comes after the window's first fit.
if(XVFB_RUN)
  add_test(NAME tst_window_fits_openbox
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../partslist/with_openbox.sh $<TARGET_FILE:tst_window_fits> frameInsideTheWorkArea)
  set_tests_properties(tst_window_fits_openbox PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZEMBRIX_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;${ZEMBRIX_TEST_ENV}"
    TIMEOUT 300)
  # The same at a scale factor of 2, where the screen is lower than the window's panels.
  zembrix_add_scaled_test(tst_window_fits_openbox_scaled tst_window_fits OPENBOX FUNCTIONS frameInsideTheWorkArea)
endif()
# The dialogs' texts fit in every translated language.
zembrix_add_test(NAME tst_dialogs_fit GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dialogs_fit.cpp)
target_compile_definitions(tst_dialogs_fit PRIVATE ZEMBRIX_CUSTOMER_DEMO="${CMAKE_SOURCE_DIR}/resources/customer-demo/")
# The dialogs on a screen smaller than they are: the offscreen screen at a scale factor of 2, and
# a scaled screen under a window manager, whose frame counts: a laptop's 1024 x 768 at 200 %.
zembrix_add_scaled_test(tst_dialogs_fit_scaled tst_dialogs_fit FUNCTIONS dialogsFitTheScreen)
if(XVFB_RUN)
  zembrix_add_scaled_test(tst_dialogs_fit_openbox_scaled tst_dialogs_fit OPENBOX SCREEN 1024x768 FUNCTIONS dialogsFitTheScreen)
endif()
# Every action of the main window and the parts-list window is reachable and captioned.
zembrix_add_test(NAME tst_reachability GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_reachability.cpp)
# Every hook of the program, the quick actions and the language switch is filled once the window is built.
zembrix_add_test(NAME tst_program_hooks GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_program_hooks.cpp)
# On an X server only: right clicks (xdotool) on the pictures and the quick datasheet open their
# copy menus; their items' copies are read back by xclip.
if(XVFB_RUN)
  add_executable(tst_picture_menus ${CMAKE_CURRENT_LIST_DIR}/tst_picture_menus.cpp)
  target_link_libraries(tst_picture_menus PRIVATE zembrix_test_support zembrix_gui Qt6::Test)
  add_test(NAME tst_picture_menus_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:tst_picture_menus>)
  set_tests_properties(tst_picture_menus_xvfb PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZEMBRIX_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures;${ZEMBRIX_TEST_ENV}"
    TIMEOUT 300)
endif()
# Commands of the main window as a user reaches them (a table of cases).
zembrix_add_test(NAME tst_window_commands GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_window_commands.cpp)
