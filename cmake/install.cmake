# Install rules: the program keeps its folder (the program, its web module, the archives and the
# place of "AdditionalSettings.txt" together, since it finds them beside itself); the launcher,
# the desktop entry, the icons and the metainfo go where the desktop looks for them.
include(GNUInstallDirs)

set(ZEMBRIX_INSTALL_PROGRAM_DIR "lib/zembrix" CACHE STRING
  "The program folder: relative to the install prefix, or absolute (for example /opt/zembrix)")
set(program_dir ${ZEMBRIX_INSTALL_PROGRAM_DIR})

install(TARGETS zembrix RUNTIME DESTINATION ${program_dir})
install(TARGETS zembrix_web LIBRARY DESTINATION ${program_dir})
# The archives built beside the program; a catalogue folder may come without some of them.
foreach(name 202502.PIC 202502.DAT 202502.CAT OperatingInstructions.CAT)
  install(FILES ${CMAKE_BINARY_DIR}/bin/${name} DESTINATION ${program_dir} OPTIONAL)
endforeach()
if(ZEMBRIX_SHARED_LIBS)
  # The project's own libraries go into the program folder, found there through $ORIGIN.
  install(TARGETS zembrix_core zembrix_gui LIBRARY DESTINATION ${program_dir})
  set_target_properties(zembrix zembrix_web zembrix_core zembrix_gui PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()

# The launcher: a relative symbolic link to the program, so the program still finds its folder
# (the program folder follows symbolic links) and the prefix can move.
install(CODE "
  set(program_dir \"${program_dir}\")
  if(NOT IS_ABSOLUTE \"\${program_dir}\")
    set(program_dir \"\${CMAKE_INSTALL_PREFIX}/\${program_dir}\")
  endif()
  set(bin_dir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(RELATIVE_PATH target \"\${bin_dir}\" \"\${program_dir}/zembrix\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${bin_dir}\")
  message(STATUS \"Installing: \$ENV{DESTDIR}\${bin_dir}/zembrix -> \${target}\")
  file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${bin_dir}/zembrix\" SYMBOLIC)
")

# The desktop entry, the metainfo and the icons, named by the program's desktop id.
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/zembrix.desktop.in
  ${CMAKE_BINARY_DIR}/desktop/${ZEMBRIX_DESKTOP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/metainfo.xml.in
  ${CMAKE_BINARY_DIR}/desktop/${ZEMBRIX_DESKTOP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${ZEMBRIX_DESKTOP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${ZEMBRIX_DESKTOP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ZEMBRIX_ICON_THEME_FOLDER} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page, the copyright and the change log, compressed as Debian keeps them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(doc_build ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_SOURCE_DIR}/resources/package/changelog.in ${doc_build}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/package/zembrix.1 ${doc_build}/zembrix.1 COPYONLY)
add_custom_command(OUTPUT ${doc_build}/changelog.gz ${doc_build}/zembrix.1.gz
  COMMAND ${GZIP_PROGRAM} -9 -n -k -f ${doc_build}/changelog ${doc_build}/zembrix.1
  DEPENDS ${doc_build}/changelog ${doc_build}/zembrix.1
  COMMENT "Compressing the change log and the manual page"
  VERBATIM)
add_custom_target(zembrix_doc_files ALL DEPENDS ${doc_build}/changelog.gz ${doc_build}/zembrix.1.gz)
install(FILES ${doc_build}/zembrix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/copyright ${doc_build}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zembrix)
