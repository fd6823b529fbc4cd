# Runs kp-svgtr, which must refuse (exit non-zero, no crash) and say EXPECT.
execute_process(COMMAND ${TOOL} ${TEMPLATE} ${QM} ${CONTEXT} ${LANGUAGE} ${OUT}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(rc STREQUAL "0")
  message(FATAL_ERROR "kp-svgtr accepted ${TEMPLATE} for ${LANGUAGE}")
endif()
if(NOT rc MATCHES "^[0-9]+$" OR NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "kp-svgtr ended with ${rc}, expected \"${EXPECT}\" in:\n${err}")
endif()
