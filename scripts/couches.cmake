# The arrows of the house point one way: shell -> engine -> levels -> objects -> platform.
# A file of a folder may include its own folder's headers and those of the folders below it,
# never one above it (nor tools/ or tests/, which use everything). One line per wrong
# include, and a failure, so that the build stops before anything is compiled.
#   cmake -DRACINE=<source folder> -P scripts/couches.cmake
if(NOT RACINE)
  message(FATAL_ERROR "usage: cmake -DRACINE=<source folder> -P couches.cmake")
endif()

# From the bottom up.
set(COUCHES platform objects levels engine shell)
set(AU_DESSUS tools tests bench fuzz)

set(fautes "")
foreach(dossier IN LISTS COUCHES)
  list(FIND COUCHES ${dossier} rang)
  file(GLOB fichiers ${RACINE}/${dossier}/*.h ${RACINE}/${dossier}/*.cpp
       ${RACINE}/${dossier}/*/*.h ${RACINE}/${dossier}/*/*.cpp)
  foreach(fichier IN LISTS fichiers)
    file(STRINGS ${fichier} lignes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    file(RELATIVE_PATH nom ${RACINE} ${fichier})
    foreach(ligne IN LISTS lignes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" inclus "${ligne}")
      list(FIND COUCHES ${inclus} rang_inclus)
      list(FIND AU_DESSUS ${inclus} outil)
      if(rang_inclus GREATER rang OR outil GREATER -1)
        string(STRIP "${ligne}" ligne)
        list(APPEND fautes "${nom}: ${ligne}: ${inclus}/ is above ${dossier}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(fautes)
  list(JOIN fautes "\n  " texte)
  message(FATAL_ERROR "a folder includes one above it:\n  ${texte}")
endif()
