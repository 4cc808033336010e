# Customer columns built into the program: ZEMBRIX_CUSTOMER_RESOURCES_DIR names a folder whose files
# "ADDITIONALINFORMATION1" to "ADDITIONALINFORMATION9" and "PRODUCTFILTER1" to "PRODUCTFILTER9"
# (customer-file layout, no extension) are embedded under ":/customer". An embedded column is used
# before a file of the data folder. Without it no column is embedded.
set(ZEMBRIX_CUSTOMER_RESOURCES_DIR "" CACHE PATH "Embed the customer columns of this folder")
if(ZEMBRIX_CUSTOMER_RESOURCES_DIR)
  if(NOT IS_DIRECTORY "${ZEMBRIX_CUSTOMER_RESOURCES_DIR}")
    message(FATAL_ERROR "ZEMBRIX_CUSTOMER_RESOURCES_DIR: ${ZEMBRIX_CUSTOMER_RESOURCES_DIR} is no folder")
  endif()
  # Copied into the build folder, so a change to the folder's files rebuilds the resource.
  set(customer_copy ${CMAKE_CURRENT_BINARY_DIR}/customer)
  set(customer_files "")
  foreach(kind ADDITIONALINFORMATION PRODUCTFILTER)
    foreach(n RANGE 1 9)
      if(EXISTS "${ZEMBRIX_CUSTOMER_RESOURCES_DIR}/${kind}${n}")
        configure_file(${ZEMBRIX_CUSTOMER_RESOURCES_DIR}/${kind}${n} ${customer_copy}/${kind}${n} COPYONLY)
        list(APPEND customer_files ${customer_copy}/${kind}${n})
      endif()
    endforeach()
  endforeach()
  if(NOT customer_files)
    message(FATAL_ERROR "ZEMBRIX_CUSTOMER_RESOURCES_DIR: no ADDITIONALINFORMATION1..9 or PRODUCTFILTER1..9 in it")
  endif()
  qt_add_resources(zembrix_core zembrix_customer PREFIX /customer BASE ${customer_copy} FILES ${customer_files})
endif()
