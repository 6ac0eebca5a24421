# Run by the install step (see cmake/install.cmake), once the prefix is known:
# writes the launcher, the desktop entry and the manual page with the
# installed paths in them, and installs them. The variables TARN_* and
# PROJECT_VERSION come from the install step.

set(prefix "${CMAKE_INSTALL_PREFIX}")
# Staged per prefix, so that two installs at once do not write one file, and
# one made as root does not stand in the way of one made by the user.
string(MD5 stage_key "${prefix}")
set(stage "${TARN_STAGE_DIR}-${stage_key}")
file(MAKE_DIRECTORY "${stage}")

# The launcher holds its paths in single quotes: a quote in them is closed,
# escaped and opened again.
set(TARN_LAUNCH_BINARY "${prefix}/${TARN_INSTALL_GAMEDIR}/tarnzahl")
set(TARN_LAUNCH_IMAGE "${prefix}/${TARN_INSTALL_DATADIR}/TARN.IMG")
string(REPLACE "'" "'\\''" TARN_LAUNCH_BINARY "${TARN_LAUNCH_BINARY}")
string(REPLACE "'" "'\\''" TARN_LAUNCH_IMAGE "${TARN_LAUNCH_IMAGE}")
configure_file("${TARN_SOURCE_DIR}/packaging/tarnzahl.sh.in" "${stage}/tarnzahl" @ONLY)

# The desktop entry starts the launcher by its full path, so a menu finds it
# even where the prefix's bin/ is not on the session's PATH (~/.local). Exec
# quotes it: inside the quotes ", `, $ and \ take a backslash, and each
# backslash is doubled again for the entry's string rules; % is doubled.
set(exec "${prefix}/${TARN_INSTALL_LAUNCHERDIR}/tarnzahl")
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(TARN_DESKTOP_EXEC "\"${exec}\"")
configure_file("${TARN_SOURCE_DIR}/packaging/tarnzahl.desktop.in" "${stage}/tarnzahl.desktop" @ONLY)

# The manual page names the installed TARN.IMG, and is compressed as
# Debian keeps its pages (gzip -9n: no name, no time, the same bytes each time).
set(TARN_MAN_IMAGE "${prefix}/${TARN_INSTALL_DATADIR}/TARN.IMG")
string(REPLACE "\\" "\\e" TARN_MAN_IMAGE "${TARN_MAN_IMAGE}")
string(REPLACE "-" "\\-" TARN_MAN_IMAGE "${TARN_MAN_IMAGE}")
configure_file("${TARN_SOURCE_DIR}/packaging/tarnzahl.6.in" "${stage}/tarnzahl.6" @ONLY)
set(man_page "${stage}/tarnzahl.6")
find_program(TARN_GZIP gzip)
if(TARN_GZIP)
  execute_process(COMMAND "${TARN_GZIP}" -9nf "${stage}/tarnzahl.6" RESULT_VARIABLE gzip_result)
  if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip ${stage}/tarnzahl.6 failed")
  endif()
  set(man_page "${stage}/tarnzahl.6.gz")
endif()

file(INSTALL DESTINATION "${prefix}/${TARN_INSTALL_LAUNCHERDIR}" TYPE PROGRAM FILES "${stage}/tarnzahl")
file(INSTALL DESTINATION "${prefix}/${TARN_INSTALL_APPDIR}" TYPE FILE FILES "${stage}/tarnzahl.desktop")
file(INSTALL DESTINATION "${prefix}/${TARN_INSTALL_MAN6DIR}" TYPE FILE FILES "${man_page}")
