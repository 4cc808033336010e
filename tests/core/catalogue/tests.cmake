# Tests of core/catalogue.
