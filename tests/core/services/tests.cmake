# Tests of core/services.
