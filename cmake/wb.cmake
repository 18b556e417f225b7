# Helpers shared by every module's CMakeLists.txt.
#
# wb_add_library(NAME <target> ALIAS <wb::name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...] [SHARED])
# wb_add_test(NAME <module.name> SOURCES ... LIBS ... [LABELS ...])
#   Builds one GoogleTest binary and registers it with CTest under the
#   module-qualified name, run from the repository root so data paths work.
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
    string(REPLACE "." "_" exe "test_${A_NAME}")
    add_executable(${exe} ${A_SOURCES})
    target_link_libraries(${exe} PRIVATE ${A_LIBS} GTest::gtest GTest::gtest_main)
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${exe} PRIVATE ${WB_WARNINGS})
    target_compile_definitions(${exe} PRIVATE WB_TEST_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                              WB_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    add_test(NAME ${A_NAME} COMMAND ${exe} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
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
