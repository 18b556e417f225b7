# The browser build (WB_PLATFORM=web, Emscripten's toolchain). `./wb web` configures it with
# CMAKE_FIND_ROOT_PATH and PKG_CONFIG_LIBDIR at the prefix where cmake/web/deps.sh has built
# what must be compiled for wasm (Bullet, SQLite, stb, tinygltf; GoogleTest for the suites
# run under node), so no include or library of the build machine reaches the wasm build.
#
# wb_web_executable(TARGET) makes TARGET the page's program: build-web/site/ gets the page,
# its script and wasm, the data package loaded before the first frame and the packages the
# page fetches later (web/packages.txt, sorted by cmake/web/stage.cmake into build-web/stage,
# the sounds as Ogg Vorbis where oggenc is found), the web app manifest, its icons and the
# service worker with the build's files to keep offline, and beside each file its brotli and
# gzip copy for a server to send as they are (cmake/web/compress.mjs).
set(WB_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(WB_WEB_PAGE ${PROJECT_SOURCE_DIR}/web)
set(WB_WEB_STAGE ${CMAKE_BINARY_DIR}/stage)
find_program(WB_OGGENC oggenc)
find_program(WB_NODE NAMES node nodejs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Our code uses exceptions (bad numbers on the command line, malformed data files), so the
# build catches them, with WebAssembly's own exception handling: Emscripten's older way sends
# every call that may throw through a JavaScript wrapper, a quarter of the program's start in
# the browser (every browser with WebGL 2 and Safari from 15.2 have it). <coroutine> comes
# from a stand-in header (see web/include/coroutine).
# (-Os would save 2% of the wasm's brotli size, 23 KiB, for slower code: not worth it.)
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
# glm is header-only and found by its include path alone; on the web that is the prefix.
if(CMAKE_FIND_ROOT_PATH)
    list(GET CMAKE_FIND_ROOT_PATH 0 WB_WEB_PREFIX)
    include_directories(SYSTEM ${WB_WEB_PREFIX}/include)
endif()
if(NOT WB_OGGENC)
    message(WARNING "no oggenc (Debian's vorbis-tools): the browser build keeps its sounds as WAV")
endif()
# A Python with fontTools (Debian's python3-fonttools) cuts the page's font down to the
# characters the game writes.
set(WB_FONT_PYTHON "")
foreach(python ${Python3_EXECUTABLE} /usr/bin/python3)
    execute_process(COMMAND ${python} -c "import fontTools.subset" RESULT_VARIABLE missing
                    OUTPUT_QUIET ERROR_QUIET)
    if(NOT missing)
        set(WB_FONT_PYTHON ${python})
        break()
    endif()
endforeach()
if(NOT WB_FONT_PYTHON)
    message(WARNING "no fontTools (Debian's python3-fonttools): the browser build keeps the whole font")
endif()

# The packages of web/packages.txt: their names, and what the page is told of them.
file(STRINGS ${WB_WEB_PAGE}/packages.txt wb_package_lines REGEX "^[^#]")
set(WB_WEB_PACKAGES "")
set(wb_package_list "")
foreach(line ${wb_package_lines})
    string(REGEX MATCH "^[^ \t]+[ \t]+[^ \t]+" head "${line}")
    string(REGEX REPLACE "[ \t]+" ";" head "${head}")
    list(GET head 0 name)
    list(GET head 1 when)
    list(APPEND WB_WEB_PACKAGES ${name})
    if(when STREQUAL "soon")
        list(APPEND wb_package_list "{name: '${name}', soon: true}")
    else()
        list(APPEND wb_package_list "{name: '${name}', soon: false}")
    endif()
endforeach()
list(JOIN wb_package_list ", " wb_package_list)
file(WRITE ${CMAKE_BINARY_DIR}/packages-pre.js
     "// Written by cmake/web.cmake from web/packages.txt: the packages fetched after the start.\n"
     "Module.wbPackages = [${wb_package_list}];\n")

function(wb_web_executable target)
    set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WB_WEB_SITE})
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
    set(stamp ${WB_WEB_STAGE}.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DASSETS=${PROJECT_SOURCE_DIR}/assets -DSTAGE=${WB_WEB_STAGE}
                -DPACKAGES=${WB_WEB_PAGE}/packages.txt -DOGGENC=${WB_OGGENC}
                -DFONT_PYTHON=${WB_FONT_PYTHON}
                -P ${PROJECT_SOURCE_DIR}/cmake/web/stage.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${assets} ${WB_WEB_PAGE}/packages.txt ${PROJECT_SOURCE_DIR}/cmake/web/stage.cmake
        COMMENT "The browser build's assets in their packages (${WB_WEB_STAGE})")
    add_custom_target(${target}_stage DEPENDS ${stamp})
    add_dependencies(${target} ${target}_stage)
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web
        -sEXIT_RUNTIME=0
        -sFORCE_FILESYSTEM=1
        -lidbfs.js
        -sEXPORTED_RUNTIME_METHODS=[FS,ccall,addRunDependency,removeRunDependency]
        -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_wb_storage_sync_again,_wb_widget_box,_wb_file_opened]
        "SHELL:--pre-js ${WB_WEB_PAGE}/pre.js"
        "SHELL:--pre-js ${CMAKE_BINARY_DIR}/packages-pre.js"
        "--preload-file=${WB_WEB_STAGE}/core@/assets")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${WB_WEB_PAGE}/pre.js ${stamp})
    set(packages "")
    foreach(name ${WB_WEB_PACKAGES})
        add_custom_command(OUTPUT ${WB_WEB_SITE}/${name}.data ${WB_WEB_SITE}/${name}.js
            COMMAND ${Python3_EXECUTABLE} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${name}.data
                    --preload ${WB_WEB_STAGE}/${name}@/assets --js-output=${name}.js
            WORKING_DIRECTORY ${WB_WEB_SITE}
            DEPENDS ${stamp}
            COMMENT "The data package ${name}")
        list(APPEND packages ${WB_WEB_SITE}/${name}.data)
    endforeach()
    # Every build, so an edit of the page alone reaches the folder (and the worker's cache name).
    string(REPLACE ";" "," names "${WB_WEB_PACKAGES}")
    add_custom_target(${target}_site ALL
        COMMAND ${CMAKE_COMMAND} -DPAGE=${WB_WEB_PAGE} -DSITE=${WB_WEB_SITE}
                -DPACKAGES=${names} -P ${PROJECT_SOURCE_DIR}/cmake/web/site.cmake
        COMMAND ${WB_NODE} ${PROJECT_SOURCE_DIR}/cmake/web/compress.mjs ${WB_WEB_SITE}
        DEPENDS ${target} ${packages}
        COMMENT "The page, manifest, icons, packages and service worker in ${WB_WEB_SITE}")
endfunction()
