// A replay of a long recording, as --replay runs it (rendering off), in a child process of
// its own: its peak resident memory ("peak_MB", which should stay flat however long the
// recording: it is read as the replay goes) beside the file's size ("file_MB") and the wall
// time. The recordings are made here: 1,000 pointer moves a frame from the start screen on,
// 1 and 10 million lines.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/Options.h"
#include "app/Program.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

constexpr int kMovesPerFrame = 1000;

void WriteLongTape(const std::string& file, int lines) {
    std::ofstream out(file, std::ios::binary);
    out << "wishbottle input 1\nscene 0\nsize 720 1280\nlevelPart 0\n"
           "clock 1 0.016666666666666666\n";
    const int frames = lines / kMovesPerFrame;
    for (int frame = 1; frame <= frames; ++frame)
        for (int i = 0; i < kMovesPerFrame; ++i)
            out << frame << " move " << i % 720 << ".5 640\n";
    out << "end " << frames << "\n";
}

// In the child: the program's replay; its exit status.
int Replay(const std::string& tape, const std::string& dataDir) {
    std::string error;
    auto options = ParseOptions({"--no-render", "--replay", tape, "--data-dir", dataDir}, &error);
    if (!options) return 3;
    std::fclose(stdout);  // the digest line is not the benchmark's
    return RunProgram(*options);
}

void BM_ReplayLongTape(benchmark::State& state) {
    test::TempFolder folder("wb-bench-replay");
    const std::string tape = folder.path() + "/long.tape";
    WriteLongTape(tape, int(state.range(0)));
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        pid_t child = fork();
        if (child == 0) _exit(Replay(tape, folder.path()));
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the replay did not run to its end");
        peak = std::max(peak, usage.ru_maxrss / 1024.0);
    }
    state.counters["peak_MB"] = peak;
    state.counters["file_MB"] = double(std::filesystem::file_size(tape)) / (1024.0 * 1024.0);
    state.counters["wall_s"] = seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReplayLongTape)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
}  // namespace wb
