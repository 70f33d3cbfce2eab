# Runs the executable's scripted game headless in a fresh data folder and compares the records it
# ends with to the expectation the harness's run is checked against.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${GAME} --headless --autoplay --data-dir ${WORK}/data --autoplay-records ${WORK}/records.json
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tromelia --autoplay ended with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/records.json ${EXPECTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the executable's scripted game ended elsewhere than expected: diff ${WORK}/records.json ${EXPECTED}")
endif()
