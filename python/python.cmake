# The Python module leveleditor (python/leveleditor.cpp), built with
# pybind11 into build/python/ for Debian's python3: the level library and
# levtool's JSON, check and diff, no Allegro. A pybind11 module does not
# link libpython; the interpreter that imports it provides it.
#
# Debian's interpreter is the one the module is built for and tested with,
# where another python3 comes first on the PATH (a user's own build).
find_program(PYTHON_EXECUTABLE python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(PYTHON_EXECUTABLE python3)
find_package(pybind11 CONFIG REQUIRED)
pybind11_add_module(pymodule MODULE python/leveleditor.cpp)
target_link_libraries(pymodule PRIVATE levtoolcore level)
set_target_properties(pymodule PROPERTIES OUTPUT_NAME leveleditor LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/python)
# The libraries inside keep their symbols to themselves, as levtool's
# drawing module's do.
target_link_options(pymodule PRIVATE -Wl,--exclude-libs,ALL)

# The module's tests (tests/python) under Debian's pytest, beside levtool,
# which they compare it with. Run once among the tests case by case and
# once for the quick loop, which runs only programs labelled "whole".
if(BUILD_TESTING)
  set(PYTEST_ENV PYTHONPATH=${CMAKE_BINARY_DIR}/python LEVTOOL=${CMAKE_BINARY_DIR}/bin/levtool PYTHONDONTWRITEBYTECODE=1)
  foreach(test python python_whole)
    add_test(NAME ${test} COMMAND ${PYTHON_EXECUTABLE} -m pytest -q -p no:cacheprovider ${CMAKE_SOURCE_DIR}/tests/python
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${PYTEST_ENV}" TIMEOUT 300)
  endforeach()
  set_tests_properties(python PROPERTIES LABELS python)
  set_tests_properties(python_whole PROPERTIES LABELS whole)
endif()
