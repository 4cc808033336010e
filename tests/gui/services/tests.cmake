# Tests of gui/services.
