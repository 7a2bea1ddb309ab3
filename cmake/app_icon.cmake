# The application icon: painted by tessarin-app-icon at the usual hicolor sizes
# at build time, compiled into the application (the window icon of every
# window) and installed into the icon theme by install.cmake.
set(TESSARIN_APP_ICON_SIZES 16 22 24 32 48 64 128 256)
set(app_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/app-icon)
set(app_icon_files)
foreach(size ${TESSARIN_APP_ICON_SIZES})
  list(APPEND app_icon_files ${app_icon_dir}/tessarin-${size}.png)
endforeach()

add_executable(tessarin-app-icon resources/draw_app_icon.cpp)
target_link_libraries(tessarin-app-icon PRIVATE tessarin_icon_painting)
add_custom_command(OUTPUT ${app_icon_files}
  COMMAND tessarin-app-icon ${app_icon_dir} ${TESSARIN_APP_ICON_SIZES}
  DEPENDS tessarin-app-icon
  COMMENT "Painting the application icon")
qt_add_resources(tessarin_app app_icon PREFIX "/app-icon" BASE ${app_icon_dir} FILES ${app_icon_files})
