# Sources of core/partslist.
target_sources(zembrix_core PRIVATE)
