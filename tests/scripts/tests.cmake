# The include order of src/ (scripts/layers.txt), and the check itself on its fixture trees.
add_test(NAME check_layers COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers)
add_test(NAME tst_check_layers COMMAND ${CMAKE_CURRENT_LIST_DIR}/tst_check_layers.py)
