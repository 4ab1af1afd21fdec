# The three kinds of target. Each folder's CMakeLists.txt is a call or two of these:
#
#   vorn_library(name [USES library...] [LIBS third-party...] [SOURCES file...] [CLIENT] [TESTING])
#   vorn_program(name [USES library...] [LIBS third-party...] [SOURCES file...] [TESTING])
#   vorn_test(name [USES library...] [LIBS third-party...] [SOURCES file...] [ONLY_APART reason])
#
# SOURCES defaults to every .cpp file below the folder, except in folders with a CMakeLists.txt of their own.
# USES names our own libraries and is transitive; "client" stands for all libraries marked CLIENT.
# RUNS names programs that a library starts; they are built with every program that uses it.
# TESTING makes GoogleTest available.
# A test program whose tests share its process (it does not use test_game, which gives each its own) is also run whole,
# in an order shuffled anew each time, so that no test passes only for what the ones before it left; GoogleTest prints
# the seed that repeats the order. ONLY_APART leaves that run out, with the reason.
#
# Libraries are OBJECT libraries, because a static one would drop the files that only register themselves.

# Adds every folder below `root` that has a CMakeLists.txt.
function(vorn_add_folders root)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    add_subdirectory(${folder})
  endforeach()
endfunction()

function(_vorn_folder_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CMakeLists.txt)
  list(REMOVE_ITEM lists CMakeLists.txt)
  foreach(list IN LISTS lists)
    cmake_path(GET list PARENT_PATH folder)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

function(_vorn_set_up name)
  cmake_parse_arguments(arg "CLIENT;TESTING" "" "USES;LIBS;SOURCES;RUNS" ${ARGN})
  if(NOT arg_SOURCES)
    _vorn_folder_sources(arg_SOURCES)
  endif()
  set(headers standard)
  if(arg_TESTING)
    set(headers testing)
    list(APPEND arg_LIBS GTest::gmock GTest::gtest)
  endif()
  set(pch ${PROJECT_BINARY_DIR}/${headers}.pch)
  target_sources(${name} PRIVATE ${arg_SOURCES})
  target_compile_options(${name} PRIVATE "SHELL:-include-pch ${pch}")
  set_source_files_properties(${arg_SOURCES} PROPERTIES OBJECT_DEPENDS ${pch})
  add_dependencies(${name} ${headers}_pch)
  target_link_libraries(${name} PRIVATE ${arg_LIBS})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX VORN_USES "${arg_USES}" VORN_LIBS "${arg_LIBS}"
                                           VORN_RUNS "${arg_RUNS}")
  if(arg_CLIENT)
    set_property(GLOBAL APPEND PROPERTY VORN_CLIENT ${name})
  endif()
endfunction()

function(vorn_library name)
  add_library(${name} OBJECT ${CMAKE_CURRENT_LIST_FILE})
  _vorn_set_up(${name} ${ARGN})
endfunction()

function(vorn_program name)
  add_executable(${name})
  _vorn_set_up(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY VORN_PROGRAMS ${name})
endfunction()

function(vorn_test name)
  cmake_parse_arguments(arg "" "ONLY_APART" "" ${ARGN})
  vorn_program(${name} TESTING USES test_main ${arg_UNPARSED_ARGUMENTS})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 600)
  if(NOT arg_ONLY_APART)
    set_property(TARGET ${name} PROPERTY VORN_RUN_WHOLE TRUE)
  endif()
endfunction()

function(_vorn_add_whole_run program linked)
  get_target_property(whole ${program} VORN_RUN_WHOLE)
  if(whole AND NOT "test_game" IN_LIST linked)
    add_test(NAME ${program}.Whole COMMAND ${program} --gtest_shuffle)
    set_tests_properties(${program}.Whole PROPERTIES TIMEOUT 600)
  endif()
endfunction()

# Gives each program the objects of all the libraries that it uses. Runs once every folder has been added.
function(vorn_link_programs)
  get_property(programs GLOBAL PROPERTY VORN_PROGRAMS)
  get_property(client GLOBAL PROPERTY VORN_CLIENT)
  foreach(program IN LISTS programs)
    get_target_property(waiting ${program} VORN_USES)
    set(linked "")
    while(waiting)
      list(POP_FRONT waiting library)
      if(library STREQUAL "client")
        list(APPEND waiting ${client})
      elseif(NOT library IN_LIST linked)
        list(APPEND linked ${library})
        get_target_property(uses ${library} VORN_USES)
        get_target_property(libs ${library} VORN_LIBS)
        get_target_property(runs ${library} VORN_RUNS)
        if(runs)
          add_dependencies(${program} ${runs})
        endif()
        list(APPEND waiting ${uses})
        list(TRANSFORM libs REPLACE "(.+)" "$<LINK_ONLY:\\1>")
        target_sources(${program} PRIVATE $<TARGET_OBJECTS:${library}>)
        set_property(TARGET ${program} APPEND PROPERTY LINK_LIBRARIES ${libs})
      endif()
    endwhile()
    _vorn_add_whole_run(${program} "${linked}")
  endforeach()
endfunction()
