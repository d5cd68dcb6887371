# `make package`: a Debian package of the programs and their manual pages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dumpsuite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Dump suite maintainers <dumpsuite@localhost>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Dump suite maintainers <dumpsuite@localhost>")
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
# Debian ships programs without their debugging sections.
set(CPACK_STRIP_FILES ON)
include(CPack)
