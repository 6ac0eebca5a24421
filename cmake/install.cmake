# Installing the game like any other on a Linux system, and its Debian package.
#
#   cmake --install BUILD [--prefix DIR]     (/usr/local by default; ~/.local needs no root)
#   cd BUILD && cpack                         (tarnzahl_<version>_<arch>.deb, prefix /usr)
#
# The layout under the prefix follows the Debian games team's rules: private
# programs in lib/games/<game>/, architecture-independent data in
# share/games/<game>/. The program itself reads TARN.IMG and TARN.HIS in the
# folder it starts in, so it lies there under its own name, and the launcher
# bin/tarnzahl (packaging/tarnzahl.sh.in) starts it in the player's own folder.
# The launcher sits in bin/ rather than games/, because bin/ is on everybody's
# PATH (root's and ~/.local's too), games/ is not.
#
# Everything installed here belongs to the component "tarnzahl", the only one
# the package takes.

if(NOT TARN_SDL)
  message(STATUS "TARN_SDL is off: nothing to install")
  return()
endif()

include(GNUInstallDirs)

# The day of the release that project() numbers; both go into the AppStream
# data and the manual page. Change them together.
set(TARN_RELEASE_DATE "2026-12-22")
# The AppStream id: a reverse domain name, as the validator asks, in lower case.
set(TARN_APPSTREAM_ID "de.tarnzahl.tarnzahl")

set(TARN_INSTALL_GAMEDIR "lib/games/tarnzahl" CACHE STRING "Folder of the game's program, under the prefix")
set(TARN_INSTALL_DATADIR "share/games/tarnzahl" CACHE STRING "Folder of the installed TARN.IMG, under the prefix")
set(TARN_INSTALL_LAUNCHERDIR "${CMAKE_INSTALL_BINDIR}" CACHE STRING "Folder of the launcher tarnzahl, under the prefix")

# --- Files made at build time ---------------------------------------------------

# The icon in every size, drawn from the game's own symbol pictures.
set(TARN_ICON_DIR ${CMAKE_BINARY_DIR}/packaging/icons)
set(TARN_ICON_SIZES 16 32 48 64 128 256)
set(TARN_ICON_FILES ${TARN_ICON_DIR}/scalable/apps/tarnzahl.svg)
foreach(size ${TARN_ICON_SIZES})
  list(APPEND TARN_ICON_FILES ${TARN_ICON_DIR}/${size}x${size}/apps/tarnzahl.png)
endforeach()
add_custom_command(OUTPUT ${TARN_ICON_FILES}
  COMMAND make_icons ${CMAKE_CURRENT_SOURCE_DIR}/assets/symbols.txt ${TARN_ICON_DIR}
  DEPENDS make_icons ${CMAKE_CURRENT_SOURCE_DIR}/assets/symbols.txt
  COMMENT "Drawing the icons")
add_custom_target(tarn_icons ALL DEPENDS ${TARN_ICON_FILES})
# Whatever builds the game (play.sh builds it alone) builds all that its install takes.
add_dependencies(tarnzahl tarn_icons)

configure_file(packaging/tarnzahl.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${TARN_APPSTREAM_ID}.metainfo.xml @ONLY)

# --- What is installed ---------------------------------------------------------------

install(TARGETS tarnzahl RUNTIME DESTINATION ${TARN_INSTALL_GAMEDIR} COMPONENT tarnzahl)
install(FILES ${TARN_IMG} DESTINATION ${TARN_INSTALL_DATADIR} COMPONENT tarnzahl)
foreach(size ${TARN_ICON_SIZES})
  install(FILES ${TARN_ICON_DIR}/${size}x${size}/apps/tarnzahl.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT tarnzahl)
endforeach()
install(FILES ${TARN_ICON_DIR}/scalable/apps/tarnzahl.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT tarnzahl)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${TARN_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT tarnzahl)
# The licence where Debian looks for a package's copyright.
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnzahl COMPONENT tarnzahl)

# The launcher, the desktop entry and the manual page name installed paths,
# so they are written when the prefix is known: at install time, where cpack
# installs under /usr and cmake --install wherever it is told.
install(CODE "
  set(TARN_SOURCE_DIR [[${CMAKE_CURRENT_SOURCE_DIR}]])
  set(TARN_STAGE_DIR [[${CMAKE_BINARY_DIR}/packaging/installed]])
  set(PROJECT_VERSION [[${PROJECT_VERSION}]])
  set(TARN_RELEASE_DATE [[${TARN_RELEASE_DATE}]])
  set(TARN_INSTALL_GAMEDIR [[${TARN_INSTALL_GAMEDIR}]])
  set(TARN_INSTALL_DATADIR [[${TARN_INSTALL_DATADIR}]])
  set(TARN_INSTALL_LAUNCHERDIR [[${TARN_INSTALL_LAUNCHERDIR}]])
  set(TARN_INSTALL_APPDIR [[${CMAKE_INSTALL_DATADIR}/applications]])
  set(TARN_INSTALL_MAN6DIR [[${CMAKE_INSTALL_MANDIR}/man6]])
  include([[${CMAKE_CURRENT_SOURCE_DIR}/cmake/install_prefixed.cmake]])
" COMPONENT tarnzahl)

# --- The Debian package ------------------------------------------------------------------

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnzahl)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};tarnzahl;/")
set(CPACK_STRIP_FILES ON)
set(TARN_PACKAGE_CONTACT "Tarnzahl <tarnzahl@example.invalid>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT "${TARN_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number puzzle: find the digit behind every symbol")
set(CPACK_PACKAGE_DESCRIPTION
  "Nine numbers of up to four digits stand in a 3 x 3 grid: each row is an
addition, each column a subtraction, and every digit is hidden behind a
symbol. Work out which digit each symbol stands for, buy hints with points
that drain with the clock, and enter the Top Ten of your level. A German game
in a 640 x 480 window in 16 colours, played with the mouse.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The run-time dependencies are read off the program by dpkg-shlibdeps
# (dpkg-dev), with the least versions its libraries need: SDL2's library,
# never its headers. Without that tool, the same list by hand.
find_program(TARN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TARN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libgcc-s1, libsdl2-2.0-0, libstdc++6")
endif()
include(CPack)

# --- The check of all of it ----------------------------------------------------------------

if(TARN_TESTS)
  # Installs into a temporary prefix, runs the launcher there, makes the
  # package and reads it; skips what needs tools that are missing.
  add_test(NAME install_check
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_install.sh --build ${CMAKE_BINARY_DIR} --no-setup --no-build)
  set_tests_properties(install_check PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
