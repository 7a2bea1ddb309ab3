# `cpack -G DEB` makes tessarin_<version>_amd64.deb from the install rules, with
# the library dependencies read off the binaries by dpkg-shlibdeps. The desktop
# database, MIME database and icon cache are refreshed by the dpkg triggers of
# the packages that own them, so the package needs no maintainer scripts.
set(TESSARIN_PACKAGE_MAINTAINER "Tessarin developers <tessarin@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

# Debian wants a copyright file and a changelog in the package's doc folder.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tessarin)
string(TIMESTAMP TESSARIN_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(resources/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog
  COMMENT "Compressing the package changelog")
add_custom_target(tessarin-changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
add_dependencies(tessarin-installed tessarin-changelog)
install(FILES resources/copyright ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz DESTINATION ${doc_dir})

set(CPACK_PACKAGE_NAME tessarin)
set(CPACK_PACKAGE_VENDOR "Tessarin developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "texture atlas packer for games")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessarin packs many small pictures (image files, spacer rectangles, glyph\n"
    "cells of a font, animation frame sets) into one texture atlas and exports\n"
    "the texture as a PNG with a descriptor for game engines. The package holds\n"
    "the desktop application tessarin and the command-line packer tessarin-pack\n"
    "for build pipelines.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TESSARIN_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
