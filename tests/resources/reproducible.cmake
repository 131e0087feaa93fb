# Runs the resource generator into a scratch tree and compares every file, byte for
# byte, with the tree the build made earlier: the output must not depend on the time
# or on anything else that changes between runs.
#   cmake -DPYTHON=... -DGENERATOR=... -DREFERENCE=<build res dir> -DWORK=<scratch> -P reproducible.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${PYTHON} ${GENERATOR} --list OUTPUT_VARIABLE files
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator cannot list its files")
endif()
execute_process(COMMAND ${PYTHON} ${GENERATOR} --out ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed")
endif()
set(differ)
foreach(file IN LISTS files)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${REFERENCE}/${file} ${WORK}/${file}
    RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ ${file})
  endif()
endforeach()
list(LENGTH files count)
if(count LESS 1)
  message(FATAL_ERROR "the generator lists no files")
endif()
if(differ)
  message(FATAL_ERROR "a second run gave other bytes for: ${differ}")
endif()
message(STATUS "${count} files are the same on a second run")
file(REMOVE_RECURSE ${WORK})
