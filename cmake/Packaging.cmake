# `cpack -G DEB` in a build folder makes the Debian package of what
# `cmake --install` lays out (scripts/package.sh runs it). The runtime
# dependencies come from dpkg-shlibdeps; the KiCad footprints are recommended
# because the footprint import reads them from their Debian location.
set(CPACK_PACKAGE_NAME veltrica)
set(CPACK_PACKAGE_VENDOR "Veltrica")
set(CPACK_PACKAGE_CONTACT "Veltrica developers <developers@veltrica.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for printed-circuit boards")
set(CPACK_PACKAGE_DESCRIPTION
    "Veltrica draws printed-circuit boards: tracks, pads, SMD pads, zones, circles and texts on up
to seven layers, footprints from a macro library, a design rule check and an autorouter. It
makes Gerber and Excellon files, a fab package, HPGL and G-code for isolation milling,
printouts and pictures. veltrica-cli makes the same outputs from scripts.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS kicad-footprints)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

include(CPack)
