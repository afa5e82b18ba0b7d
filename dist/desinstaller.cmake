# Uninstall: removes every file the last install wrote (its manifest), then the folders
# that install made (install_dossiers.txt, written as the install began by
# dist/noter_dossiers.cmake), deepest first and only when empty. The DESTDIR is the one the
# install was given, not today's: CMake's manifest leaves it out, and reading it from the
# environment now could remove a system's own copy. Folders that were there before stay,
# and nothing outside the destination is touched.
# usage: cmake -DMANIFESTE=install_manifest.txt -DDOSSIERS=install_dossiers.txt -P desinstaller.cmake
if(NOT EXISTS "${MANIFESTE}" OR NOT EXISTS "${DOSSIERS}")
  message(FATAL_ERROR "nothing to uninstall: ${MANIFESTE} or ${DOSSIERS} is missing")
endif()
file(STRINGS "${DOSSIERS}" dossiers)
list(POP_FRONT dossiers ligne_destdir ligne_prefixe)
string(REGEX REPLACE "^DESTDIR=" "" destdir "${ligne_destdir}")
string(REGEX REPLACE "^PREFIX=" "" prefixe "${ligne_prefixe}")
string(REGEX REPLACE "/+$" "" racine "${destdir}${prefixe}")
file(STRINGS "${MANIFESTE}" fichiers)
foreach(f ${fichiers})
  set(f "${destdir}${f}")
  string(FIND "${f}" "${racine}/" dedans)
  if(dedans EQUAL 0 AND (EXISTS "${f}" OR IS_SYMLINK "${f}"))
    message(STATUS "Removing ${f}")
    file(REMOVE "${f}")
  endif()
endforeach()
# Deepest first: a folder sorts after its parents.
list(SORT dossiers ORDER DESCENDING)
foreach(d ${dossiers})
  string(FIND "${d}/" "${racine}/" dedans)
  file(GLOB reste "${d}/*" "${d}/.*")
  if(dedans EQUAL 0 AND IS_DIRECTORY "${d}" AND NOT reste)
    file(REMOVE_RECURSE "${d}")  # empty: nothing but the folder goes
  endif()
endforeach()
file(REMOVE "${MANIFESTE}" "${DOSSIERS}")
