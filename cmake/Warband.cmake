# Common settings for every target of the project.
#
# Sources are UTF-8; every narrow literal is compiled to Shift-JIS so that log lines, message boxes and drawn
# labels carry the game's own bytes.

find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(Threads REQUIRED)

add_library(warband_options INTERFACE)
target_compile_options(warband_options INTERFACE
    -Wall -Wextra -Wno-unused-parameter
    $<$<BOOL:${WARBAND_WERROR}>:-Werror>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(warband_options INTERFACE -finput-charset=UTF-8 -fexec-charset=CP932 -Wshadow=local)
else()
    # Only the fuzz targets are built with clang, which knows no other execution character set: their
    # literals stay UTF-8, which changes log and message texts but nothing a parser does.
    target_compile_options(warband_options INTERFACE -Wshadow-uncaptured-local)
endif()
target_include_directories(warband_options INTERFACE ${CMAKE_SOURCE_DIR})
if(WARBAND_FUZZ)
    # Coverage for the fuzzer in every library the targets link. -O1 as libFuzzer advises: unoptimised, the
    # instrumented triangle kernels take minutes and gigabytes each to compile, and the targets run slower.
    target_compile_options(warband_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -g -O1)
    target_link_options(warband_options INTERFACE -fsanitize=address,undefined)
endif()
if(WARBAND_SANITIZE)
    # -O1 as the sanitizers' own guides advise: unoptimised, the software rasterizer makes the whole-game
    # tests several times slower, and the checks find the same faults.
    target_compile_options(warband_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1)
    target_link_options(warband_options INTERFACE -fsanitize=address,undefined)
endif()

# warband_library(name SOURCES ... [DEPS ...]): one static library of the project.
function(warband_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC warband_options ${ARG_DEPS})
endfunction()

# Every test runs with the project's sanitizer suppressions (leaks inside system libraries only).
set(WARBAND_TEST_ENV
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "SDL_VIDEODRIVER=dummy" "SDL_AUDIODRIVER=dummy")

# warband_test(name SOURCES ... DEPS ... [ENV ...] [FIXTURE f]): one GoogleTest binary; each test case is
# registered with CTest, with the project's environment and ENV, and after the CTest fixture f when given.
function(warband_test name)
    cmake_parse_arguments(ARG "" "FIXTURE" "SOURCES;DEPS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE warband_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    include(GoogleTest)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
    # The discovered tests get their properties from a file of their own, read after the list of them: handed
    # through gtest_discover_tests, the entries of the environment would each be read as a property.
    set(properties "ENVIRONMENT [==[${WARBAND_TEST_ENV};${ARG_ENV}]==]")
    if(ARG_FIXTURE)
        string(APPEND properties " FIXTURES_REQUIRED ${ARG_FIXTURE}")
    endif()
    set(file "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
    file(WRITE ${file} "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ${properties})\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
