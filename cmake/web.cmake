# The browser build (WB_PLATFORM=web, Emscripten's toolchain). `./wb web` configures it with
# CMAKE_FIND_ROOT_PATH and PKG_CONFIG_LIBDIR at the prefix where cmake/web/deps.sh has built
# what must be compiled for wasm (Bullet, SQLite, stb, tinygltf; GoogleTest for the suites
# run under node), so no include or library of the build machine reaches the wasm build.
#
# wb_web_executable(TARGET) makes TARGET the page's program: build-web/site/ gets the page,
# its script and wasm, one preloaded data package (assets/, the font included), the web app
# manifest, its icons and the service worker with the build's files to keep offline.
set(WB_WEB_SITE ${CMAKE_BINARY_DIR}/site)
set(WB_WEB_PAGE ${PROJECT_SOURCE_DIR}/web)

# Our code uses exceptions (bad numbers on the command line, malformed data files), so the
# build catches them; <coroutine> comes from a stand-in header (see web/include/coroutine).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
# glm is header-only and found by its include path alone; on the web that is the prefix.
if(CMAKE_FIND_ROOT_PATH)
    list(GET CMAKE_FIND_ROOT_PATH 0 WB_WEB_PREFIX)
    include_directories(SYSTEM ${WB_WEB_PREFIX}/include)
endif()

function(wb_web_executable target)
    set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WB_WEB_SITE})
    target_link_options(${target} PRIVATE
        -sENVIRONMENT=web
        -sEXIT_RUNTIME=0
        -sFORCE_FILESYSTEM=1
        -lidbfs.js
        -sEXPORTED_RUNTIME_METHODS=[FS,ccall]
        -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_wb_storage_sync_again,_wb_widget_box,_wb_file_opened]
        --pre-js ${WB_WEB_PAGE}/pre.js
        "--preload-file=${PROJECT_SOURCE_DIR}/assets@/assets")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${WB_WEB_PAGE}/pre.js)
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
    # Every build, so an edit of the page alone reaches the folder (and the worker's cache name).
    add_custom_target(${target}_site ALL
        COMMAND ${CMAKE_COMMAND} -DPAGE=${WB_WEB_PAGE} -DSITE=${WB_WEB_SITE}
                -P ${PROJECT_SOURCE_DIR}/cmake/web/site.cmake
        DEPENDS ${target}
        COMMENT "The page, manifest, icons and service worker in ${WB_WEB_SITE}")
endfunction()
