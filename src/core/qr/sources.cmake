# Sources of core/qr.
target_sources(zembrix_core PRIVATE)
