# Sources of core/partslist.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/colour_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_adding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_hints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_ordering.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/parts_list_working_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/other_forms_captions.cpp)
