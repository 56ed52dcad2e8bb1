# The Debian package: `cpack --config <build>/CPackConfig.cmake` after a build. Its library
# dependencies are read from the installed programs by dpkg-shlibdeps (package dpkg-dev).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavro)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "collects the e-mail addresses in copied text")
# Debian shows the long description as written, so its lines are kept short.
set(CPACK_PACKAGE_DESCRIPTION [[
TAVRO watches the clipboard and harvests e-mail addresses from every text
you copy. It cuts an address-like candidate around each at sign, keeps the
ones that pass its fixed rules and drops duplicates that differ only in
letter case; the list can be copied back as one line.

The command-line program tavro-extract applies the same rules to files and
to standard input.]])
set(CPACK_PACKAGE_VENDOR "TAVRO developers")
# A cache variable (documents.cmake): the changelog names the same maintainer.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAVRO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the windows are designed with (Tahoma, and Times New Roman's metric twin), and the
# opener of web links and of the user guide; the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-liberation2, xdg-utils")
set(CPACK_STRIP_FILES ON)

include(CPack)
