// bench_render_frame: see RenderFrameBench.cpp (a built scene of 300 renderers) and
// LevelFrameBench.cpp (the four levels) and DemoFrameBench.cpp (the cube and tubes demos). Run it
// twice, as its first lines say:
//   build/bin/bench_render_frame                  whole frames on llvmpipe
//   GALLIUM_NOOP=1 build/bin/bench_render_frame   the program's CPU per frame alone
#include <benchmark/benchmark.h>

#include "bench/render_frame/FrameTiming.h"
#include "bench/render_frame/RenderFrameBenchmarks.h"

int main(int argc, char** argv) {
    wb::bench::DescribeDriver(argv[0]);
    wb::bench::RegisterBuiltSceneBenchmarks();
    wb::bench::RegisterLevelBenchmarks();
    wb::bench::RegisterDemoBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    wb::bench::ReleaseLevelBenchmarks();
    wb::bench::ReleaseDemoBenchmarks();
    benchmark::Shutdown();
    return 0;
}
