# The Debian package: included from the top-level CMakeLists.txt just before CPack.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltary)
set(CPACK_PACKAGE_VENDOR "Kvarlindo")
set(CPACK_PACKAGE_CONTACT "Trivald <trivald@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "board game for two: two rooks eat the pawns on a chessboard")
set(CPACK_PACKAGE_DESCRIPTION [[
Two players share one mouse. A white and a black rook move like chess rooks
over an 8 x 8 board and eat the eleven pawns scattered on it, one point each.
Eating the other rook wins at once; when the last pawn is gone, the rook with
more points wins. The game speaks Russian.]])
set(CPACK_STRIP_FILES ON)
# The package holds only the program: cpack and `make install` need not build the tests,
# benchmarks and tools first (build veltary before packaging).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Only the program and its desktop files and documents: never tests, benchmarks or the drawing
# tool; the program in games/ (see packaging/CMakeLists.txt).
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};veltary;/;${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/cpack-staged.cmake")
# Files are dated by the changelog's latest entry unless SOURCE_DATE_EPOCH says otherwise.
set(CPACK_VELTARY_CHANGELOG "${CMAKE_CURRENT_LIST_DIR}/changelog.Debian")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack-dates.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Libraries come from dpkg-shlibdeps. Qt only recommends its platform plugins, without which
# the game cannot open a window; the labels ask for Times New Roman, met by Liberation Serif.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
