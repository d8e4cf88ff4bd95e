# Configures, builds and runs the consumer program (cmake -P run.cmake).
# Expects SOURCE (the repository), BINARY (a scratch folder), BUILD_TYPE.
foreach(step
    "${CMAKE_COMMAND};-S;${SOURCE}/tests/consumer;-B;${BINARY};-DZIZO_SOURCE_DIR=${SOURCE};-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
    "${CMAKE_COMMAND};--build;${BINARY};--target;consumer;-j;2"
    "${BINARY}/consumer")
  execute_process(COMMAND ${step} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "step failed (${failed}): ${step}")
  endif()
endforeach()
