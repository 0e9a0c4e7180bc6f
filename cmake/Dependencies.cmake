# Third-party libraries the engine links, gathered into one interface target.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
find_package(ZLIB REQUIRED)
find_package(Boost REQUIRED)
find_library(LZF_LIBRARY lzf REQUIRED)
find_path(LZF_INCLUDE_DIR lzf.h PATH_SUFFIXES liblzf REQUIRED)

add_library(qz_deps INTERFACE)
target_include_directories(qz_deps INTERFACE ${LZF_INCLUDE_DIR})
target_link_libraries(qz_deps INTERFACE
  PkgConfig::LUA51 ZLIB::ZLIB Boost::headers ${LZF_LIBRARY} Threads::Threads ${CMAKE_DL_LIBS})

# SDL2 is included only by the platform layers' own sources.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(qz_deps INTERFACE PkgConfig::SDL2)

# Bullet is included only by the physics layer's own sources (its single-precision libraries).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
target_link_libraries(qz_deps INTERFACE PkgConfig::BULLET)
