# Installing and the Debian package. `cmake --install build` puts the
# programs, levtool's drawing module, the picture archive, the manual pages, the menu entry with its
# icon and software centre entry, levtool's bash completion (written from its command table) and the documentation under the prefix;
# `cpack -G DEB` in the build folder (or tools/package/makedeb.sh) makes
# the .deb, its dependencies found from the libraries the programs link.
include(GNUInstallDirs)

# The package always installs under /usr; the pages name its paths.
set(PACKAGE_PREFIX /usr)
set(PACKAGE_MAINTAINER "Level Editor Developers <leveleditor@example.org>" CACHE STRING
  "Maintainer named in the Debian package")
set(PICTURES_DAT ${PACKAGE_PREFIX}/share/leveleditor/pictures.dat)
set(DOCDIR ${PACKAGE_PREFIX}/share/doc/leveleditor)
# Dates of the build (SOURCE_DATE_EPOCH when set, for reproducible builds).
string(TIMESTAMP RELEASE_DATE_RFC2822 "%a, %d %b %Y 00:00:00 +0000" UTC)
string(TIMESTAMP MANUAL_DATE "%Y-%m-%d" UTC)
set(PKG ${CMAKE_BINARY_DIR}/package)

# The manual pages, with the editor's key list and the check's rules put in
# by makemanual, compressed as Debian installs them.
add_executable(makemanual tools/manual/makemanual.cpp)
# The key list's wording is read from editor/keytext.h, plain text with no
# Allegro and no handler: no editor is compiled in or linked.
target_link_libraries(makemanual PRIVATE level)
set(MANUAL_PAGES)
foreach(page leveleditor.6 levtool.1)
  configure_file(tools/manual/${page}.in ${PKG}/${page}.in @ONLY)
  add_custom_command(OUTPUT ${PKG}/${page}
    COMMAND makemanual ${PKG}/${page}.in ${PKG}/${page}.new
    COMMAND ${WRITE_IF_CHANGED} ${PKG}/${page}
    DEPENDS makemanual ${PKG}/${page}.in
    COMMENT "Writing the manual page ${page}")
  add_custom_command(OUTPUT ${PKG}/${page}.gz
    COMMAND gzip -9nf -k ${PKG}/${page}
    DEPENDS ${PKG}/${page})
  list(APPEND MANUAL_PAGES ${PKG}/${page}.gz)
endforeach()
# levtool's bash completion, written from its command table.
add_executable(makecompletion tools/package/makecompletion.cpp)
target_link_libraries(makecompletion PRIVATE levtoolcore level)
add_custom_command(OUTPUT ${PKG}/levtool.bash-completion
  COMMAND makecompletion ${PKG}/levtool.bash-completion.new
  COMMAND ${WRITE_IF_CHANGED} ${PKG}/levtool.bash-completion
  DEPENDS makecompletion
  COMMENT "Writing levtool's bash completion")
# A package made here is native to the project: its changelog is changelog.gz.
configure_file(tools/package/changelog.in ${PKG}/changelog @ONLY)
add_custom_command(OUTPUT ${PKG}/changelog.gz
  COMMAND gzip -9nf -k ${PKG}/changelog
  DEPENDS ${PKG}/changelog)
configure_file(tools/package/leveleditor.sh ${PKG}/leveleditor @ONLY)
# The entry of a desktop software centre (AppStream), named by its id.
set(METAINFO org.example.leveleditor.metainfo.xml)
configure_file(tools/package/leveleditor.metainfo.xml.in ${PKG}/${METAINFO} @ONLY)

# The menu's icon: a ship of the archive in team colours, in three sizes.
set(ICON_SIZES 32 48 64)
set(ICONS)
foreach(size ${ICON_SIZES})
  list(APPEND ICONS ${PKG}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${ICONS}
  COMMAND makepictures --icons ${CMAKE_BINARY_DIR}/bin/pictures.dat ${PKG}/icon ${ICON_SIZES}
  DEPENDS makepictures ${CMAKE_BINARY_DIR}/bin/pictures.dat
  COMMENT "Drawing the icons")
add_custom_target(packagefiles ALL DEPENDS ${MANUAL_PAGES} ${PKG}/changelog.gz ${ICONS}
  ${PKG}/levtool.bash-completion)

install(PROGRAMS ${PKG}/leveleditor DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS levtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS leveleditor RUNTIME DESTINATION lib/leveleditor)
# levtool's drawing module, where levtool looks for it: ../lib/leveleditor/
# from its own folder.
install(TARGETS levtool-draw LIBRARY DESTINATION lib/leveleditor)
# The Python module where Debian's python3 looks for the modules of its
# packages (/usr/lib/python3/dist-packages under the package's prefix).
set(PYTHON_MODULE_DIR lib/python3/dist-packages CACHE STRING
  "Where the Python module leveleditor is installed, under the prefix")
install(TARGETS pymodule LIBRARY DESTINATION ${PYTHON_MODULE_DIR})
install(FILES ${CMAKE_BINARY_DIR}/bin/pictures.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/leveleditor)
install(FILES ${PKG}/leveleditor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PKG}/levtool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES tools/package/leveleditor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PKG}/${METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${ICON_SIZES})
  install(FILES ${PKG}/icon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME leveleditor.png)
endforeach()
install(FILES ${PKG}/levtool.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME levtool)
install(FILES docs/example.lev docs/examples/castle.lev docs/examples/castle-new.lev
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/leveleditor/examples)
install(FILES README.md docs/level-json.md docs/editor.png docs/levtool-render.png docs/levtool-diff.png
  tools/package/copyright
  ${PKG}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/leveleditor)

set(CPACK_PACKAGE_NAME leveleditor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "level editor of a real-time strategy game set in the solar system")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A level designer lays out one scenario on a large two-dimensional map:
ships, stations, asteroids, habitats and billboards of 100 unit types for
12 teams, the teams, the place and date of the scenario, and 25 triggers.
The editor saves and loads .lev text files, which the game reads too.
.
levtool checks, describes, draws, converts and compares level files from
the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A tool for making the game's levels, not a game: its programs live in bin/.
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Python module links no libpython, so dpkg-shlibdeps finds no
# dependency of it: the interpreter it was built for is named here, as
# Debian names it for a compiled module.
math(EXPR PYTHON_NEXT_MINOR "${PYTHON_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "python3 (>= ${PYTHON_VERSION_MAJOR}.${PYTHON_VERSION_MINOR}~), python3 (<< ${PYTHON_VERSION_MAJOR}.${PYTHON_NEXT_MINOR})")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)

# The package made, unpacked and its programs run (tests/package).
if(BUILD_TESTING)
  add_test(NAME package COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/test_package.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package PROPERTIES LABELS package TIMEOUT 300)
endif()
