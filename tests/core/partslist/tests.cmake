# Tests of core/partslist.
