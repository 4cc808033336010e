# Sources of gui/details.
target_sources(zembrix_gui PRIVATE)
