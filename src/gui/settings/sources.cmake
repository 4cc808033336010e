# Sources of gui/settings.
target_sources(zembrix_gui PRIVATE)
