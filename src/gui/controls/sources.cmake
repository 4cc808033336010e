# Sources of gui/controls.
target_sources(zembrix_gui PRIVATE)
