# The Debian package: `cpack -G DEB` in a Release build directory makes brisel_VERSION_ARCH.deb
# holding everything `cmake --install` installs. Its Depends line comes from dpkg-shlibdeps
# (the shared libraries the two programs link) plus what is loaded at run time and so escapes
# it: the Korean font the windows ask for, and Qt's SVG icon engine, which draws the graph
# window's toolbar icons.

set(CPACK_PACKAGE_NAME brisel)
set(CPACK_PACKAGE_VENDOR "The Brisel developers")
set(CPACK_PACKAGE_CONTACT "The Brisel developers <brisel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "scientific calculator with a unit converter and a function plotter")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "scientific calculator with a unit converter and a function plotter
 Brisel evaluates one expression per line of a free-form calculation sheet in
 80-bit extended precision, converts lengths, volumes, areas and weights between
 metric, imperial and traditional Korean units, and plots y = f(x) with a
 function list saved to files. The interface is in Korean. The package also
 holds brisel-cli, the same engine and converter on the command line.")

include(CPack)
