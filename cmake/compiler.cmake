# Compiler flags, the compiler cache and the precompiled headers.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
  message(FATAL_ERROR "Vorn Pets needs clang 16 or newer (GCC 12 double-frees temporaries in a co_await). "
                      "Configure with one of the presets: cmake --preset dev")
endif()

# The flags are kept in one list because the precompiled headers must be built with exactly the same ones.
set(CMAKE_CXX_FLAGS_DEBUG "")
set(CMAKE_CXX_FLAGS_RELEASE "")
set(VORN_FLAGS -std=c++20 -ffp-contract=off -pthread -DFMT_SHARED -Wall -Wextra -Wno-unused-parameter
               -Wno-missing-field-initializers -Wno-mismatched-tags -Wshorten-64-to-32
               -Wimplicit-int-conversion -fno-color-diagnostics)
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  list(APPEND VORN_FLAGS -O2 -DNDEBUG)
else()
  list(APPEND VORN_FLAGS -O0 -gline-tables-only -gdwarf-4 -D_GLIBCXX_ASSERTIONS)
endif()
if(VORN_WERROR)
  list(APPEND VORN_FLAGS -Werror)
endif()
if(VORN_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
  list(APPEND VORN_FLAGS ${sanitizers})
  add_link_options(${sanitizers})
endif()
add_compile_options(${VORN_FLAGS})
# Each test program carries the line tables of the whole client: compressed, they take half the disk.
add_link_options(-fuse-ld=mold -pthread -Wl,--compress-debug-sections=zlib)
# The loader looks each symbol up in the libraries in the order in which the program names them. The C and C++ runtimes
# came last, after some twenty others, and the cryptography and database libraries, which bind thousands of their own
# symbols at load, nearly so: naming them first finds most symbols at the second or third try rather than the
# twentieth. None of the libraries that they now precede defines a name of theirs, so every symbol binds as before.
add_link_options(-Wl,--push-state,--no-as-needed -lstdc++ -lm -lgcc_s -lc -Wl,--as-needed -lcrypto -lsqlite3
                 -Wl,--pop-state)
include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# In depend mode the cache hashes the headers as they are after the compile: a header saved while a file that includes
# it is being compiled must keep that object out of the cache, so the checks of the headers' times stay on.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_PCH_EXTSUM=1
      CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# Precompiles system headers into build/<preset>/<name>.pch. CMake's own support writes the checkout's path into the
# file, and then no two checkouts share a cached object. The .sum file stands for the header in the cache's key.
function(vorn_precompile name)
  set(pch ${PROJECT_BINARY_DIR}/${name}.pch)
  list(TRANSFORM ARGN PREPEND "-include;" OUTPUT_VARIABLE includes)
  add_custom_command(
    OUTPUT ${pch}
    COMMAND ${CMAKE_CXX_COMPILER} ${VORN_FLAGS} ${includes} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
            -MD -MF ${pch}.d -x c++-header /usr/include/stdc-predef.h -o ${pch}
    COMMAND sh -c "\"$0\" \"$@\" -E -x c++ /dev/null | md5sum > \"${pch}.sum\""
            ${CMAKE_CXX_COMPILER} ${VORN_FLAGS} ${includes}
    DEPFILE ${pch}.d
    COMMENT "Precompiling the ${name} headers"
    VERBATIM)
  add_custom_target(${name}_pch DEPENDS ${pch})
endfunction()

set(standard_headers algorithm array chrono cmath coroutine cstdint deque functional limits map memory numeric optional
                     set span stdexcept string string_view tuple typeindex unordered_map unordered_set utility variant
                     vector fmt/format.h)
vorn_precompile(standard ${standard_headers})
if(VORN_TESTS)
  vorn_precompile(testing ${standard_headers} filesystem gtest/gtest.h gmock/gmock.h)
endif()
