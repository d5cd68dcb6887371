# `make package`: the Debian package dumpsuite, with the programs of the suite, their manual pages
# and completions, and the copyright file and changelog that Debian asks of every package.

# A reserved example domain, which reaches nobody, until the suite has an address of its own.
set(SUITE_MAINTAINER "dumpsuite authors <dumpsuite@example.org>")

# The Debian revision is that of the newest changelog entry, which must be for this version.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
file(STRINGS ${changelog} newest_entry LIMIT_COUNT 1)
string(REPLACE "." "\\." version_pattern ${PROJECT_VERSION})
if(NOT newest_entry MATCHES "^dumpsuite \\(${version_pattern}-([0-9]+)\\) ")
  message(FATAL_ERROR "${changelog}: the newest entry is not for version ${PROJECT_VERSION}")
endif()
set(SUITE_DEBIAN_REVISION ${CMAKE_MATCH_1})

# The copyright file in Debian's machine-readable form, with the licence text of LICENSE as its
# body: every line indented by one blank, an empty line written as " .".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
string(FIND "${license}" "Permission is hereby granted" license_start)
if(license_start EQUAL -1)
  message(FATAL_ERROR "LICENSE: no permission notice")
endif()
string(SUBSTRING "${license}" ${license_start} -1 license)
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
set(SUITE_LICENSE_BODY " ${license}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)

suite_gzip(${changelog} ${CMAKE_BINARY_DIR}/debian/changelog.Debian)
add_custom_target(debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)

# Only the package carries these: an install under a prefix is no Debian package.
install(FILES ${CMAKE_BINARY_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides RENAME ${PROJECT_NAME}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dumpsuite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SUITE_DEBIAN_REVISION})
set(CPACK_PACKAGE_CONTACT ${SUITE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Maintenance dump tools for a dual-controller disk array")
# Lines of the long description stay under 80 columns in the package's control file.
set(CPACK_PACKAGE_DESCRIPTION "Console programs that unpack and join dump archives, cut dump images into
area files, merge and decode the controllers' trace rings, diagnose the
back-end loops and answer batch scripts by exit code.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "lhasa")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Everything the install rules name, and the Debian files beside it.
set(CPACK_INSTALL_CMAKE_PROJECTS
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/"
  "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
# Debian ships programs without their debugging sections.
set(CPACK_STRIP_FILES ON)
include(CPack)
