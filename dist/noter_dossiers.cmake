# Run by `cmake --install` before anything is copied: writes LISTE_DOSSIERS, first the
# DESTDIR and the prefix given now (the manifest CMake writes leaves DESTDIR out), then
# every folder of DOSSIERS_INSTALLES (and their parents, up to the destination itself) that
# does not exist yet, for dist/desinstaller.cmake to remove. Installing again over the same
# destination keeps the folders the first install made. Paths travel as the items of
# dist/lignes.cmake, so that any character of a prefix survives.
include("${CMAKE_CURRENT_LIST_DIR}/lignes.cmake")
# What the records could not carry stops the install before anything is copied: CMake's own
# manifest is a list, split at every `;`, and both records hold a path a line; a relative
# DESTDIR names another folder from wherever the uninstall runs. Each would leave every file
# behind while the uninstall said it had succeeded.
foreach(nom_valeur "the prefix|${CMAKE_INSTALL_PREFIX}" "DESTDIR|$ENV{DESTDIR}")
  string(FIND "${nom_valeur}" "|" barre)
  string(SUBSTRING "${nom_valeur}" 0 ${barre} nom)
  math(EXPR debut "${barre} + 1")
  string(SUBSTRING "${nom_valeur}" ${debut} -1 valeur)
  string(FIND "${valeur}" ";" point_virgule)
  string(FIND "${valeur}" "\n" saut)
  if(NOT point_virgule EQUAL -1 OR NOT saut EQUAL -1)
    message(FATAL_ERROR "${nom} holds a ';' or a line break, which the install's records cannot hold (the uninstall could not find its files): nothing installed")
  endif()
endforeach()
if(NOT "$ENV{DESTDIR}" STREQUAL "" AND NOT "$ENV{DESTDIR}" MATCHES "^/")
  message(FATAL_ERROR "DESTDIR is a relative path ($ENV{DESTDIR}): give an absolute one, so that the uninstall finds what was installed: nothing installed")
endif()
set(racine "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
string(REGEX REPLACE "/+$" "" racine "${racine}")
chemin_en_item("DESTDIR=$ENV{DESTDIR}" ligne_destdir)
chemin_en_item("PREFIX=${CMAKE_INSTALL_PREFIX}" ligne_prefixe)
set(crees "")
if(EXISTS "${LISTE_DOSSIERS}")
  lire_items("${LISTE_DOSSIERS}" avant)
  list(POP_FRONT avant destdir_avant prefixe_avant)
  if("${destdir_avant}" STREQUAL "${ligne_destdir}" AND "${prefixe_avant}" STREQUAL "${ligne_prefixe}")
    set(crees ${avant})
  endif()
endif()
foreach(d ${DOSSIERS_INSTALLES})
  set(chemin "${racine}/${d}")
  while(NOT EXISTS "${chemin}")
    chemin_en_item("${chemin}" item)
    list(APPEND crees "${item}")
    if(chemin STREQUAL racine)
      break()
    endif()
    get_filename_component(chemin "${chemin}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES crees)
ecrire_items("${LISTE_DOSSIERS}" "${ligne_destdir};${ligne_prefixe};${crees}")
