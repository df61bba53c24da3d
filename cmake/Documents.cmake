# The documents installed with the program, under share/man and share/doc/lendscan:
#   lendscan.1     the manual page, written in roff by hand; the build fills in the version
#   LENDSCAN.DOC   the same manual as plain text, made from the page by groff
#   changelog.gz   packaging/changelog, one entry per release, compressed as Debian ships it
#   copyright      packaging/copyright, the copyright notice in Debian's machine-readable form
include(GNUInstallDirs)

configure_file(${PROJECT_SOURCE_DIR}/docs/lendscan.1 ${PROJECT_BINARY_DIR}/lendscan.1 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/lendscan.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

find_program(LENDSCAN_GROFF groff)
if(LENDSCAN_GROFF)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/LENDSCAN.DOC
    COMMAND ${CMAKE_COMMAND} -DGROFF=${LENDSCAN_GROFF} -DPAGE=${PROJECT_BINARY_DIR}/lendscan.1
            -DOUTPUT=${PROJECT_BINARY_DIR}/LENDSCAN.DOC -P ${PROJECT_SOURCE_DIR}/cmake/PlainManual.cmake
    DEPENDS ${PROJECT_BINARY_DIR}/lendscan.1 ${PROJECT_SOURCE_DIR}/cmake/PlainManual.cmake
    COMMENT "Rendering the manual as plain text (LENDSCAN.DOC)"
    VERBATIM)
  add_custom_target(lendscan_plain_manual ALL DEPENDS ${PROJECT_BINARY_DIR}/LENDSCAN.DOC)
  install(FILES ${PROJECT_BINARY_DIR}/LENDSCAN.DOC DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  # groff comes with every stock Debian system; a bare build machine may lack it.
  message(STATUS "groff not found: the plain-text manual LENDSCAN.DOC is not made or installed")
endif()

# gzip -9n stores no name and no time stamp, so the package is reproducible.
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog ${PROJECT_BINARY_DIR}/changelog
  COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(lendscan_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
