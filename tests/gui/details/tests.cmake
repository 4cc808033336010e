# Tests of gui/details.
