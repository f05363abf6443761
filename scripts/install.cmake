# Installation and the Debian package. `cmake --install build` puts the
# launcher `verali` in bin (the program itself in libexec/verali), the help
# document, copyright and changelog in share/doc/verali, the desktop entry,
# the icon the program draws of itself and the manual page in their usual
# places; `cpack` in the build directory makes verali_<version>_<arch>.deb,
# which lintian passes without errors or warnings (scripts/check_package.sh).
include(GNUInstallDirs)

# The icon: a headless run of the program draws an ellipse with its foci
# (scripts/icon.keys.in); make_icon cuts the graph window out of the screenshot.
add_executable(make_icon ${CMAKE_SOURCE_DIR}/scripts/make_icon.cpp)
target_link_libraries(make_icon PRIVATE PNG::PNG)
set(icon_screen ${CMAKE_BINARY_DIR}/icon-screen.png)
set(icon ${CMAKE_BINARY_DIR}/verali.png)
set(ICON_SCREEN ${icon_screen})
configure_file(${CMAKE_SOURCE_DIR}/scripts/icon.keys.in ${CMAKE_BINARY_DIR}/icon.keys @ONLY)
# The graph window of the VGA 640x480 screen is panel 2, centred on
# (406, 240): the square of 400 pixels from (206, 40) holds the ellipse.
add_custom_command(
  OUTPUT ${icon}
  COMMAND verali --headless --adapter vga:2 --seed 1 --keys ${CMAKE_BINARY_DIR}/icon.keys
  COMMAND make_icon ${icon_screen} 206 40 400 256 ${icon}
  DEPENDS verali make_icon ${CMAKE_BINARY_DIR}/icon.keys
  COMMENT "Drawing the desktop icon"
  VERBATIM)
add_custom_target(verali_icon ALL DEPENDS ${icon})

# The launcher finds the program and the help document relative to itself.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/verali)
set(program_dir ${CMAKE_INSTALL_LIBEXECDIR}/verali)
file(RELATIVE_PATH RELATIVE_DOC_DIR /${CMAKE_INSTALL_BINDIR} /${doc_dir})
file(RELATIVE_PATH RELATIVE_PROGRAM /${CMAKE_INSTALL_BINDIR} /${program_dir}/verali)
configure_file(${CMAKE_SOURCE_DIR}/scripts/verali.in ${CMAKE_BINARY_DIR}/launcher/verali @ONLY)

install(TARGETS verali RUNTIME DESTINATION ${program_dir})
# Without the compiler's .comment section, as Debian's own packages are
# (CPack's strip keeps it).
if(CMAKE_OBJCOPY)
  install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program_dir}/verali\")")
endif()
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/verali DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(doc ${CMAKE_SOURCE_DIR}/docs/VERALI.DOC ${CMAKE_SOURCE_DIR}/VERALI.DOC)
  if(EXISTS ${doc})
    install(FILES ${doc} DESTINATION ${doc_dir})
  endif()
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/docs/verali.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
# Manual pages are installed compressed, as Debian's policy asks.
set(manual ${CMAKE_BINARY_DIR}/verali.1.gz)
add_custom_command(
  OUTPUT ${manual}
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/docs/verali.1 > ${manual}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/verali.1
  COMMENT "Compressing the manual page")
add_custom_target(verali_manual ALL DEPENDS ${manual})
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Who answers for the package; set it to a real address when publishing one.
set(VERALI_PACKAGE_CONTACT "Verali maintainers <maintainers@verali.example.org>"
    CACHE STRING "Maintainer of the Debian package: Name <mail>")
# The changelog of a native package, compressed as Debian's policy asks, and
# the copyright file.
configure_file(${CMAKE_SOURCE_DIR}/docs/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
set(changelog ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/changelog > ${changelog}
  DEPENDS ${CMAKE_BINARY_DIR}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(verali_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} ${CMAKE_SOURCE_DIR}/docs/copyright DESTINATION ${doc_dir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verali)
# One version: the project's, which --version prints and the changelog names.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VERALI_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Study conic sections on a keyboard-driven graph")
# Lines of at most 80 characters, as lintian wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "Type a second-degree equation, or build a curve from a focus and a directrix,
from two foci, as a circle, through five points or by a rotation. Verali
classifies the curve, describes it, draws it with its foci, vertices,
directrices, axes and asymptotes, animates the string construction of the
ellipse and the reflection property of the parabola, saves and retrieves
curves, prints the screen and explains itself. Made for the classroom: it
fills a projector's screen and is driven from the keyboard alone.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The desktop entry's categories are Education;Math.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# cairo and fontconfig draw the figures (Shift-F12, --export), in the DejaVu fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libpng16-16, zlib1g, libcairo2, libfontconfig1, fonts-dejavu-core")
# Speech (--speak) loads libspeechd when asked for: recommended, not needed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libspeechd2, speech-dispatcher")
set(CPACK_STRIP_FILES ON)
include(CPack)
