# What `cmake --install` puts on a Linux desktop: the program, its launcher entry, its icon in
# the hicolor theme and its AppStream description. Entry, icon and description are named by the
# one application id, which is also the program's Wayland app id and X11 window class, so the
# desktop matches a running window to its launcher entry and icon.
include(GNUInstallDirs)

set(QUORVEL_HOMEPAGE "https://lunewick.com/quorvel"
    CACHE STRING "The program's web page, named in its AppStream description")
set(QUORVEL_PICTURES_URL "${QUORVEL_HOMEPAGE}/docs"
    CACHE STRING "Where the README's pictures (docs/*.png) are published, for app stores")

set(quorvel_desktop_dir ${PROJECT_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/quorvel.desktop.in
    ${quorvel_desktop_dir}/${QUORVEL_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/linux/quorvel.metainfo.xml.in
    ${quorvel_desktop_dir}/${QUORVEL_APP_ID}.metainfo.xml @ONLY)

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${quorvel_desktop_dir}/${QUORVEL_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${quorvel_desktop_dir}/${QUORVEL_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS QUORVEL_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorvel-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${QUORVEL_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorvel.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${QUORVEL_APP_ID}.svg)
