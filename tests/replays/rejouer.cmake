# Plays one replay in the simulator and compares it with what it must give.
# A replay is NAME.input (an input script whose first line is "#args: <simulator arguments>")
# beside NAME.expected.json (the summary it must give, byte for byte) and NAME.checkpoints
# (the state, screen and sound hashes it must give along the way).
#
# When a replay parts, the simulator names the first checkpoint that differs. To see the
# two screens side by side, run ctest with KESTRAVEL_PARTED_PNG=<folder> (one PNG per failing
# replay) and KESTRAVEL_REFERENCE_SIM=<the simulator of a build before the change>.
file(STRINGS ${REJEU} premiere LIMIT_COUNT 1)
string(REGEX REPLACE "^#args:[ ]*" "" arguments "${premiere}")
separate_arguments(arguments UNIX_COMMAND "${arguments}")
string(REGEX REPLACE "\\.input$" ".expected.json" attendu ${REJEU})
string(REGEX REPLACE "\\.input$" ".checkpoints" reperes ${REJEU})
get_filename_component(nom ${REJEU} NAME_WE)
if(NOT EXISTS ${reperes})
  message(FATAL_ERROR "replay ${REJEU} has no checkpoints: record ${reperes} (see the README)")
endif()
set(images)
if(DEFINED ENV{KESTRAVEL_PARTED_PNG})
  file(MAKE_DIRECTORY $ENV{KESTRAVEL_PARTED_PNG})
  list(APPEND images --parted-png $ENV{KESTRAVEL_PARTED_PNG}/${nom}.png)
  if(DEFINED ENV{KESTRAVEL_REFERENCE_SIM})
    list(APPEND images --reference $ENV{KESTRAVEL_REFERENCE_SIM})
  endif()
endif()
execute_process(COMMAND ${SIM} ${arguments} --input ${REJEU} --check ${reperes} ${images}
  OUTPUT_VARIABLE obtenu ERROR_VARIABLE ecart RESULT_VARIABLE statut)
file(READ ${attendu} voulu)
string(STRIP "${obtenu}" obtenu)
string(STRIP "${voulu}" voulu)
set(pourquoi "")
if(NOT obtenu STREQUAL voulu)
  string(APPEND pourquoi "the summary differs\nexpected: ${voulu}\nobtained: ${obtenu}\n")
endif()
if(statut EQUAL 3)
  string(APPEND pourquoi "${ecart}")
elseif(NOT statut EQUAL 0)
  string(APPEND pourquoi "the simulator failed (${statut})\n${ecart}")
endif()
if(NOT pourquoi STREQUAL "")
  message(FATAL_ERROR "replay ${nom} differs: ${pourquoi}")
endif()
