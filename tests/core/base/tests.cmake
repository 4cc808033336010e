# Tests of core/base: the version text is checked where the splash and the main window show it
# (tests/gui/main), the exception base wherever an action reports an error.
