# Included by the top CMakeLists.txt when BUILD_TESTING is on; paths are
# from the source root.

# Tests: one executable per tests/test_*.cpp, all headless. Each links the
# libraries of the folders its #include lines name, and the support parts
# it uses, so a change elsewhere relinks no test.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)
set(SUPPORT ${CMAKE_SOURCE_DIR}/tests/support)
add_library(testbase STATIC ${SUPPORT}/testmain.cpp ${SUPPORT}/headless.cpp ${SUPPORT}/files.cpp
  ${SUPPORT}/commalocale.cpp ${SUPPORT}/allocations.cpp ${SUPPORT}/render_helpers.cpp ${SUPPORT}/script.cpp)
target_link_libraries(testbase PUBLIC core allegro4 GTest::gtest PRIVATE render input triggers)
# Paths of this build only where they are read, so that the other sources
# compile alike in every build folder.
target_compile_definitions(testbase PRIVATE
  TEST_ARCHIVE_PATH="${CMAKE_BINARY_DIR}/bin/pictures.dat" TEST_LOCPATH="${TEST_LOCPATH}")
add_library(testlevels STATIC ${SUPPORT}/levels.cpp)
target_link_libraries(testlevels PUBLIC testbase PRIVATE level)
add_library(testeditor STATIC ${SUPPORT}/editorscene.cpp)
target_link_libraries(testeditor PUBLIC testbase editor PRIVATE render input)

# test_links(SOURCE VAR): the libraries SOURCE's includes call for.
function(test_links src var)
  file(STRINGS ${src} includes REGEX "^#include \"")
  set(libs testbase)
  foreach(line ${includes})
    if(line MATCHES "^#include \"(core|render|input|triggers|level|editor)/")
      list(APPEND libs ${CMAKE_MATCH_1})
    elseif(line MATCHES "^#include \"levtool/draw/")
      list(APPEND libs levtooldraw)
    elseif(line MATCHES "^#include \"levtool/")
      list(APPEND libs levtoolcore)
    elseif(line MATCHES "^#include \"tests/support/editorscene.h\"")
      list(APPEND libs testeditor)
    elseif(line MATCHES "^#include \"tests/support/levels.h\"")
      list(APPEND libs testlevels)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES libs)
  set(${var} ${libs} PARENT_SCOPE)
  # A changed include line changes the links.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${src})
endfunction()

# test_layers reads the built libraries' symbols against Allegro's own, and
# test_levtool_windowless hides Allegro's library by its name.
list(GET ALLEGRO_LINK_LIBRARIES 0 ALLEGRO_LIBRARY)

file(GLOB TEST_SOURCES CONFIGURE_DEPENDS tests/test_*.cpp)
foreach(src ${TEST_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  test_links(${src} libs)
  target_link_libraries(${name} PRIVATE ${libs})
  add_dependencies(${name} pictures testlocale)
  file(STRINGS ${src} runs_levtool REGEX "LEVTOOL_PATH")
  if(runs_levtool)
    target_compile_definitions(${name} PRIVATE LEVTOOL_PATH="${CMAKE_BINARY_DIR}/bin/levtool")
    add_dependencies(${name} levtool)
  endif()
  file(STRINGS ${src} names_allegro REGEX "ALLEGRO_LIBRARY")
  if(names_allegro)
    target_compile_definitions(${name} PRIVATE ALLEGRO_LIBRARY="${ALLEGRO_LIBRARY}")
  endif()
  if(name STREQUAL "test_layers")
    add_dependencies(${name} core triggers level levtoolcore levtooldraw)
  endif()
  file(STRINGS ${src} reads_sources REGEX "SOURCE_DIR")
  if(reads_sources)
    target_compile_definitions(${name} PRIVATE SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR} PROPERTIES TIMEOUT 300 LABELS case)
  # The same program run whole, for the quick loop (the "quick" test preset):
  # one process a program instead of one a case halves the run.
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES LABELS whole TIMEOUT 600)
endforeach()

