# Tests of core/settings.
zembrix_add_test(NAME tst_settings_store SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settings_store.cpp)
zembrix_add_test(NAME tst_token_protection SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_token_protection.cpp)
zembrix_add_test(NAME tst_program_strings SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_program_strings.cpp)
zembrix_add_test(NAME tst_main_captions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main_captions.cpp)
zembrix_add_test(NAME tst_language_switch SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_language_switch.cpp)
zembrix_add_test(NAME tst_window_placement SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_window_placement.cpp)
zembrix_add_test(NAME tst_installation SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_installation.cpp)
zembrix_add_test(NAME tst_settings_dialog_values SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settings_dialog_values.cpp)
# The dealer edition's texts and picture; the build's check of a dealer folder, which refuses
# a bad dealer key before anything is built.
zembrix_add_test(NAME tst_dealer_edition SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dealer_edition.cpp)
foreach(folder good key-too-large key-not-a-number no-key)
  add_test(NAME check_dealer_folder_${folder}
    COMMAND ${CMAKE_COMMAND} -DZEMBRIX_DEALER_DIR=${CMAKE_SOURCE_DIR}/tests/fixtures/dealer/${folder}
            -P ${CMAKE_SOURCE_DIR}/cmake/check_dealer_folder.cmake)
  if(NOT folder STREQUAL "good")
    set_tests_properties(check_dealer_folder_${folder} PROPERTIES WILL_FAIL TRUE)
  endif()
endforeach()
