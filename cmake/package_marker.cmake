# Run by CPack before it installs into its staging folder (DESTDIR): puts the marker file that
# tells the program a package manager looks after it (core/services/version_check.h,
# PackageMarkerName). A plain install never writes it.
set(program_dir "${CPACK_ZEMBRIX_PROGRAM_DIR}")
if(NOT IS_ABSOLUTE "${program_dir}")
  set(program_dir "${CPACK_PACKAGING_INSTALL_PREFIX}/${program_dir}")
endif()
file(WRITE "$ENV{DESTDIR}${program_dir}/package-managed"
  "Installed by a package: the package manager upgrades this program.\n")
