# Helpers shared by every module's CMakeLists.txt.
#
# wb_add_library(NAME <target> ALIAS <wb::name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [SHARED])
# wb_add_test(NAME <module.name> SOURCES ... LIBS ... [LABELS ...])
#   Builds one GoogleTest binary and registers it with CTest under the
#   module-qualified name, run from the repository root so data paths work. In the web
#   build only suites that need no GPU, window or game are built, as node programs that
#   read the real file system (labelled "wasm").
# wb_add_bench(NAME <name> SOURCES ... LIBS ...)

function(wb_add_library)
    cmake_parse_arguments(A "SHARED" "NAME;ALIAS" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    if(A_SHARED)
        add_library(${A_NAME} SHARED ${A_SOURCES})
    else()
        add_library(${A_NAME} STATIC ${A_SOURCES})
    endif()
    if(A_ALIAS)
        add_library(${A_ALIAS} ALIAS ${A_NAME})
    endif()
    target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${A_NAME} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
    target_compile_options(${A_NAME} PRIVATE ${WB_WARNINGS})
endfunction()

function(wb_add_test)
    if(NOT WB_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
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
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR})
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
    if(A_LABELS)
        set_tests_properties(${A_NAME} PROPERTIES LABELS "${A_LABELS}")
    endif()
endfunction()

function(wb_add_bench)
    if(NOT WB_BUILD_BENCH)
        return()
    endif()
    cmake_parse_arguments(A "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(bench_${A_NAME} ${A_SOURCES})
    target_link_libraries(bench_${A_NAME} PRIVATE ${A_LIBS} benchmark::benchmark)
    target_include_directories(bench_${A_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(bench_${A_NAME} PRIVATE ${WB_WARNINGS})
endfunction()
