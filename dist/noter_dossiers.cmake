# Run by `cmake --install` before anything is copied: writes LISTE_DOSSIERS, first the
# DESTDIR and the prefix given now (the manifest CMake writes leaves DESTDIR out), then
# every folder of
# DOSSIERS_INSTALLES (and their parents, up to the destination itself) that does not exist
# yet, for dist/desinstaller.cmake to remove. Installing again over the same destination
# keeps the folders the first install made.
set(racine "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
string(REGEX REPLACE "/+$" "" racine "${racine}")
set(crees "")
if(EXISTS "${LISTE_DOSSIERS}")
  file(STRINGS "${LISTE_DOSSIERS}" avant)
  list(POP_FRONT avant destdir_avant prefixe_avant)
  if("${destdir_avant}|${prefixe_avant}" STREQUAL "DESTDIR=$ENV{DESTDIR}|PREFIX=${CMAKE_INSTALL_PREFIX}")
    set(crees ${avant})
  endif()
endif()
foreach(d ${DOSSIERS_INSTALLES})
  set(chemin "${racine}/${d}")
  while(NOT EXISTS "${chemin}")
    list(APPEND crees "${chemin}")
    if(chemin STREQUAL racine)
      break()
    endif()
    get_filename_component(chemin "${chemin}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES crees)
string(REPLACE ";" "\n" lignes "DESTDIR=$ENV{DESTDIR};PREFIX=${CMAKE_INSTALL_PREFIX};${crees}")
file(WRITE "${LISTE_DOSSIERS}" "${lignes}\n")
