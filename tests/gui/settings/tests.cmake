# Tests of gui/settings.
