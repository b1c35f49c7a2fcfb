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
