# The Debian package: `cpack -G DEB` in a Release build directory makes brisel_VERSION_ARCH.deb
# holding everything `cmake --install` installs. Its Depends line comes from dpkg-shlibdeps
# (the shared libraries the two programs link: Qt and zlib) plus what is loaded at run time and
# so escapes it: the Korean font the windows ask for, Qt's SVG icon engine, which draws the
# graph window's toolbar icons, and Qt's Korean translation. libpulse0, opened at the graph
# window's first sound, is recommended: without it the program runs and says it cannot sound.
#
# The version has no Debian revision: the package is built from this tree as it stands, a
# native package, so its changelog (cmake/debian/changelog.in) is installed as changelog.gz.

include(GNUInstallDirs)

# The copyright file in the machine-readable format, its licence text taken from LICENSE:
# "Copyright (c) YEAR HOLDER" gives the Copyright field, the paragraphs from "Permission" on
# the License field's text (each line indented by one space, an empty line written " .").
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n")
    message(FATAL_ERROR "LICENSE has no \"Copyright (c) YEAR HOLDER\" line")
endif()
set(BRISEL_COPYRIGHT ${CMAKE_MATCH_1})
string(FIND "${license}" "Permission is hereby granted" start)
if(start LESS 0)
    message(FATAL_ERROR "LICENSE does not hold the Expat licence's permission text")
endif()
string(SUBSTRING "${license}" ${start} -1 license_text)
string(STRIP "${license_text}" license_text)
string(REPLACE "\n\n" "\n.\n" license_text "${license_text}")
string(REPLACE "\n" "\n " license_text "${license_text}")
set(BRISEL_LICENSE_TEXT " ${license_text}")
configure_file(cmake/debian/copyright.in copyright @ONLY)

# The changelog's latest entry must be this version's, released on the day the metainfo gives.
file(STRINGS cmake/debian/changelog.in changelog_lines)
list(GET changelog_lines 0 changelog_title)
if(NOT changelog_title MATCHES "^brisel \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "cmake/debian/changelog.in: the first entry is not for ${PROJECT_VERSION}: "
        "${changelog_title}")
endif()
list(FILTER changelog_lines INCLUDE REGEX "^ -- ")
list(GET changelog_lines 0 changelog_trailer)
string(REGEX MATCH "  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " changelog_date
    "${changelog_trailer}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
if(CMAKE_MATCH_1 LESS 10)
    set(CMAKE_MATCH_1 "0${CMAKE_MATCH_1}")
endif()
if(month LESS 10)
    set(month "0${month}")
endif()
if(NOT changelog_date OR NOT "${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1}" STREQUAL
        BRISEL_RELEASE_DATE)
    message(FATAL_ERROR "cmake/debian/changelog.in: the first entry's date is not "
        "${BRISEL_RELEASE_DATE}: ${changelog_trailer}")
endif()
configure_file(cmake/debian/changelog.in changelog @ONLY)

add_custom_command(OUTPUT changelog.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > changelog.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog)
add_custom_target(brisel-doc-files ALL DEPENDS changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_BINARY_DIR}/copyright
    ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME brisel)
set(CPACK_PACKAGE_VENDOR "The Brisel developers")
set(CPACK_PACKAGE_CONTACT ${BRISEL_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${BRISEL_HOMEPAGE})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "scientific calculator with a unit converter and a function plotter")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpulse0")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, libqt6svg6, qt6-translations-l10n")
# The extended description only: CPack puts the summary above it as the synopsis and indents
# each line by one space, so these lines start in the first column and stay under 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Brisel evaluates one expression per line of a free-form calculation sheet in
80-bit extended precision, converts lengths, volumes, areas and weights between
metric, imperial and traditional Korean units, and plots y = f(x) with a
function list saved to files. The interface is in Korean. The package also
holds brisel-cli, the same engine and converter on the command line.")

include(CPack)
