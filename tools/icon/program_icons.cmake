# The program's icon as PNG files in the sizes of the desktop's icon theme, painted by the same
# drawing the program's windows show (src/gui/controls/program_icon.cpp).
#
# Sets in the parent scope:
#   ZEMBRIX_ICON_THEME_FOLDER  the folder laid out as an icon theme (<size>x<size>/apps/<id>.png)
add_executable(zembrix_write_program_icons
  ${CMAKE_CURRENT_LIST_DIR}/write_program_icons.cpp
  ${CMAKE_SOURCE_DIR}/src/gui/controls/program_icon.cpp)
target_include_directories(zembrix_write_program_icons PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zembrix_write_program_icons PRIVATE Qt6::Gui)
if(ZEMBRIX_SANITIZE)
  target_compile_options(zembrix_write_program_icons PRIVATE -fno-sanitize=all)
  target_link_options(zembrix_write_program_icons PRIVATE -fno-sanitize=all)
endif()

set(icon_folder ${CMAKE_BINARY_DIR}/icons/hicolor)
set(icon_stamp ${CMAKE_BINARY_DIR}/icons/hicolor.stamp)
add_custom_command(OUTPUT ${icon_stamp}
  COMMAND zembrix_write_program_icons ${icon_folder} ${ZEMBRIX_DESKTOP_ID}
  COMMAND ${CMAKE_COMMAND} -E touch ${icon_stamp}
  DEPENDS zembrix_write_program_icons
  COMMENT "Painting the program's icon files"
  VERBATIM)
add_custom_target(zembrix_program_icons ALL DEPENDS ${icon_stamp})
set(ZEMBRIX_ICON_THEME_FOLDER ${icon_folder} PARENT_SCOPE)
