# The dealer edition: ZEMBRIX_DEALER_DIR names a folder with "dealer.txt" (texts 1000 to 1005) and
# an optional "dealer.png"; both are embedded under ":/dealer". Without it the standard edition.
set(ZEMBRIX_DEALER_DIR "" CACHE PATH "Brand the program for a dealer with the texts and picture of this folder")
if(ZEMBRIX_DEALER_DIR)
  include(${CMAKE_SOURCE_DIR}/cmake/check_dealer_folder.cmake)
  zembrix_check_dealer_folder("${ZEMBRIX_DEALER_DIR}")
  # Copied into the build folder, so a change to the folder's files rebuilds the resource.
  set(dealer_copy ${CMAKE_CURRENT_BINARY_DIR}/dealer)
  set(dealer_files "")
  foreach(name dealer.txt dealer.png)
    if(EXISTS "${ZEMBRIX_DEALER_DIR}/${name}")
      configure_file(${ZEMBRIX_DEALER_DIR}/${name} ${dealer_copy}/${name} COPYONLY)
      list(APPEND dealer_files ${dealer_copy}/${name})
    endif()
  endforeach()
  qt_add_resources(zembrix_core zembrix_dealer PREFIX /dealer BASE ${dealer_copy} FILES ${dealer_files})
endif()
