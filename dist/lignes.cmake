# Paths as items of CMake lists, for the install's records (dist/noter_dossiers.cmake and
# dist/desinstaller.cmake). A list splits at `;` only outside square brackets, and a `\`
# before a `;` keeps it whole, so a prefix such as "racine [1" or "a;b" would run paths
# together. Items therefore hold `%`, `[`, `]`, `;` and `\` percent-encoded; a path is
# decoded only where it is used. The files are read as bytes: any name the file system
# takes, UTF-8 or not, comes back as it went in.

# The item for one path.
function(chemin_en_item chemin sortie)
  string(REPLACE "%" "%25" chemin "${chemin}")
  string(REPLACE "[" "%5B" chemin "${chemin}")
  string(REPLACE "]" "%5D" chemin "${chemin}")
  string(REPLACE ";" "%3B" chemin "${chemin}")
  string(REPLACE "\\" "%5C" chemin "${chemin}")
  set(${sortie} "${chemin}" PARENT_SCOPE)
endfunction()

# The path of one item.
function(item_en_chemin item sortie)
  string(REPLACE "%5C" "\\" item "${item}")
  string(REPLACE "%3B" ";" item "${item}")
  string(REPLACE "%5D" "]" item "${item}")
  string(REPLACE "%5B" "[" item "${item}")
  string(REPLACE "%25" "%" item "${item}")  # last: "%255B" is the text "%5B"
  set(${sortie} "${item}" PARENT_SCOPE)
endfunction()

# The lines of a file, one item each (empty lines left out).
function(lire_items fichier sortie)
  file(READ "${fichier}" texte)
  chemin_en_item("${texte}" texte)
  string(REGEX REPLACE "\n+" ";" texte "${texte}")
  string(REGEX REPLACE "^;|;$" "" texte "${texte}")
  set(${sortie} "${texte}" PARENT_SCOPE)
endfunction()

# Writes the paths of a list of items, one a line.
function(ecrire_items fichier items)
  set(texte "")
  foreach(item IN LISTS items)
    item_en_chemin("${item}" chemin)
    string(APPEND texte "${chemin}\n")
  endforeach()
  file(WRITE "${fichier}" "${texte}")
endfunction()
