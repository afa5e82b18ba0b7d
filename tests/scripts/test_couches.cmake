# The layering check (scripts/couches.cmake) against a small tree of its own: an include of a
# higher folder, or of tools/, is named and fails; includes of the same folder or of a lower
# one pass. The temporary tree is removed whatever happens.
#   cmake -DSOURCE=<source folder> -DTMP=<scratch folder> -P tests/scripts/test_couches.cmake
set(arbre ${TMP}/couches-test)
file(REMOVE_RECURSE ${arbre})
file(WRITE ${arbre}/objects/tir.cpp "#include \"objects/rect.h\"\n#include \"platform/plateforme.h\"\n")
file(WRITE ${arbre}/engine/boss.cpp "#include \"levels/modele.h\"\n#include \"objects/tir.h\"\n")
file(WRITE ${arbre}/shell/jeu.cpp "#include \"engine/boucle.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DRACINE=${arbre} -P ${SOURCE}/scripts/couches.cmake
  RESULT_VARIABLE statut_bon ERROR_VARIABLE sortie_bon)

file(WRITE ${arbre}/objects/niveau.cpp "#include \"objects/tir.h\"\n  #  include \"engine/boucle.h\"\n")
file(WRITE ${arbre}/levels/contenu1.cpp "#include \"tools/sim/bilan.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DRACINE=${arbre} -P ${SOURCE}/scripts/couches.cmake
  RESULT_VARIABLE statut_faux ERROR_VARIABLE sortie_faux)
file(REMOVE_RECURSE ${arbre})

if(NOT statut_bon EQUAL 0)
  message(FATAL_ERROR "a tree whose includes point down was refused:\n${sortie_bon}")
endif()
if(statut_faux EQUAL 0)
  message(FATAL_ERROR "includes of higher folders were let through")
endif()
foreach(attendu "objects/niveau.cpp: #  include \"engine/boucle.h\": engine/ is above objects/"
                "levels/contenu1.cpp: #include \"tools/sim/bilan.h\": tools/ is above levels/")
  string(FIND "${sortie_faux}" "${attendu}" trouve)
  if(trouve EQUAL -1)
    message(FATAL_ERROR "the check did not say: ${attendu}\nit said:\n${sortie_faux}")
  endif()
endforeach()
string(FIND "${sortie_faux}" "objects/tir.h\":" de_trop)
if(NOT de_trop EQUAL -1)
  message(FATAL_ERROR "an include of the same folder was named:\n${sortie_faux}")
endif()
