// How the exact box search spreads its work: each stage's range (faces, then edges) is cut
// into pieces, and the pieces are shared out among threads. Each piece starts afresh from the
// best box of the stages before it and keeps its own best, and the stage's result is the first
// smallest box in piece order, so the result is the same, bit for bit, for any number of
// threads. Stages over the same count hand each item to the same piece. Small hulls are one
// piece on the calling thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "geometry/native/EdgeTripleSearch.h"
#include "geometry/native/SearchContext.h"

namespace wb::obb {

// Threads a search of a hull with this many vertices uses when left to choose.
int ChosenThreads(int hullVertices);

class SearchPlan {
public:
    // threads and pieces: 0 lets the plan choose; widthTableCandidates goes to each
    // worker's EdgeTripleSearch.
    SearchPlan(HullFacts& facts, int threads, int pieces, size_t widthTableCandidates);

    struct Worker {
        Worker(HullFacts& facts, size_t widthTableCandidates)
            : ctx(facts), triple(ctx, widthTableCandidates) {}
        SearchContext ctx;
        EdgeTripleSearch triple;
    };
    using Work = std::function<void(Worker& worker, int begin, int end)>;

    // Runs work over 0..count-1, piece by piece, from the best box so far; then takes the
    // smallest box found and hands the measured face shadows on to the facts.
    void RunStage(int count, const Work& work);

    const BestFrame& Best() const { return best_; }

private:
    void RunPieces(int count, const Work& work, std::vector<BestFrame>& results,
                   std::vector<std::vector<std::pair<int, ShadowBound>>>& measured);

    HullFacts& facts_;
    int pieces_ = 1;
    std::vector<std::unique_ptr<Worker>> workers_;
    BestFrame best_;
};

}  // namespace wb::obb
