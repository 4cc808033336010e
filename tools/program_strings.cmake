# The embedded program-string table "ProgramStrings", assembled at build time from one source
# file per language under resources/program_strings (file names start with the block number,
# so the sorted list is the block order).
add_executable(zembrix_assemble_program_strings ${CMAKE_SOURCE_DIR}/tools/assemble_program_strings.cpp)

file(GLOB ZEMBRIX_PROGRAM_STRING_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/program_strings/*.txt)
list(SORT ZEMBRIX_PROGRAM_STRING_SOURCES)
set(ZEMBRIX_PROGRAM_STRINGS_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated/program_strings)
set(ZEMBRIX_PROGRAM_STRINGS ${ZEMBRIX_PROGRAM_STRINGS_DIR}/ProgramStrings)
add_custom_command(OUTPUT ${ZEMBRIX_PROGRAM_STRINGS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ZEMBRIX_PROGRAM_STRINGS_DIR}
  COMMAND zembrix_assemble_program_strings ${ZEMBRIX_PROGRAM_STRINGS} ${ZEMBRIX_PROGRAM_STRING_SOURCES}
  DEPENDS zembrix_assemble_program_strings ${ZEMBRIX_PROGRAM_STRING_SOURCES}
  COMMENT "Assembling the program strings"
  VERBATIM)
add_custom_target(zembrix_program_strings DEPENDS ${ZEMBRIX_PROGRAM_STRINGS})
add_dependencies(zembrix_core zembrix_program_strings)
# Stored uncompressed: the start reads it where it lies instead of unpacking it.
qt_add_resources(zembrix_core zembrix_program_strings
  PREFIX "/"
  OPTIONS --no-compress
  BASE ${ZEMBRIX_PROGRAM_STRINGS_DIR}
  FILES ${ZEMBRIX_PROGRAM_STRINGS})
