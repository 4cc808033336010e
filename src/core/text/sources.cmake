# Sources of core/text.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/string_routines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows1252.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_lines.cpp)

# HTML escaping.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/html_text.cpp)

# The clipboard monitor's text: how much is read and how it is cleaned.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/clipboard_text.cpp)

# User text inside the program's captions: isolated, without control characters.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/user_text.cpp)
