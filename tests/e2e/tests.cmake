# End-to-end tests: the real program under Xvfb.
add_test(NAME e2e_start_and_restart
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/start_and_restart.sh $<TARGET_FILE:zembrix>)
set_tests_properties(e2e_start_and_restart PROPERTIES TIMEOUT 300
  ENVIRONMENT "${ZEMBRIX_SANITIZER_ENV}")
