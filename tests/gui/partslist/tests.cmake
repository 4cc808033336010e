# Tests of gui/partslist.
