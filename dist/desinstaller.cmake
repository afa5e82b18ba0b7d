# Uninstall: removes every file the last install wrote (its manifest), then the folders
# that install made (install_dossiers.txt, written as the install began by
# dist/noter_dossiers.cmake), deepest first and only when empty. The DESTDIR is the one the
# install was given, not today's: CMake's manifest leaves it out, and reading it from the
# environment now could remove a system's own copy. Folders that were there before stay,
# and nothing outside the destination is touched. A file of the install that is still there
# at the end fails the uninstall (the records are kept, to try again). Paths are read as
# bytes and carried as the items of dist/lignes.cmake: any prefix works.
# usage: cmake -DMANIFESTE=install_manifest.txt -DDOSSIERS=install_dossiers.txt -P desinstaller.cmake
include("${CMAKE_CURRENT_LIST_DIR}/lignes.cmake")
if(NOT EXISTS "${MANIFESTE}" OR NOT EXISTS "${DOSSIERS}")
  message(FATAL_ERROR "nothing to uninstall: ${MANIFESTE} or ${DOSSIERS} is missing")
endif()
lire_items("${DOSSIERS}" dossiers)
list(POP_FRONT dossiers ligne_destdir ligne_prefixe)
item_en_chemin("${ligne_destdir}" ligne_destdir)
item_en_chemin("${ligne_prefixe}" ligne_prefixe)
string(REGEX REPLACE "^DESTDIR=" "" destdir "${ligne_destdir}")
string(REGEX REPLACE "^PREFIX=" "" prefixe "${ligne_prefixe}")
string(REGEX REPLACE "/+$" "" racine "${destdir}${prefixe}")
# Records of an install that the install now refuses: its files cannot be found from here.
if(NOT destdir STREQUAL "" AND NOT destdir MATCHES "^/")
  message(FATAL_ERROR "the install was made with a relative DESTDIR (${destdir}): its files cannot be found from here; nothing removed, the records are kept")
endif()
lire_items("${MANIFESTE}" fichiers)
# The destination itself is gone (an install moved or removed by hand, or records of another
# machine): nothing could be checked as removed.
if(NOT IS_DIRECTORY "${racine}")
  message(FATAL_ERROR "the install's destination ${racine}/ is not there: nothing removed, the records are kept")
endif()
set(restes "")
foreach(item IN LISTS fichiers)
  item_en_chemin("${item}" f)
  set(f "${destdir}${f}")
  string(FIND "${f}" "${racine}/" dedans)
  if(EXISTS "${f}" OR IS_SYMLINK "${f}")
    if(dedans EQUAL 0)
      message(STATUS "Removing ${f}")
      file(REMOVE "${f}")
    endif()
    if(EXISTS "${f}" OR IS_SYMLINK "${f}")
      string(APPEND restes "\n  ${f}")
    endif()
  endif()
endforeach()
# Deepest first: a folder sorts after its parents. rmdir removes a folder only when it is
# empty, in one step: a folder that holds anything else, whatever its name, stays whole.
list(SORT dossiers ORDER DESCENDING)
foreach(item IN LISTS dossiers)
  item_en_chemin("${item}" d)
  string(FIND "${d}/" "${racine}/" dedans)
  if(dedans EQUAL 0 AND IS_DIRECTORY "${d}" AND NOT IS_SYMLINK "${d}")
    execute_process(COMMAND rmdir -- "${d}" RESULT_VARIABLE vide OUTPUT_QUIET ERROR_QUIET)
    if(vide EQUAL 0)
      message(STATUS "Removing ${d}/")
    else()
      message(STATUS "Keeping ${d}/: it holds files that are not the game's")
    endif()
  endif()
endforeach()
if(restes)
  message(FATAL_ERROR "the uninstall left these files of the install (outside ${racine}/, or they could not be removed):${restes}")
endif()
file(REMOVE "${MANIFESTE}" "${DOSSIERS}")
