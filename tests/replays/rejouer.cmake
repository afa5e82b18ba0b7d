# Plays one replay in the simulator and compares its summary with the expected one.
# A replay is NAME.input (an input script whose first line is "#args: <simulator arguments>")
# beside NAME.expected.json (the summary it must give, byte for byte).
file(STRINGS ${REJEU} premiere LIMIT_COUNT 1)
string(REGEX REPLACE "^#args:[ ]*" "" arguments "${premiere}")
separate_arguments(arguments UNIX_COMMAND "${arguments}")
string(REGEX REPLACE "\\.input$" ".expected.json" attendu ${REJEU})
execute_process(COMMAND ${SIM} ${arguments} --input ${REJEU}
  OUTPUT_VARIABLE obtenu RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "the simulator failed (${statut}) on ${REJEU}")
endif()
file(READ ${attendu} voulu)
string(STRIP "${obtenu}" obtenu)
string(STRIP "${voulu}" voulu)
if(NOT obtenu STREQUAL voulu)
  message(FATAL_ERROR "replay ${REJEU} differs\nexpected: ${voulu}\nobtained: ${obtenu}")
endif()
