# Sources of core/services.
target_sources(zembrix_core PRIVATE)
