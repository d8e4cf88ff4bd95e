# Installs the python component of the build tree BINARY into a fresh PREFIX
# and imports the module from there with Debian's interpreter PYTHON.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY} --prefix ${PREFIX} --component python
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(file kestrin_zizo.pyi)
  if(NOT EXISTS ${PREFIX}/${SUBDIR}/${file})
    message(FATAL_ERROR "not installed: ${PREFIX}/${SUBDIR}/${file}")
  endif()
endforeach()
set(ENV{PYTHONPATH} ${PREFIX}/${SUBDIR})
set(ENV{PYTHONDONTWRITEBYTECODE} 1)
execute_process(
  COMMAND ${PYTHON} -c
          "import kestrin_zizo, numpy\nprint(kestrin_zizo.__file__)\nprint(kestrin_zizo.pressure(numpy.array([645.0, 650.0]), 70.0))"
  WORKING_DIRECTORY ${PREFIX}  # not the build tree, whose module python -c would find first
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "import from ${PREFIX}/${SUBDIR} failed")
endif()
if(NOT out MATCHES "^${PREFIX}/${SUBDIR}/kestrin_zizo[^\n]*\\.so\n\\[[0-9. ]+\\]")
  message(FATAL_ERROR "the module did not come from ${PREFIX}/${SUBDIR}, or printed no pressures")
endif()
file(REMOVE_RECURSE ${PREFIX})
