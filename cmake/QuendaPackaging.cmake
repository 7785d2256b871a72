# Installation in the standard places of a desktop application, and the Debian package built
# from it with CPack (`make package`).

# The installed application is found where desktops and man look for it.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install prefix" FORCE)
endif()
include(GNUInstallDirs)

# The release the metadata and the manual pages describe.
set(QUENDA_RELEASE_DATE "2026-12-23")
set(QUENDA_MAINTAINER "Quenda developers <quenda@users.noreply.github.com>")
set(QUENDA_HOMEPAGE "https://github.com/quenda/quenda")

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(staged ${CMAKE_BINARY_DIR}/packaging)

configure_file(${packaging}/io.github.quenda.metainfo.xml.in ${staged}/io.github.quenda.metainfo.xml @ONLY)

# Manual pages, compressed as Debian keeps them; -n leaves the time out so builds repeat.
set(QUENDA_MAN_DATE ${QUENDA_RELEASE_DATE})
set(man_pages)
foreach(page quenda.1 quenda.es.1)
  configure_file(${packaging}/man/${page}.in ${staged}/${page} @ONLY)
  add_custom_command(OUTPUT ${staged}/${page}.gz
    COMMAND gzip -9 -n -c ${staged}/${page} > ${staged}/${page}.gz
    DEPENDS ${staged}/${page}
    VERBATIM)
  list(APPEND man_pages ${staged}/${page}.gz)
endforeach()
# The emulator is described in quenda(1); its own name leads there (man-db follows ".so").
file(WRITE ${staged}/quenda-emulador-plataforma.1 ".so man1/quenda.1\n")
add_custom_command(OUTPUT ${staged}/quenda-emulador-plataforma.1.gz
  COMMAND gzip -9 -n -c ${staged}/quenda-emulador-plataforma.1 > ${staged}/quenda-emulador-plataforma.1.gz
  DEPENDS ${staged}/quenda-emulador-plataforma.1
  VERBATIM)
list(APPEND man_pages ${staged}/quenda-emulador-plataforma.1.gz)
add_custom_target(quenda_man_pages ALL DEPENDS ${man_pages})

install(TARGETS quenda RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The emulator's build name stays what the tests and the README use; installed, it says what it is.
install(PROGRAMS $<TARGET_FILE:jumpmat-emulator> DESTINATION ${CMAKE_INSTALL_BINDIR}
  RENAME quenda-emulador-plataforma)
# Stripped as Debian strips (dh_strip): without the compiler's .comment and .note sections.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program quenda quenda-emulador-plataforma)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(FILES ${packaging}/quenda.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/quenda.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${staged}/io.github.quenda.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${staged}/quenda.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${staged}/quenda.es.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/es/man1 RENAME quenda.1.gz)
install(FILES ${staged}/quenda-emulador-plataforma.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${staged}/quenda-emulador-plataforma.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/es/man1)

# The documentation folder as Debian policy has it: the copyright file as it stands, the
# changelog and the longer texts compressed. The changelog names the package's version, worked
# out from the commit when the package is made (see cmake/QuendaVersion.cmake).
install(FILES ${packaging}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${packaging}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quenda)
install(CODE "
  include(${CMAKE_SOURCE_DIR}/cmake/QuendaVersion.cmake)
  quenda_package_version(${CMAKE_SOURCE_DIR} ${PROJECT_VERSION} version epoch)
  set(doc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\")
  set(when \"\")
  if(NOT epoch STREQUAL \"\")
    execute_process(COMMAND date -u -R -d @\${epoch} OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE)
  else()
    execute_process(COMMAND date -u -R OUTPUT_VARIABLE when OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  file(WRITE \"\${doc}/changelog\" \"quenda (\${version}) unstable; urgency=medium

  * Built from the Quenda sources at this version.

 -- ${QUENDA_MAINTAINER}  \${when}
\")
  file(COPY_FILE ${CMAKE_SOURCE_DIR}/README.md \"\${doc}/README.md\")
  file(COPY_FILE ${CMAKE_SOURCE_DIR}/docs/SCREENS.md \"\${doc}/SCREENS.md\")
  foreach(text changelog README.md SCREENS.md)
    execute_process(COMMAND gzip -9 -n -f \"\${doc}/\${text}\" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenda)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quenda developers")
set(CPACK_PACKAGE_CONTACT ${QUENDA_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "medición del salto vertical / vertical jump testing with a contact mat")
# The extended description under that synopsis: Spanish first, English after.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quenda registra saltos verticales medidos con una plataforma de contacto
(Bluetooth o serie USB): calcula altura, velocidad, tiempo total e índice Q,
graba series y un test de nueve saltos por deportista, consulta los
entrenamientos por días, calcula estadísticas con gráfico y exporta libros
de Excel 97-2003. Incluye un emulador de plataforma para probarla sin aparato.

Quenda records vertical jumps measured with a contact mat (Bluetooth or USB
serial): it works out height, velocity, total time and the Q index, records
series and a nine-jump test per athlete, browses runs by day, computes
statistics with a chart and exports Excel 97-2003 workbooks. A mat emulator
is included to try it without a device. The interface is in Spanish.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUENDA_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Library dependencies come from dpkg-shlibdeps; the font is read by path at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${QUENDA_HOMEPAGE})
# The version and the files' time come from the commit when cpack runs, not when CMake last ran.
configure_file(${CMAKE_SOURCE_DIR}/cmake/QuendaCPackConfig.cmake.in ${CMAKE_BINARY_DIR}/QuendaCPackConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/QuendaCPackConfig.cmake)
include(CPack)
