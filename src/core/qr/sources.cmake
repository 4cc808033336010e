# Sources of core/qr.
target_sources(zembrix_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/qr_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qr_encoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qr_render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qr_generator.cpp)
