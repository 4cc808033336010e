# Sources of gui/partslist.
target_sources(zembrix_gui PRIVATE)
