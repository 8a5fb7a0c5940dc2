# Installed files beyond the programs and the libraries, and the Debian
# package CPack builds from them: `cpack` in the build directory writes
# velmora_<version>_amd64.deb.
# Hardening: an optimised build without sanitizers (the one the package is
# made from) takes Debian's hardening flags from dpkg-buildflags: FORTIFY,
# the stack protector, full RELRO and BIND_NOW. Debian chooses the flags, so
# they follow what its own packages get. Debug builds stay without them
# (_FORTIFY_SOURCE needs optimisation; the sanitizers check more anyway).
set(velmora_optimised_types Release RelWithDebInfo MinSizeRel)
if(CMAKE_BUILD_TYPE IN_LIST velmora_optimised_types AND NOT VELMORA_SANITIZE AND NOT VELMORA_TSAN AND NOT VELMORA_FUZZ)
  set(velmora_harden_default ON)
else()
  set(velmora_harden_default OFF)
endif()
option(VELMORA_HARDEN "Build with the hardening flags of dpkg-buildflags" ${velmora_harden_default})
if(VELMORA_HARDEN)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type chooses optimisation and debug information.
    list(FILTER flags EXCLUDE REGEX "^-(O[0-9sgz]?|g[0-9]?)$")
    set(velmora_harden_${kind} ${flags})
  endforeach()
  target_compile_options(velmora_settings INTERFACE ${velmora_harden_CPPFLAGS} ${velmora_harden_CXXFLAGS})
  target_link_options(velmora_settings INTERFACE ${velmora_harden_LDFLAGS})
  message(STATUS "Hardening flags: ${velmora_harden_CPPFLAGS} ${velmora_harden_CXXFLAGS} ${velmora_harden_LDFLAGS}")
endif()

set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(velmora_app_id org.velmora.Velmora)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The dates in the package are those of the last commit, not of the build,
# so that building one commit twice gives the same bytes. Outside a git
# checkout SOURCE_DATE_EPOCH (the reproducible-builds convention) is used.
set(velmora_source_epoch "$ENV{SOURCE_DATE_EPOCH}")
find_program(GIT_PROGRAM git)
if(GIT_PROGRAM AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_PROGRAM} log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE velmora_commit_epoch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(velmora_commit_epoch MATCHES "^[0-9]+$")
    set(velmora_source_epoch ${velmora_commit_epoch})
  endif()
endif()
if(NOT velmora_source_epoch MATCHES "^[0-9]+$")
  set(velmora_source_epoch 0)
endif()
set(ENV{SOURCE_DATE_EPOCH} ${velmora_source_epoch})
string(TIMESTAMP velmora_source_date "%Y-%m-%d" UTC)

