# Build helpers shared by every directory.

if(QDT_SANITIZE AND QDT_TSAN)
  message(FATAL_ERROR "QDT_SANITIZE and QDT_TSAN cannot be combined: the sanitizers exclude each other")
endif()
if(QDT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # The runtime options every program of this build starts with (qdt_program).
  add_library(QDTSanitizerDefaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp)
endif()
if(QDT_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(QDT_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Coverage for libFuzzer in every library the fuzz targets link.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
add_compile_options(-Wall -Wextra)
include(QDTMakerModels)

# qdt_library(<name> SOURCES ... [LIBS ...] [INCLUDES ...])
# A shared library of the system (deliverable); its directory is its public include path.
function(qdt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_INCLUDES})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# qdt_program(<target>): an executable of the system, tests included; in the
# sanitized build it carries the runtime's default options.
function(qdt_program target)
  if(TARGET QDTSanitizerDefaults)
    target_link_libraries(${target} PRIVATE QDTSanitizerDefaults)
  endif()
endfunction()

# qdt_test(<name> SOURCES ... [LIBS ...])
# A GoogleTest executable registered with CTest; it runs in its own build directory.
# Tests and benchmarks see the shared test support (common/logger/testing).
function(qdt_test name)
  if(NOT QDT_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} QDTTestSupport GTest::gtest GTest::gtest_main GTest::gmock pthread)
  qdt_program(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# qdt_machine_tests(SOURCES ... THIS_MACHINE <name> FIXTURE <name> FIXTURE_SOURCE <file>
#                   [LIBS ...] [DEFINITIONS ...] [DEPENDS ...])
# The same tests as two programs (MachineUnderTest.h): one reads this machine,
# the other the fixture that FIXTURE_SOURCE installs, so a constant of one
# machine cannot hide in them.
function(qdt_machine_tests)
  if(NOT QDT_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "THIS_MACHINE;FIXTURE;FIXTURE_SOURCE" "SOURCES;LIBS;DEFINITIONS;DEPENDS" ${ARGN})
  set(thisMachine ${PROJECT_SOURCE_DIR}/common/logger/testing/ThisMachine.cpp)
  foreach(pair "${ARG_THIS_MACHINE};${thisMachine}" "${ARG_FIXTURE};${ARG_FIXTURE_SOURCE}")
    list(GET pair 0 program)
    list(GET pair 1 machineSource)
    qdt_test(${program} SOURCES ${ARG_SOURCES} ${machineSource} LIBS ${ARG_LIBS})
    if(ARG_DEFINITIONS)
      target_compile_definitions(${program} PRIVATE ${ARG_DEFINITIONS})
    endif()
    if(ARG_DEPENDS)
      add_dependencies(${program} ${ARG_DEPENDS})
    endif()
  endforeach()
endfunction()

# qdt_benchmark(<name> SOURCES ... [LIBS ...])
# A Google Benchmark executable; CTest runs it once, briefly, so it keeps working.
function(qdt_benchmark name)
  if(NOT QDT_BUILD_BENCH)
    return()
  endif()
  find_package(benchmark REQUIRED)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} QDTTestSupport benchmark::benchmark benchmark::benchmark_main pthread)
  qdt_program(${name})
  if(QDT_BUILD_TESTS)
    add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0.001)
  endif()
endfunction()

# qdt_fuzzer(<name> SOURCES ... [LIBS ...])
# A libFuzzer target; built with clang and QDT_BUILD_FUZZ. Every target has the
# shared fuzz support (common/fuzzing) and joins qdt-fuzzers, the target that
# builds them all. The test build makes the same source a replay program,
# <name>Replay, that CTest runs on the target's own seeds, so the fuzz sources
# keep building and their seeds keep passing between fuzzing runs.
if(QDT_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_custom_target(qdt-fuzzers)
endif()
function(qdt_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(QDT_BUILD_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} QDTFuzzing)
    add_dependencies(qdt-fuzzers ${name})
  endif()
  if(QDT_BUILD_TESTS AND NOT QDT_BUILD_FUZZ)
    add_executable(${name}Replay ${ARG_SOURCES} ${QDT_FUZZ_REPLAY_MAIN})
    target_link_libraries(${name}Replay PRIVATE ${ARG_LIBS} QDTFuzzing)
    qdt_program(${name}Replay)
    add_test(NAME ${name}Replay COMMAND ${name}Replay)
    set_tests_properties(${name}Replay PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# qdt_plugin(...): provider plug-ins with their CIMOM registration (defined with the CIMOM host).
include(QDTPlugin OPTIONAL)
