# Sources of gui/services.
target_sources(zembrix_gui PRIVATE)
