# Sources of core/details.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/local_archive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/local_archives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/archive_picture.cpp)

# Clipboard, browser and office texts.
target_sources(zembrix_core PRIVATE ${CMAKE_CURRENT_LIST_DIR}/clipboard_texts.cpp)
