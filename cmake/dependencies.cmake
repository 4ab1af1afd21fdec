# Third-party libraries; scripts/packages.txt lists the Debian packages that hold them.

find_package(PkgConfig REQUIRED)
pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
pkg_check_modules(pixman REQUIRED IMPORTED_TARGET pixman-1)
pkg_check_modules(freetype REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(pugixml REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(physfs REQUIRED IMPORTED_TARGET physfs)
pkg_check_modules(openssl REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(sqlite REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(utf8proc REQUIRED IMPORTED_TARGET libutf8proc)
pkg_check_modules(spdlog REQUIRED IMPORTED_TARGET spdlog)
pkg_check_modules(zlib REQUIRED IMPORTED_TARGET zlib)
find_package(Boost 1.81 REQUIRED COMPONENTS json)
link_libraries(fmt)

# The program opens these itself when it first needs them (engine/base/late_library.h), so only their headers are used.
foreach(module SDL2_mixer libcurl)
  pkg_check_modules(${module} REQUIRED ${module})
  add_library(late_${module} INTERFACE)
  target_include_directories(late_${module} SYSTEM INTERFACE ${${module}_INCLUDE_DIRS})
endforeach()

if(VORN_TESTS)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
  include(GoogleTest)
endif()

# These bring -D flags that we do not need and that would clash with the precompiled headers.
foreach(target PkgConfig::sdl GTest::gtest GTest::gmock)
  if(TARGET ${target})
    set_target_properties(${target} PROPERTIES INTERFACE_COMPILE_OPTIONS "" INTERFACE_COMPILE_DEFINITIONS "")
  endif()
endforeach()
