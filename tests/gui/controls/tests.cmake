# Tests of gui/controls.
