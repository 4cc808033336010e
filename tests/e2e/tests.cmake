# End-to-end tests: the real program under Xvfb, with its stall watch on: a test fails on any
# stretch of that length in which the window took no user input. The test build is unoptimised
# and sanitized, about five times slower than the release build: it watches for 1,000 ms, the
# release build for 200 ms. The watched tests run alone (RUN_SERIAL), so that what they time is
# the program's GUI thread rather than the other tests sharing the processors.
if(ZEMBRIX_SANITIZE)
  set(ZEMBRIX_STALL_MS 1000)
else()
  set(ZEMBRIX_STALL_MS 200)
endif()
set(ZEMBRIX_STALL_WATCHED ${CMAKE_CURRENT_LIST_DIR}/stall_watched.sh ${ZEMBRIX_STALL_MS})
add_test(NAME e2e_start_and_restart
  COMMAND ${ZEMBRIX_STALL_WATCHED} ${CMAKE_CURRENT_LIST_DIR}/start_and_restart.sh $<TARGET_FILE:zembrix>)
set_tests_properties(e2e_start_and_restart PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE
  ENVIRONMENT "${ZEMBRIX_TEST_ENV}")
# Copied texts found by the real program under a window manager, services on a local server.
find_program(OPENBOX_PROGRAM openbox)
if(OPENBOX_PROGRAM)
  add_test(NAME e2e_clipboard_lookup
    COMMAND ${ZEMBRIX_STALL_WATCHED} ${CMAKE_CURRENT_LIST_DIR}/clipboard_lookup.sh $<TARGET_FILE:zembrix> ${ZEMBRIX_CATALOGUE_FOLDER})
  set_tests_properties(e2e_clipboard_lookup PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE
    ENVIRONMENT "${ZEMBRIX_TEST_ENV}")
  # The parts-list window's place and size across restarts under the window manager.
  add_test(NAME e2e_parts_list_place
    COMMAND ${ZEMBRIX_STALL_WATCHED} ${CMAKE_CURRENT_LIST_DIR}/parts_list_place.sh $<TARGET_FILE:zembrix>)
  set_tests_properties(e2e_parts_list_place PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE
    ENVIRONMENT "${ZEMBRIX_TEST_ENV}")
  # The lists survive a kill, and a second copy raises the first instead of running beside it.
  add_test(NAME e2e_lists_survive
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/lists_survive.sh $<TARGET_FILE:zembrix> ${ZEMBRIX_CATALOGUE_FOLDER})
  set_tests_properties(e2e_lists_survive PROPERTIES TIMEOUT 300
    ENVIRONMENT "${ZEMBRIX_TEST_ENV}")
  # The end of the desktop session closes the window as the user would, saving what a close saves.
  add_test(NAME e2e_session_end
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/session_end.sh $<TARGET_FILE:zembrix>)
  set_tests_properties(e2e_session_end PROPERTIES TIMEOUT 300
    ENVIRONMENT "${ZEMBRIX_TEST_ENV}")
  # A start while the running copy closes waits for the close's save, then starts on it.
  add_test(NAME e2e_start_while_closing
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/start_while_closing.sh $<TARGET_FILE:zembrix>)
  set_tests_properties(e2e_start_while_closing PROPERTIES TIMEOUT 300
    ENVIRONMENT "${ZEMBRIX_TEST_ENV}")
  # A start while the running copy's close waits for a slow disk (strace holds its syncs) waits
  # for the close's writes, then starts on them.
  find_program(STRACE_PROGRAM strace)
  if(STRACE_PROGRAM)
    add_test(NAME e2e_start_while_a_slow_disk_closes
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/start_while_a_slow_disk_closes.sh $<TARGET_FILE:zembrix>)
    set_tests_properties(e2e_start_while_a_slow_disk_closes PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
      ENVIRONMENT "${ZEMBRIX_TEST_ENV}")
  endif()
  # A start beside a copy that hangs says so in a box no splash hides.
  add_test(NAME e2e_start_beside_a_hung_copy
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/start_beside_a_hung_copy.sh $<TARGET_FILE:zembrix>)
  set_tests_properties(e2e_start_beside_a_hung_copy PROPERTIES TIMEOUT 300
    ENVIRONMENT "${ZEMBRIX_TEST_ENV}")
endif()
# The build installed into a scratch prefix and started there through its launcher.
add_test(NAME e2e_installed_start
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/installed_start.sh ${CMAKE_BINARY_DIR} ${ZEMBRIX_DESKTOP_ID}
    $<IF:$<BOOL:${ZEMBRIX_SHARED_LIBS}>,ON,OFF>)
set_tests_properties(e2e_installed_start PROPERTIES TIMEOUT 300
  ENVIRONMENT "${ZEMBRIX_TEST_ENV}")
