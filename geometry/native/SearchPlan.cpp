#include "geometry/native/SearchPlan.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

namespace wb::obb {
namespace {

// Hulls with fewer vertices are searched in one piece; larger ones in kPieces per stage,
// whatever the number of threads, so that the pieces (and so the result) do not depend on it.
constexpr int kPieceVertices = 2000;
constexpr int kPieces = 64;
constexpr int kMaxThreads = 8;
// Each piece is this many blocks of consecutive items (one block when the hull is small).
constexpr int kBlocksPerPiece = 8;

}  // namespace

int ChosenThreads(int hullVertices) {
    if (hullVertices < kPieceVertices) return 1;
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(std::min(hardware, hullVertices / 1000), 1, kMaxThreads);
}

SearchPlan::SearchPlan(HullFacts& facts, int threads, int pieces, size_t widthTableCandidates)
    : facts_(facts) {
    const int vertices = static_cast<int>(facts.hull.Vertices().size());
    pieces_ = pieces > 0 ? pieces : vertices < kPieceVertices ? 1 : kPieces;
    if (threads <= 0) threads = ChosenThreads(vertices);
    threads = std::clamp(threads, 1, pieces_);
    for (int i = 0; i < threads; ++i)
        workers_.push_back(std::make_unique<Worker>(facts, widthTableCandidates));
}

void SearchPlan::RunStage(int count, const Work& work) {
    std::vector<BestFrame> results(pieces_, best_);
    std::vector<std::vector<std::pair<int, ShadowBound>>> measured(pieces_);
    RunPieces(count, work, results, measured);
    for (const BestFrame& result : results) {
        if (result.volume < best_.volume) best_ = result;
    }
    // A face measured by several pieces: the first piece's figures, so the facts do not depend
    // on which thread got there first.
    for (const auto& list : measured) {
        for (const auto& [face, bound] : list) {
            if (facts_.shadow[face].measured) continue;
            facts_.shadow[face] = bound;
            facts_.shadow[face].retried = false;
        }
    }
}

void SearchPlan::RunPieces(int count, const Work& work, std::vector<BestFrame>& results,
                           std::vector<std::vector<std::pair<int, ShadowBound>>>& measured) {
    std::atomic<int> next{0};
    const BestFrame start = best_;
    auto run = [&](Worker& worker) {
        for (int piece; (piece = next.fetch_add(1)) < pieces_;) {
            worker.ctx.Restart(start);
            // The piece's blocks lie spread over the range: the costly parts of a hull are
            // often near one another, and would otherwise fall to one piece.
            const int blocks = pieces_ == 1 ? 1 : pieces_ * kBlocksPerPiece;
            for (int block = piece; block < blocks; block += pieces_) {
                const int begin = static_cast<int>(int64_t(count) * block / blocks);
                const int end = static_cast<int>(int64_t(count) * (block + 1) / blocks);
                work(worker, begin, end);
            }
            results[piece] = worker.ctx.best;
            measured[piece] = worker.ctx.TakeMeasured();
        }
    };
    std::vector<std::thread> threads;
    for (size_t i = 1; i < workers_.size(); ++i) {
        try {
            threads.emplace_back(run, std::ref(*workers_[i]));
        } catch (const std::system_error&) {
            break;  // no more threads: the pieces left run on the ones there are
        }
    }
    run(*workers_[0]);
    for (std::thread& t : threads)
        t.join();
}

}  // namespace wb::obb
