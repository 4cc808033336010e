# The include order of src/ (scripts/layers.txt), and the check itself on its fixture trees.
add_test(NAME check_layers COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers)
add_test(NAME tst_check_layers COMMAND ${CMAKE_CURRENT_LIST_DIR}/tst_check_layers.py)
# The generating rules build with Make as well as with Ninja, from a fresh folder, in parallel.
add_test(NAME build_with_make COMMAND ${CMAKE_CURRENT_LIST_DIR}/build_with_make.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(build_with_make PROPERTIES TIMEOUT 600)
