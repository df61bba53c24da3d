# Installing and packaging: the documents (Documents.cmake), and a Debian package made by CPack.
#   cmake --install build --prefix /usr/local   # bin/lendscan, share/man/man1/lendscan.1,
#                                               # share/doc/lendscan/{LENDSCAN.DOC,changelog.gz,copyright}
#   cpack --config build/CPackConfig.cmake      # lendscan_<version>_<arch>.deb
include(${PROJECT_SOURCE_DIR}/cmake/Documents.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lendscan)
set(CPACK_PACKAGE_VENDOR "LENDSCAN developers")
# The project has no mailbox of its own yet: example.org is reserved for examples (RFC 2606), so
# mail to it reaches no stranger, and it is a real domain to Debian's checks.
set(CPACK_PACKAGE_CONTACT "LENDSCAN developers <lendscan-developers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION [[A full-screen text-mode program that works out the whole cost of a home
mortgage: the monthly payment under a variable interest-rate schedule,
interest and principal, points and direct costs, the income-tax deduction
and the effect of inflation, year by year, shown on the screen or printed
through the system print service. With standard input or output not a
terminal it reads its keys from standard input and writes the screen's text
to standard output.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is computed from the binary's shared libraries (dpkg-shlibdeps, from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ncursesw is opened with dlopen when the program starts on a terminal, which dpkg-shlibdeps
# cannot see; it is the program's screen, so it stays a dependency.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libncursesw6)
# libcups is opened with dlopen at the first printer run, so it is no hard dependency:
# without it the program runs and reports the printer as unavailable.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libcups2)
# Debian strips its programs of .comment as well as of symbols, and ships manual pages compressed:
# the staged files are made so before the package is made.
set(CPACK_LENDSCAN_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/StripBinaries.cmake
                            ${PROJECT_SOURCE_DIR}/cmake/CompressManPages.cmake)

include(CPack)
