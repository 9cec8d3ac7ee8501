# Window, GL, fonts and sound for the engine's render, audio and SDL backend folders: SDL2, SDL2_ttf,
# SDL2_mixer, libepoxy (the GL loader) and stb_image_write (header only, implemented in one source).
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
find_path(STB_INCLUDE_DIR stb/stb_image_write.h REQUIRED)

target_include_directories(plateful_core SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_link_libraries(plateful_core PUBLIC SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer
                                           PkgConfig::EPOXY)
