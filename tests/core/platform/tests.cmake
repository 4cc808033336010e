# Tests of core/platform.
