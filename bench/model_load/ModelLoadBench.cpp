// Loading a .gltf whose nodes all place one small mesh (a triangle), from a thousand to
// 300,000 nodes: every node is one more submesh, so the load should take time in proportion
// to the node count. Google Benchmark fits the complexity and prints it (BigO) beside the
// time per node (the "per node" counter).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/GltfLoader.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Writes DIR/nodes.gltf and its buffer: one triangle, placed by `nodes` nodes in a row.
std::string WriteManyNodeModel(const std::string& dir, int nodes) {
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint16_t indices[] = {0, 1, 2, 0};  // padded to four bytes
    std::ofstream bin(dir + "/nodes.bin", std::ios::binary);
    bin.write(reinterpret_cast<const char*>(positions), sizeof(positions));
    bin.write(reinterpret_cast<const char*>(indices), sizeof(indices));
    std::string json = R"({"asset":{"version":"2.0"},"scene":0,)"
                       R"("buffers":[{"uri":"nodes.bin","byteLength":44}],)"
                       R"("bufferViews":[{"buffer":0,"byteLength":36},)"
                       R"({"buffer":0,"byteOffset":36,"byteLength":6}],)"
                       R"("accessors":[{"bufferView":0,"componentType":5126,"count":3,)"
                       R"("type":"VEC3","min":[0,0,0],"max":[1,1,0]},)"
                       R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}],)"
                       R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]}],)";
    std::string list, placed;
    for (int i = 0; i < nodes; ++i) {
        list += (i ? "," : "") + std::to_string(i);
        placed += std::string(i ? "," : "") + R"({"mesh":0,"translation":[)" +
                  std::to_string(i % 1000) + "," + std::to_string(i / 1000) + ",0]}";
    }
    json += R"("nodes":[)" + placed + R"(],"scenes":[{"nodes":[)" + list + "]}]}";
    std::ofstream(dir + "/nodes.gltf", std::ios::binary) << json;
    return dir + "/nodes.gltf";
}

void BM_LoadManyNodeModel(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    test::TempFolder folder("wb-bench-nodes");
    const std::string file = WriteManyNodeModel(folder.path(), nodes);
    test::SceneHarness h;
    size_t submeshes = 0;
    for (auto _ : state) {
        std::string error;
        auto mesh = GltfLoader::Load(file, error);
        if (!mesh) {
            state.SkipWithError(error.c_str());
            break;
        }
        submeshes = mesh->submeshes.size();
        benchmark::DoNotOptimize(mesh);
    }
    if (submeshes != size_t(nodes)) state.SkipWithError("not one submesh a node");
    state.SetComplexityN(nodes);
    state.counters["per node"] = benchmark::Counter(
        double(nodes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadManyNodeModel)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(64000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace wb

BENCHMARK_MAIN();
