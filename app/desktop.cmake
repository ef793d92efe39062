# What makes brisel a desktop program once installed: the desktop entry, the icon in the
# hicolor theme (the SVG, and PNGs rendered from it at build time), the AppStream metainfo
# and the manual page; and the window icon's raw pixels, which the program embeds. One application id names the desktop file, the metainfo, the icon and
# the program's desktop file name (BRISEL_APP_ID, set at the top of the project).

include(GNUInstallDirs)

configure_file(brisel.desktop.in ${BRISEL_APP_ID}.desktop @ONLY)
configure_file(brisel.metainfo.xml.in ${BRISEL_APP_ID}.metainfo.xml @ONLY)

add_executable(brisel-iconrender iconrender.cpp)
target_link_libraries(brisel-iconrender PRIVATE Qt6::Gui Qt6::Svg)

set(BRISEL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_pngs)
foreach(size IN LISTS BRISEL_ICON_SIZES)
    list(APPEND icon_pngs ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${BRISEL_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
    COMMAND brisel-iconrender ${CMAKE_CURRENT_SOURCE_DIR}/brisel.svg
        ${CMAKE_CURRENT_BINARY_DIR}/icons ${BRISEL_APP_ID} ${BRISEL_ICON_SIZES}
    DEPENDS brisel-iconrender brisel.svg
    COMMENT "Rendering the program's icon")

# The window icon's pixels, embedded in the program (brisel.qrc).
set(BRISEL_WINDOW_ICON_SIZES 32 64)
set(icon_raws)
foreach(size IN LISTS BRISEL_WINDOW_ICON_SIZES)
    list(APPEND icon_raws ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${BRISEL_APP_ID}.argb)
endforeach()
add_custom_command(OUTPUT ${icon_raws}
    COMMAND brisel-iconrender --argb ${CMAKE_CURRENT_SOURCE_DIR}/brisel.svg
        ${CMAKE_CURRENT_BINARY_DIR}/icons ${BRISEL_APP_ID} ${BRISEL_WINDOW_ICON_SIZES}
    DEPENDS brisel-iconrender brisel.svg
    COMMENT "Rendering the window icon")

add_custom_command(OUTPUT brisel.1.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/brisel.1 > brisel.1.gz
    DEPENDS brisel.1)
add_custom_target(brisel-desktop-files ALL DEPENDS ${icon_pngs} ${icon_raws} brisel.1.gz)

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${BRISEL_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${BRISEL_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES brisel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${BRISEL_APP_ID}.svg)
foreach(size IN LISTS BRISEL_ICON_SIZES)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${BRISEL_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/brisel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
