# The Debian package, made with `cpack -G DEB` in the build folder. It holds
# what `cmake --install` installs, under /usr.
set(SUDOKU_PACKAGE_MAINTAINER "Sudoku helper maintainers <sudoku-helper@example.org>" CACHE STRING
    "Maintainer field of the Debian package: Name <address>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sudoku-helper)
set(CPACK_PACKAGE_VENDOR "Sudoku helper maintainers")
set(CPACK_PACKAGE_CONTACT "${SUDOKU_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build keeps debug information; the package does not need it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SUDOKU_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The toolkit's own texts in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS wx3.2-i18n)
# The long description; the first line of the field is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A desktop program to solve Sudoku puzzles by hand. Every cell keeps its
list of candidates and is painted in a shade of blue by how many are left.
Runtime Analysis strikes each placed digit from its row, column and box and
fills naked singles in cascade; Solve adds the hidden-single rule pass by
pass, never guessing. Conflicts are reported at once, every change can be
undone, and puzzles load from files, the clipboard or nine built-in samples.
.
The package also holds sudoku-batch, a command-line tool that runs the same
rules over files of puzzles, one per line.")
# Dependencies come from the shared libraries the programs link (needs
# dpkg-shlibdeps from dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
