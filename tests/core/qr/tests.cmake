# Tests of core/qr.
