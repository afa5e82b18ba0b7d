# The offline copy's worker for one build: platform/web/page/sw.js with VERSION, a hash of the
# content of every file the page publishes, and the list of those files.
#   cmake -DPAGE=DIR -DMODELE=sw.js -P publier.cmake
set(FICHIERS index.html page.js page.css kestravel.webmanifest kestravel.png icone-192.png icone-512.png
  kestravel.js kestravel.wasm kestravel.data)
set(empreintes "")
set(liste "")
foreach(f ${FICHIERS})
  if(NOT EXISTS ${PAGE}/${f})
    message(FATAL_ERROR "publier.cmake: ${PAGE}/${f} is missing")
  endif()
  file(SHA256 ${PAGE}/${f} h)
  string(APPEND empreintes "${f} ${h}\n")
  string(APPEND liste "\"${f}\", ")
endforeach()
string(SHA256 tout "${empreintes}")
string(SUBSTRING ${tout} 0 16 VERSION)
string(REGEX REPLACE ", $" "" FICHIERS "${liste}")
configure_file(${MODELE} ${PAGE}/sw.js @ONLY)