# End-to-end scripts: the real editor under a virtual display, a helper that
# clicks a window's close button where no window manager runs, and one that
# takes a picture of the display. The
# sanitizer build leaves them (and the benchmarks) to the normal build.
option(WINDOW_TESTS "Build and run the window tests under Xvfb" ON)
if(WINDOW_TESTS)
  pkg_check_modules(X11 REQUIRED x11)
  add_executable(closewindow tests/e2e/tools/closewindow.cpp)
  target_include_directories(closewindow PRIVATE ${X11_INCLUDE_DIRS})
  target_link_libraries(closewindow PRIVATE ${X11_LIBRARIES})
  # The driver presses keys and buttons through XTEST and counts the frames
  # the editor shows through DAMAGE.
  pkg_check_modules(XDRIVE REQUIRED x11 xtst xdamage)
  add_executable(drive tests/e2e/tools/drive.cpp)
  target_include_directories(drive PRIVATE ${XDRIVE_INCLUDE_DIRS})
  target_link_libraries(drive PRIVATE ${XDRIVE_LIBRARIES})
  file(GLOB E2E_SCRIPTS CONFIGURE_DEPENDS tests/e2e/test_*.sh)
  foreach(script ${E2E_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME e2e_${name} COMMAND bash ${script} ${CMAKE_BINARY_DIR}/bin)
    # The scripts run what the build made: the editor, its archive, the helper.
    # One at a time, since the editor's frame loop keeps a processor busy;
    # started first (the highest cost), so the headless tests and the fuzz
    # runs go on beside them.
    set_tests_properties(e2e_${name} PROPERTIES LABELS e2e TIMEOUT 600 RESOURCE_LOCK display COST 1000)
  endforeach()
endif()

# The fuzz targets under libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, built by clang in a folder of its own
# (build/fuzz) and run for a minute each by the tests fuzz_levelreader (the
# level reader), fuzz_datafilecheck (the datafile check against Allegro's
# loader) and fuzz_import (levtool's JSON import). Each run starts from the
# small corpus kept in tests/fuzz/corpus, the seeds made at build time and
# what earlier runs added in build/fuzz/corpus; a finding fails the test and
# leaves the input as build/fuzz/TARGET-crash-*. They run below the window
# tests' priority, so a window test beside one keeps its processor. The
# sanitizer build turns them off: the fuzzers are sanitized in their own build.
option(FUZZ_LEVEL_READER "Build and run the fuzz tests (needs clang)" ON)
find_program(CLANGXX clang++)
if(FUZZ_LEVEL_READER AND CLANGXX)
  include(ExternalProject)
  set(FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
  set(ARCHIVE ${CMAKE_BINARY_DIR}/bin/pictures.dat)
  # Left out of the normal build: the test fuzz_build builds it, so the quick
  # loop (no fuzz tests) never waits for clang.
  ExternalProject_Add(levelfuzz
    EXCLUDE_FROM_ALL TRUE
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz
    BINARY_DIR ${FUZZ_DIR}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTURES_DAT=${ARCHIVE}
      -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM}
    DEPENDS pictures
    INSTALL_COMMAND "")
  # Built again only when a file it may compile, or the archive it seeds
  # with, has changed.
  file(GLOB FUZZ_INPUTS CONFIGURE_DEPENDS
    tests/fuzz/*.cpp tests/fuzz/*.h tests/fuzz/CMakeLists.txt levtool/*.cpp levtool/*.h
    core/*.cpp core/*.h level/*.cpp level/*.h triggers/*.cpp triggers/*.h
    editor/*.cpp editor/*.h input/*.h render/*.cpp render/*.h)
  ExternalProject_Add_StepDependencies(levelfuzz build ${FUZZ_INPUTS} ${ARCHIVE})
  add_test(NAME fuzz_build COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target levelfuzz)
  set_tests_properties(fuzz_build PROPERTIES LABELS fuzz TIMEOUT 1800 FIXTURES_SETUP fuzzers COST 2000)
  foreach(target levelreader datafilecheck import)
    add_test(NAME fuzz_${target}
      COMMAND nice -n 10 ${FUZZ_DIR}/fuzz_${target} -max_total_time=60 -timeout=30 -rss_limit_mb=4096
        -print_final_stats=1 -dict=${CMAKE_SOURCE_DIR}/tests/fuzz/${target}.dict
        -artifact_prefix=${FUZZ_DIR}/${target}- ${FUZZ_DIR}/corpus/${target}
        ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${target} ${FUZZ_DIR}/seeds/${target})
    set_tests_properties(fuzz_${target} PROPERTIES LABELS fuzz TIMEOUT 300 COST 500 FIXTURES_REQUIRED fuzzers)
  endforeach()
elseif(FUZZ_LEVEL_READER)
  message(WARNING "No clang++: nothing is fuzzed (tools/install-deps.sh test installs clang)")
endif()

# Benchmarks.
option(BENCHMARKS "Build the benchmarks" ON)
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS tests/bench/*.cpp)
if(BENCHMARKS AND BENCH_SOURCES)
  find_package(benchmark REQUIRED)
  add_executable(editor_bench ${BENCH_SOURCES})
  target_link_libraries(editor_bench PRIVATE testeditor testlevels levtooldraw benchmark::benchmark)
  add_dependencies(editor_bench pictures)
endif()
