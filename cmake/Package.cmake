# `cpack` in a build folder makes the Debian package quorvel_<version>_<arch>.deb of what
# cmake/Install.cmake installs, under /usr as a distribution package lives.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR Lunewick)
set(CPACK_PACKAGE_CONTACT "Lunewick <quorvel@lunewick.com>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "native desktop HTTP client")
# Debian shows the long description as it is laid out: lines under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel composes HTTP requests in tabs (method, URL, query parameters,
headers, cookies, authentication and a body), sends them and shows the
response: status, time, size, the body with JSON laid out for reading, and
the response headers. Every send is kept in a history that can be searched
as you type, beside a list of favorites. Passwords, tokens and API keys are
sealed before they are written to disk.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORVEL_HOMEPAGE}")
# The libraries the program links come from the binary itself; the toolkit loads its Wayland
# platform at run time, which no linker records, so it is asked for here. Without it the
# program still runs on a Wayland desktop, through XWayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_STRIP_FILES ON)
include(CPack)
