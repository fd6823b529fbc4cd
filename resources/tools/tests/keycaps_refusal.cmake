# Runs kp-keycaps for one language, which must refuse (exit non-zero, no
# crash) and say EXPECT.
execute_process(COMMAND ${TOOL} ${TABLE} ${OUT} ${OUT}/stamp ${LANGUAGE} ${QM}
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(rc STREQUAL "0")
  message(FATAL_ERROR "kp-keycaps accepted ${TABLE} for ${LANGUAGE}")
endif()
if(NOT rc MATCHES "^[0-9]+$" OR NOT err MATCHES "${EXPECT}")
  message(FATAL_ERROR "kp-keycaps ended with ${rc}, expected \"${EXPECT}\" in:\n${err}")
endif()
