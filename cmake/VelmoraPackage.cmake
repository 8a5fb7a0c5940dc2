# Installed files beyond the programs and the libraries, and the Debian
# package CPack builds from them: `cpack` in the build directory writes
# velmora_<version>_amd64.deb.
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
set(velmora_app_id org.velmora.Velmora)

# The version in these texts comes from project().
foreach(file IN ITEMS ${velmora_app_id}.metainfo.xml velmora.1 velmora-cli.1 changelog)
  configure_file(${packaging_dir}/${file}.in ${packaging_out}/${file} @ONLY)
endforeach()

if(VELMORA_BUILD_GUI)
  install(FILES ${packaging_dir}/${velmora_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging_dir}/${velmora_app_id}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${packaging_out}/${velmora_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# Debian wants manual pages and the changelog compressed, without a time
# stamp in the gzip header so that the package is reproducible.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed)
foreach(file IN ITEMS velmora.1 velmora-cli.1 changelog)
  add_custom_command(
    OUTPUT ${packaging_out}/${file}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${packaging_out}/${file}
    DEPENDS ${packaging_out}/${file}
    COMMENT "Compressing ${file}")
  list(APPEND compressed ${packaging_out}/${file}.gz)
endforeach()
add_custom_target(velmora_packaging_files ALL DEPENDS ${compressed})
install(FILES ${packaging_out}/velmora-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(VELMORA_BUILD_GUI)
  install(FILES ${packaging_out}/velmora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${packaging_out}/changelog.gz ${packaging_dir}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "Velmora developers <velmora@example.org>")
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
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmora.example.org/")
# dpkg-shlibdeps names the library packages the programs link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time, so dpkg-shlibdeps cannot see them: OpenCC's dictionaries
# (traditional forms) and Qt's SVG image plugin (the window's icons).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libopencc-data")
if(VELMORA_BUILD_GUI)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libqt6svg6")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
