# The Debian package: `cpack -G DEB` in the build directory. Library
# dependencies are computed from the program by dpkg-shlibdeps; what the
# program needs at run time without linking to it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarquil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarquil")
set(CPACK_PACKAGE_CONTACT "Tarquil developers <tarquil@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Impedance and admittance calculator on the Smith chart")
set(CPACK_PACKAGE_DESCRIPTION "Tarquil is a Smith-chart calculator for RF impedance matching.
Place impedances, admittances or reflection coefficients on the chart, add
series and parallel elements and transmission lines, and read every point
back as an impedance, admittance, reflection coefficient or SWR.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/tarquil/tarquil)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugin at run time (libqt6gui6 only recommends it),
# and the program's messages are Japanese: without a Japanese font they show
# as empty boxes.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic")

# What a distribution looks for beside the program: the licence, the
# machine-readable copyright file, and the changelog compressed as Debian
# expects (gzip -9, without a name or time stamp so that builds are
# reproducible; a native package calls it changelog.gz).
find_program(TARQUIL_GZIP gzip REQUIRED)
set(changelog_gz ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/changelog ${PROJECT_BINARY_DIR}
    COMMAND ${TARQUIL_GZIP} -9nf ${PROJECT_BINARY_DIR}/changelog
    DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog
    VERBATIM)
add_custom_target(tarquil_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/data/copyright ${changelog_gz}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
include(CPack)
