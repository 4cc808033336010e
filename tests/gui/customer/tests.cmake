# Tests of gui/customer.
