# Helpers shared by every module's CMakeLists.txt.
#
# wb_add_library(NAME <target> ALIAS <wb::name> SOURCES ... [FOLDERS ...] [PUBLIC_LIBS ...]
#                [PRIVATE_LIBS ...] [SHARED])
#   FOLDERS are the folders (from the repository root) whose headers the library offers; by
#   default the folder of the calling CMakeLists.txt.
# wb_add_test(NAME <module.name> SOURCES ... LIBS ... [FIXTURES ...] [LABELS ...])
#   Builds one GoogleTest binary and registers it with CTest under the
#   module-qualified name, run from the repository root so data paths work. It sees the
#   headers of its own folder, of its libraries and of the FIXTURES folders (other test
#   folders whose header-only helpers it uses). In the web build only suites that need no
#   GPU, window or game are built, as node programs that read the real file system
#   (labelled "wasm").
# wb_add_bench(NAME <name> SOURCES ... LIBS ... [FIXTURES ...])
# wb_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <folder>...)
#   The include path of a target: a folder of its own in the build tree that holds only the
#   given folders (as links to the sources, under their paths from the repository root). So
#   #include "engine/scene/World.h" is found only by targets that link the library offering
#   engine/scene; docs/architecture.md's layering table and the layering.includes test say
#   which library may link which.

function(wb_headers target scope)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    # Links made for this target by an earlier configuration but no longer wanted go.
    set(record ${CMAKE_BINARY_DIR}/include/${target}.folders)
    if(EXISTS ${record})
        file(STRINGS ${record} previous)
        foreach(folder ${previous})
            if(NOT folder IN_LIST ARGN AND IS_SYMLINK ${root}/${folder})
                file(REMOVE ${root}/${folder})
            endif()
        endforeach()
    endif()
    foreach(folder ${ARGN})
        if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
            message(FATAL_ERROR "${target}: there is no folder ${folder}")
        endif()
        if(NOT IS_SYMLINK ${root}/${folder})
            get_filename_component(parent ${root}/${folder} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
        endif()
    endforeach()
    string(REPLACE ";" "\n" lines "${ARGN}")
    file(WRITE ${record} "${lines}\n")
    target_include_directories(${target} ${scope} ${root})
endfunction()

# The calling CMakeLists.txt's folder from the repository root ("engine/scene").
function(wb_current_folder out)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(${out} ${folder} PARENT_SCOPE)
endfunction()

function(wb_add_library)
    cmake_parse_arguments(A "SHARED" "NAME;ALIAS" "SOURCES;FOLDERS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    if(A_SHARED)
        add_library(${A_NAME} SHARED ${A_SOURCES})
    else()
        add_library(${A_NAME} STATIC ${A_SOURCES})
    endif()
    if(A_ALIAS)
        add_library(${A_ALIAS} ALIAS ${A_NAME})
    endif()
    if(NOT A_FOLDERS)
        wb_current_folder(A_FOLDERS)
    endif()
    wb_headers(${A_NAME} PUBLIC ${A_FOLDERS})
    target_link_libraries(${A_NAME} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
    target_compile_options(${A_NAME} PRIVATE ${WB_WARNINGS})
endfunction()

function(wb_add_test)
    if(NOT WB_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS;FIXTURES;LABELS" ${ARGN})
    if(WB_WEB)
        foreach(lib ${A_LIBS})
            if(lib MATCHES "^(wb::render|wb::ui_render|wb::platform|wb::game.*|PkgConfig::.*)$")
                return()
            endif()
        endforeach()
        list(APPEND A_LABELS wasm)
    endif()
    string(REPLACE "." "_" exe "test_${A_NAME}")
    add_executable(${exe} ${A_SOURCES})
    target_link_libraries(${exe} PRIVATE ${A_LIBS} GTest::gtest wb::test_main)
    wb_current_folder(folder)
    wb_headers(${exe} PRIVATE ${folder} ${A_FIXTURES})
    target_compile_options(${exe} PRIVATE ${WB_WARNINGS})
    target_compile_definitions(${exe} PRIVATE WB_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                              WB_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    if(WB_WEB)
        # Linked at -O1: the optimiser's full passes took 12-20 s a suite and save nothing here.
        target_link_options(${exe} PRIVATE -O1 -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
                                           -sTOTAL_STACK=1048576)
        # Node's own fetch would try to load the wasm file by URL.
        add_test(NAME ${A_NAME} COMMAND node --no-experimental-fetch $<TARGET_FILE:${exe}>
                 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    else()
        add_test(NAME ${A_NAME} COMMAND ${exe} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    endif()
    set_tests_properties(${A_NAME} PROPERTIES
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;WB_SOURCE_DIR=${PROJECT_SOURCE_DIR};WB_BIN_DIR=${CMAKE_BINARY_DIR}/bin"
        TIMEOUT 600)
    if(WB_SANITIZE MATCHES "address")
        # The programs a test starts (the game itself) take the test programs' sanitizer
        # default (tests/support/TestMain.cpp) from the environment.
        set_tests_properties(${A_NAME} PROPERTIES
            ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::intercept_tls_get_addr=0")
    endif()
    if(A_LABELS)
        set_tests_properties(${A_NAME} PROPERTIES LABELS "${A_LABELS}")
    endif()
endfunction()

function(wb_add_bench)
    if(NOT WB_BUILD_BENCH)
        return()
    endif()
    cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS;FIXTURES" ${ARGN})
    add_executable(bench_${A_NAME} ${A_SOURCES})
    target_link_libraries(bench_${A_NAME} PRIVATE ${A_LIBS} benchmark::benchmark)
    wb_current_folder(folder)
    wb_headers(bench_${A_NAME} PRIVATE ${folder} ${A_FIXTURES})
    target_compile_options(bench_${A_NAME} PRIVATE ${WB_WARNINGS})
endfunction()
