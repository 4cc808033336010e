# Sources of core/catalogue.
target_sources(zembrix_core PRIVATE)
