# Installing and packaging: the manual page, and a Debian package made by CPack.
#   cmake --install build --prefix /usr/local   # bin/lendscan, share/man/man1/lendscan.1
#   cpack --config build/CPackConfig.cmake      # lendscan_<version>_<arch>.deb
include(GNUInstallDirs)

# The manual page is written in roff by hand; the build only fills in the version.
configure_file(${PROJECT_SOURCE_DIR}/docs/lendscan.1 ${PROJECT_BINARY_DIR}/lendscan.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/lendscan.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lendscan)
set(CPACK_PACKAGE_VENDOR "LENDSCAN developers")
set(CPACK_PACKAGE_CONTACT "LENDSCAN developers <lendscan@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[A full-screen text-mode program that works out the whole cost of a home
mortgage: the monthly payment under a variable interest-rate schedule,
interest and principal, points and direct costs, the income-tax deduction
and the effect of inflation, year by year, shown on the screen or printed
through the system print service. With standard input or output not a
terminal it reads its keys from standard input and writes the screen's text
to standard output.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is computed from the binary's shared libraries (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcups is opened with dlopen at the first printer run, so it is no hard dependency:
# without it the program runs and reports the printer as unavailable.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libcups2)
# Debian ships manual pages compressed; the staged page is compressed before the package is made.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/CompressManPages.cmake)

include(CPack)
