# Tests of gui/services.
zembrix_add_test(NAME tst_window_utils GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_window_utils.cpp)
zembrix_add_test(NAME tst_configure_offline GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_configure_offline.cpp)
# The web module that cannot be loaded (the suites below load the real one).
zembrix_add_test(NAME tst_web_module GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_web_module.cpp)
# The configurator window in a real web engine on an X server, against the test server. The
# engine's sandbox cannot run as root, as the tests do. The engine's own code frees some of its
# objects through a base of another size, which the address checker would stop at.
# The main window's configure and check actions the same way.
add_executable(tst_vkorg_browser ${CMAKE_CURRENT_LIST_DIR}/tst_vkorg_browser.cpp)
target_link_libraries(tst_vkorg_browser PRIVATE zembrix_test_support Qt6::Test zembrix_gui)
add_executable(tst_configure_window ${CMAKE_CURRENT_LIST_DIR}/tst_configure_window.cpp)
target_link_libraries(tst_configure_window PRIVATE zembrix_test_support Qt6::Test zembrix_gui)
# Both load the web module of this build by its path; the first reads the page's process itself.
find_package(Qt6 REQUIRED COMPONENTS WebEngineWidgets)
target_link_libraries(tst_vkorg_browser PRIVATE Qt6::WebEngineWidgets)
foreach(suite tst_vkorg_browser tst_configure_window)
  add_dependencies(${suite} zembrix_web)
  target_compile_definitions(${suite} PRIVATE ZEMBRIX_WEB_MODULE="$<TARGET_FILE:zembrix_web>")
endforeach()
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  add_test(NAME tst_vkorg_browser_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:tst_vkorg_browser>)
  add_test(NAME tst_configure_window_xvfb
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:tst_configure_window>)
  # The web engine runs alone: it starts processes of its own.
  # The configurator window on small screens under a window manager: 800 x 600, and 1024 x 768
  # at a scale factor of 2.
  add_test(NAME tst_vkorg_browser_small_screen
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../partslist/with_openbox.sh $<TARGET_FILE:tst_vkorg_browser> fitsTheScreen)
  add_test(NAME tst_vkorg_browser_scaled
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../partslist/with_openbox.sh $<TARGET_FILE:tst_vkorg_browser> fitsTheScreen)
  # The preview's stacking under a window manager, which keeps windows on top as asked.
  add_test(NAME tst_configure_window_openbox
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../partslist/with_openbox.sh $<TARGET_FILE:tst_configure_window>
            cadPreviewGivesWayToDialogs notFoundDialogAboveThePreview dockedPreviewBesideTheWindow
            dockedPreviewBesideAWindowFillingTheScreen previewMinimisedWithTheMainWindow)
  # The undocked preview on a laptop's 1024 x 768 at 200 %.
  add_test(NAME tst_configure_window_scaled
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/../partslist/with_openbox.sh $<TARGET_FILE:tst_configure_window>
            undockedPreviewFitsTheScreen)
  set_tests_properties(tst_vkorg_browser_xvfb tst_configure_window_xvfb tst_vkorg_browser_small_screen tst_vkorg_browser_scaled
                       tst_configure_window_openbox tst_configure_window_scaled PROPERTIES
    RUN_SERIAL TRUE
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zembrix-test-bus;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu;QT_QUICK_BACKEND=software;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0:new_delete_type_mismatch=0"
    TIMEOUT 150)
  set_property(TEST tst_vkorg_browser_small_screen APPEND PROPERTY ENVIRONMENT "ZEMBRIX_OPENBOX_SCREEN=800x600")
  set_property(TEST tst_vkorg_browser_scaled tst_configure_window_scaled APPEND PROPERTY ENVIRONMENT
    "ZEMBRIX_OPENBOX_SCREEN=1024x768;QT_SCALE_FACTOR=2")
endif()
