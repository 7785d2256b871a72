# quenda_add_library(NAME SOURCES a.cpp ... DEPS target ...)
# A static library for one layer folder; its headers are included as "platform/runtime/X.h",
# "records/Y.h" and so on, relative to src/. Each library puts only its own folder in the include
# path of itself and of what links it, so a folder that includes a header of a folder it does not
# stand on (one above it, or beside it) fails to build.
function(quenda_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(view ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${view}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${view})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# quenda_add_test(NAME SOURCES a_test.cpp ... DEPS target ...)
# A GoogleTest executable whose cases are registered with CTest one by one.
# LOCK names a resource that the binary's cases hold one at a time (say, the machine's
# capacity to drive real windows without missing keys under load). TIMEOUT is each case's limit
# in seconds (300 unless given).
function(quenda_add_test name)
  cmake_parse_arguments(ARG "" "LOCK;TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUENDA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QUENDA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(properties TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LOCK)
    list(APPEND properties RESOURCE_LOCK ${ARG_LOCK})
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${properties})
endfunction()
