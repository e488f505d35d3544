# Install rules and the Debian package, in one place; included by the top-level
# CMakeLists.txt after the folders, so that it sees every target the build has.
#
# Layout below the prefix (/usr in the package):
#   bin/                      the programs
#   lib/orvanta/              the shared libraries (private: nothing else links them)
#   lib/orvanta/plugins/      the host's plug-in modules (Host::PluginLoader::directoryFor)
#   share/orvanta/            data files
#   share/applications/, share/icons/hicolor/, share/metainfo/, share/man/man1/
# Every file finds the others relative to itself ($ORIGIN), so an unpacked package runs from
# any folder. Test programs, benchmarks, fuzzers, the gallery and the screenshot tools are
# not installed.
include(GNUInstallDirs)

set(ORV_INSTALL_LIBDIR lib/orvanta)
set(ORV_INSTALL_PLUGINDIR ${ORV_INSTALL_LIBDIR}/plugins)
set(ORV_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/orvanta)

add_subdirectory(packaging)

# RUNPATH, not RPATH, so that LD_LIBRARY_PATH can still override it.
function(_orv_install_runtime destination runpath)
    foreach(target IN LISTS ARGN)
        if(NOT TARGET ${target})
            continue()
        endif()
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "${runpath}")
        target_link_options(${target} PRIVATE LINKER:--enable-new-dtags)
        install(TARGETS ${target} RUNTIME DESTINATION ${destination} LIBRARY DESTINATION ${destination}
                NAMELINK_SKIP)
    endforeach()
endfunction()

_orv_install_runtime(${CMAKE_INSTALL_BINDIR} "$ORIGIN/../${ORV_INSTALL_LIBDIR}" velmora-host OrvantaMailImport
                     OrvantaPlus)
_orv_install_runtime(${ORV_INSTALL_LIBDIR} "$ORIGIN" OrvVisual OrvHostCore OrvHostWidgets OrvComponents)
# add_orv_plugin() lists the plug-ins to install; those of the tests are not among them.
get_property(plugins GLOBAL PROPERTY ORV_INSTALLED_PLUGINS)
_orv_install_runtime(${ORV_INSTALL_PLUGINDIR} "$ORIGIN/.." ${plugins})

install(FILES ${ORV_DESKTOP_ENTRIES} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORV_METAINFO_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${ORV_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${ORV_ICON_THEME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(DIRECTORY ${ORV_ICON_SVGS}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        FILES_MATCHING PATTERN "*.svg")

# The Debian package: `cpack -G DEB` in a build configured with CMAKE_INSTALL_PREFIX=/usr
# (the `package` preset). Dependencies come from the libraries the files link
# (dpkg-shlibdeps); the fonts the pixel-exact forms are laid out with are found at run time
# and so named here. Qt's X11 platform plug-in comes with libqt6gui6; Wayland, the desktop's
# platform theme and xdg-open (links and attachments opened in other programs) are recommended.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanta)
set(CPACK_PACKAGE_VENDOR Orvanta)
set(CPACK_PACKAGE_CONTACT "Orvanta <podpora@orvanta.cz>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Orvanta add-ons for the Velmora contact manager")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orvanta add-ons for the Velmora contact manager
 The e-mail import OrvantaMailImport stores e-mails and their attachments with the
 firms and persons of the contact database, the information browser OrvantaPlus shows
 and updates information pages, and velmora-host is the host shell that runs them.
 The user interface is Czech.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps must find the package's own private libraries, not look them up in Debian.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-qpa-plugins, xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
