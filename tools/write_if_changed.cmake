# cmake -P write_if_changed.cmake FILE: FILE.new, just written by a build
# step, takes FILE's place when their bytes differ and is removed otherwise,
# so that FILE keeps its time when nothing in it changed and the steps that
# read it are not run again.
set(file ${CMAKE_ARGV3})
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${file}.new ${file} RESULT_VARIABLE differ
  OUTPUT_QUIET ERROR_QUIET)
if(differ EQUAL 0)
  file(REMOVE ${file}.new)
else()
  file(RENAME ${file}.new ${file})
endif()
