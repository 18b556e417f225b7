// What the box-fit benchmark measures per point set and method, the clocks it uses, and the
// two summary tables it prints after the runs.
#pragma once

#include <string>
#include <vector>

#include "bench/geometry/BenchPointSets.h"

namespace wb::bench {

enum Method { kExactOne, kExactThreads, kBrute, kCgal, kMethods };
inline const char* const kMethodNames[kMethods] = {"exact_1t", "exact_mt", "brute", "cgal"};

struct Result {
    std::vector<double> seconds, volumes;  // per run
    bool Ran() const { return !seconds.empty(); }
    double MedianSeconds() const;
    double MedianVolume() const;
};

struct BenchSet {
    PointSetRecipe recipe;
    std::vector<ObbVector3> points;
    int hullVertices = 0;
    double exactVolume = 0.0;     // in doubles, before the record's rounding
    double exactSeconds = 0.0;    // of that precise run, one thread
    double recordedVolume = 0.0;  // from ExactVolumes.txt (0: none)
    Result results[kMethods];
};

// Seconds since construction: CPU time of the calling thread, or wall time.
class Clock {
public:
    enum Kind { kThreadCpu, kWall };
    explicit Clock(Kind kind);
    double Seconds() const;

private:
    static double Now(Kind kind);
    Kind kind_;
    double start_;
};

void PrintSetTable(const std::vector<BenchSet>& sets);
void PrintGrowthTable(const std::vector<BenchSet>& sets);

}  // namespace wb::bench