# Who the package names as its maintainer: whoever builds it says so
# (DEBFULLNAME and DEBEMAIL, as Debian's tools read them), else the author of
# the commit it is built from. The project has no public address to put here.
if(NOT VELMORA_PACKAGE_MAINTAINER)
  if(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(velmora_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  elseif(GIT_PROGRAM AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_PROGRAM} log -1 "--format=%an <%ae>" WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE velmora_maintainer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT velmora_maintainer MATCHES "<.+@.+>")
    set(velmora_maintainer "Velmora developers <root@localhost>")
  endif()
  set(VELMORA_PACKAGE_MAINTAINER "${velmora_maintainer}" CACHE STRING "Maintainer of the Debian package, Name <address>")
endif()
set(VELMORA_PUBLIC_URL "" CACHE STRING
    "The project's public address (homepage, screenshots under <url>/screenshots/); empty while there is none")

configure_file(${packaging_dir}/velmora.1.in ${packaging_out}/velmora.1 @ONLY)
add_custom_command(
  OUTPUT ${packaging_out}/changelog
  COMMAND ${Python3_EXECUTABLE} ${packaging_dir}/package_texts.py changelog ${packaging_dir}/changelog.in
          ${packaging_out}/changelog ${VELMORA_PACKAGE_MAINTAINER}
  DEPENDS ${packaging_dir}/package_texts.py ${packaging_dir}/changelog.in
  COMMENT "Writing the package's changelog"
  VERBATIM)
add_custom_command(
  OUTPUT ${packaging_out}/${velmora_app_id}.metainfo.xml
  COMMAND ${Python3_EXECUTABLE} ${packaging_dir}/package_texts.py metainfo
          ${packaging_dir}/${velmora_app_id}.metainfo.xml.in ${packaging_out}/changelog
          ${packaging_out}/${velmora_app_id}.metainfo.xml "${VELMORA_PUBLIC_URL}"
  DEPENDS ${packaging_dir}/package_texts.py ${packaging_dir}/${velmora_app_id}.metainfo.xml.in
          ${packaging_out}/changelog
  COMMENT "Writing the AppStream metainfo, its release notes from the changelog"
  VERBATIM)
# The manual page of velmora-cli is its own --help, so it follows every
# change of an option.
add_custom_command(
  OUTPUT ${packaging_out}/velmora-cli.1
  COMMAND ${Python3_EXECUTABLE} ${packaging_dir}/make_manpage.py write $<TARGET_FILE:velmora-cli>
          ${packaging_dir}/velmora-cli.1.extra ${packaging_out}/velmora-cli.1 ${PROJECT_VERSION} ${velmora_source_date}
  DEPENDS velmora-cli ${packaging_dir}/make_manpage.py ${packaging_dir}/velmora-cli.1.extra
  COMMENT "Writing the manual page of velmora-cli from its --help"
  VERBATIM)
add_custom_command(
  OUTPUT ${packaging_out}/copyright
  COMMAND ${Python3_EXECUTABLE} ${packaging_dir}/data_sources.py copyright ${packaging_out}/copyright
  DEPENDS ${packaging_dir}/data_sources.py ${packaging_dir}/data_sources.tsv ${packaging_dir}/copyright-licences
  COMMENT "Writing the Debian copyright file from packaging/data_sources.tsv"
  VERBATIM)

# Debian wants manual pages and the changelog compressed, without a time
# stamp in the gzip header so that the package is reproducible.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed)
foreach(file IN ITEMS velmora.1 velmora-cli.1 changelog)
  add_custom_command(
    OUTPUT ${packaging_out}/${file}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${packaging_out}/${file}
    DEPENDS ${packaging_out}/${file}
    COMMENT "Compressing ${file}"
  VERBATIM)
  list(APPEND compressed ${packaging_out}/${file}.gz)
endforeach()
add_custom_target(velmora_packaging_files ALL
                  DEPENDS ${compressed} ${packaging_out}/copyright ${packaging_out}/${velmora_app_id}.metainfo.xml)

if(VELMORA_BUILD_GUI)
  install(FILES ${packaging_dir}/${velmora_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging_dir}/${velmora_app_id}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${packaging_out}/${velmora_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()
install(FILES ${packaging_out}/velmora-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(VELMORA_BUILD_GUI)
  install(FILES ${packaging_out}/velmora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${packaging_out}/changelog.gz ${packaging_out}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)

if(VELMORA_BUILD_TESTS)
  # The README's data table against the copyright file, and the manual page
  # against the help it was written from.
  add_test(NAME package_data_sources
           COMMAND ${Python3_EXECUTABLE} ${packaging_dir}/data_sources.py check ${PROJECT_SOURCE_DIR}/README.md
                   ${packaging_out}/copyright)
  add_test(NAME package_manpage_matches_help
           COMMAND ${Python3_EXECUTABLE} ${packaging_dir}/make_manpage.py check $<TARGET_FILE:velmora-cli>
                   ${packaging_dir}/velmora-cli.1.extra ${packaging_out}/velmora-cli.1)
  set_tests_properties(package_data_sources package_manpage_matches_help PROPERTIES LABELS package)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "${VELMORA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "suggest and evaluate Chinese personal names")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velmora draws Chinese given names for a family name and scores them by\n"
    "stroke counts, the five grids, the five elements and the birth chart. It\n"
    "also evaluates a given name, shows the birth chart and lunar date of a day\n"
    "and looks up single characters. The package holds the Qt desktop program\n"
    "velmora and the command-line program velmora-cli, which answers in JSON\n"
    "for scripts.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(VELMORA_PUBLIC_URL)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMORA_PUBLIC_URL}")
endif()
# dpkg-shlibdeps names the library packages the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps sees only linked libraries (OpenCC's dictionaries come with
# the OpenCC library it names). The window reads more at run time: Qt's SVG
# image plugin (its icons), the SQLite driver (the favourites; Qt's SQL
# library only recommends it), and a font with Chinese characters (Noto CJK is
# what the layout was made with; any other CJK face is used when it is
# missing, so the others are alternatives). AR PL UMing sets the PDF, whose
# text layer Noto's shared radical glyphs would garble; Qt's own dialogs speak
# Chinese with qt6-translations-l10n. xdg-open opens the links.
if(VELMORA_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6svg6, libqt6sql6-sqlite, qt6-translations-l10n, fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei | fonts-arphic-uming, fonts-arphic-uming")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()
# cpack reads SOURCE_DATE_EPOCH for the dates inside the .deb; unless the
# caller gives one, it is the last commit's, read when cpack runs.
file(WRITE ${packaging_out}/cpack_dates.cmake
     "if(\"\$ENV{SOURCE_DATE_EPOCH}\" STREQUAL \"\")\n"
     "  set(epoch ${velmora_source_epoch})\n"
     "  execute_process(COMMAND \"${GIT_PROGRAM}\" log -1 --format=%ct WORKING_DIRECTORY \"${PROJECT_SOURCE_DIR}\"\n"
     "                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)\n"
     "  if(commit MATCHES \"^[0-9]+$\")\n"
     "    set(epoch \${commit})\n"
     "  endif()\n"
     "  set(ENV{SOURCE_DATE_EPOCH} \${epoch})\n"
     "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${packaging_out}/cpack_dates.cmake)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
