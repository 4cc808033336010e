# Sources of gui/controls.
target_sources(zembrix_gui PRIVATE)
# The QR Code component.
target_sources(zembrix_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/qr_barcode.cpp)
