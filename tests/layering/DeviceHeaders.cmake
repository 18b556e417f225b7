# Fails when a device library's header is included outside the one place that may: libepoxy
# in engine/gl/Gl.h and the headless back end, SDL in the desktop back end, Emscripten in
# the web back end and the page's entry point (and the platform's own tests). So the GL
# include stays one header and nothing above engine/platform names SDL, EGL or Emscripten.
#   cmake -DROOT=<repository> -P DeviceHeaders.cmake
set(rules
    "epoxy/|GLES[0-9]*/|EGL/"
    "^(engine/gl/Gl\\.h|engine/platform/headless/|tests/engine/platform/)"
    "SDL"
    "^(engine/platform/desktop/|tests/engine/platform/)"
    "emscripten"
    "^(engine/platform/web/|app/WebMain\\.cpp)")
file(GLOB_RECURSE sources RELATIVE ${ROOT}
    ${ROOT}/app/*.cpp ${ROOT}/app/*.h ${ROOT}/engine/*.cpp ${ROOT}/engine/*.h
    ${ROOT}/game/*.cpp ${ROOT}/game/*.h ${ROOT}/ui/*.cpp ${ROOT}/ui/*.h
    ${ROOT}/bottle/*.cpp ${ROOT}/bottle/*.h ${ROOT}/spheres/*.cpp ${ROOT}/spheres/*.h
    ${ROOT}/analytics/*.cpp ${ROOT}/analytics/*.h ${ROOT}/demos/*.cpp ${ROOT}/demos/*.h
    ${ROOT}/gizmo/*.cpp ${ROOT}/gizmo/*.h ${ROOT}/framework/*.cpp ${ROOT}/framework/*.h
    ${ROOT}/tests/*.cpp ${ROOT}/tests/*.h ${ROOT}/bench/*.cpp ${ROOT}/bench/*.h)
set(faults "")
list(LENGTH rules count)
math(EXPR last "${count} - 1")
foreach(source ${sources})
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<")
    foreach(i RANGE 0 ${last} 2)
        math(EXPR j "${i} + 1")
        list(GET rules ${i} header)
        list(GET rules ${j} allowed)
        foreach(line ${includes})
            if(line MATCHES "<(${header})" AND NOT source MATCHES "${allowed}")
                string(APPEND faults "  ${source}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "device headers outside their back end:\n${faults}")
endif()
message(STATUS "device headers only in their back ends")
