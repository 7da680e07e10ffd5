# The Debian package, qordox_<version>_<arch>.deb, made by `cpack -G DEB` (`make package`).
# What Debian policy asks beyond the install rules (compressed manual pages and changelog,
# no changelog of the upstream kind) is done in the staging tree by debian_policy.cmake.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The qordox developers")
set(CPACK_PACKAGE_CONTACT "The qordox developers <qordox@example.org>")
# One paragraph, wrapped as Debian's control file wants it.
string(JOIN "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "reader for one built-in document on a PC text screen"
    "qordox shows the document built into it on an emulated 80x25 PC colour"
    "text screen in the terminal, with code page 437, sixteen colours and"
    "blinking text. Its viewer scrolls by line and by page, also with the mouse,"
    "shows how much has been read, searches with every hit marked, and prints"
    "the document through CUPS; its menu also writes the document to a plain"
    "text file. qordox-make makes a reader of one's own from a text file and"
    "two ANSI art screens, without a compiler.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcups is loaded at run time, where dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libcups2)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/debian_policy.cmake)

include(CPack)
