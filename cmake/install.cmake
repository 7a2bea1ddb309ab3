# Install rules. The programs read nothing but the user's files at run time (the
# icons are compiled in), so an installed tree is the two programs, their manual
# pages and what a desktop needs to list the application and open project files
# with it. Every destination is relative, so any --prefix works.
include(GNUInstallDirs)

find_program(HELP2MAN help2man REQUIRED)

# The manual pages are made from the programs' own --help and --version output,
# so they never drift from the options. A sanitizer build's leak report at exit
# would fail the page, so leak checking is off for that one run.
set(man_dir ${CMAKE_CURRENT_BINARY_DIR}/man)
set(man_pages)
function(tessarin_man_page program summary)
  set(page ${man_dir}/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${HELP2MAN} --no-info --name=${summary} --output=${page} $<TARGET_FILE:${program}>
    COMMAND gzip -9nf ${page}
    DEPENDS ${program}
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(man_pages ${man_pages} ${page}.gz PARENT_SCOPE)
endfunction()

install(TARGETS tessarin-pack RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
tessarin_man_page(tessarin-pack "pack pictures into a texture atlas from the command line")

if(TARGET tessarin)
  install(TARGETS tessarin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  tessarin_man_page(tessarin "texture atlas packer for games")
  install(FILES resources/tessarin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES resources/tessarin.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  foreach(size ${TESSARIN_APP_ICON_SIZES})
    install(FILES ${app_icon_dir}/tessarin-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tessarin.png)
  endforeach()
endif()

add_custom_target(tessarin-man ALL DEPENDS ${man_pages})

# Everything the install rules take from the build, so a packaging build can
# make just that instead of every test and benchmark.
add_custom_target(tessarin-installed)
add_dependencies(tessarin-installed tessarin-pack tessarin-man)
if(TARGET tessarin)
  add_dependencies(tessarin-installed tessarin)
endif()

include(cmake/package.cmake)
