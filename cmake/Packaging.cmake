# The Debian package of what `cmake --install` puts in place: `cpack -G DEB` in the build
# folder writes lunisol_<version>_<architecture>.deb there.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lunisol)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lunisol contributors")
set(CPACK_PACKAGE_CONTACT "Lunisol contributors <lunisol@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://example.org/lunisol)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese lunisolar calendar with solar terms and festivals")
# One line of text per line of the package's description: CPack puts a space before each, and
# Debian allows 80 columns in all, so the lines stay within 72 characters here.
set(CPACK_PACKAGE_DESCRIPTION
  "Lunisol is a desktop calendar for the Chinese lunisolar calendar. Its
month grid shows every Gregorian day with its lunar day, the lunar month
or the solar term that falls on it, and festival marks; for the selected
day it shows the Gregorian and lunar dates, the stem-branch pillars and
the festivals. An icon in the notification area shows or hides it.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped in the staging folder as Debian strips (CPack's own stripping keeps .comment).
set(CPACK_LUNISOL_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStrip.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Lunisol contributors <lunisol@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends from the libraries that the program links, found by dpkg-shlibdeps (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's texts are Chinese: without a font that has the characters they show as boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
# Qt's Wayland platform is a plugin, which the computed dependencies do not see: without it
# a Wayland session runs the program through XWayland.
string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", qt6-wayland")
# Qt's own translations, which the computed dependencies do not see either: without them the
# file dialogs and the message boxes' buttons stay English under a Chinese locale.
string(APPEND CPACK_DEBIAN_PACKAGE_RECOMMENDS ", qt6-translations-l10n")

include(CPack)
