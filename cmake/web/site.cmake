# After linking the page's program: copies the page, its manifest and icons next to the
# script, wasm and data packages, and writes the service worker with the list of files to
# keep offline and a cache name drawn from their contents, so a new build replaces the old
# cache. Run as cmake -DPAGE=<web folder> -DSITE=<output folder> -DPACKAGES=<a,b>
# -P site.cmake (PACKAGES: those fetched after the start, web/packages.txt, by commas).
file(COPY ${PAGE}/index.html ${PAGE}/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${PAGE}/icons DESTINATION ${SITE})
file(GLOB icons RELATIVE ${SITE} ${SITE}/icons/*.png)
list(SORT icons)
set(packages "")
string(REPLACE "," ";" PACKAGES "${PACKAGES}")
foreach(name ${PACKAGES})
    list(APPEND packages ${name}.js ${name}.data)
endforeach()
set(files index.html manifest.webmanifest wishbottle.js wishbottle.wasm wishbottle.data ${packages}
    ${icons})
set(contents "")
set(list "'./'")
foreach(f ${files})
    file(MD5 ${SITE}/${f} sum)
    string(APPEND contents "${sum}")
    string(APPEND list ", '${f}'")
endforeach()
string(MD5 build "${contents}")
string(SUBSTRING ${build} 0 12 build)
set(WB_BUILD ${build})
set(WB_FILES ${list})
configure_file(${PAGE}/sw.js.in ${SITE}/sw.js @ONLY)
