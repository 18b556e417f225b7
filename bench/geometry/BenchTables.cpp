/*
 * Turns the timings and volumes gathered per set into two printed tables, and supplies the clock
 * for timing runs. The runs append to each Result's seconds and volumes; the medians are taken
 * afresh from them at each use. A dash marks a value that cannot be given, such as the time of a
 * method that did not run, so a partial run still prints whole rows.
 */
#include "bench/geometry/BenchTables.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/native/OptimalFit.h"
#include "geometry/native/SearchPlan.h"

namespace wb::bench {
namespace {

// Takes a copy, so sorting leaves the caller's runs in the order they were made. An even count
// averages the middle two: {1, 2, 4, 8} gives 3. No runs give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

std::string Format(const char* format, double value) {
    char text[40];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Milliseconds(const Result& r) {
    return r.Ran() ? Format("%.2f", 1e3 * r.MedianSeconds()) : "-";
}

// The exact volume against the one recorded before the search changed, as a relative change.
std::string AgainstRecorded(const BenchSet& set) {
    if (set.recordedVolume <= 0.0 || set.exactVolume <= 0.0) return "-";
    // Recorded 2.0 and exact 2.000002 give +1.0e-06 and LARGER; a rise of up to 1e-9 is not
    // marked.
    const double change = set.exactVolume / set.recordedVolume - 1.0;
    return Format("%+.1e", change) + (change > 1e-9 ? " LARGER" : "");
}

std::string Ratio(const Result& a, const Result& b) {
    if (!a.Ran() || !b.Ran() || b.MedianSeconds() <= 0.0) return "-";
    return Format("%.3f", a.MedianSeconds() / b.MedianSeconds());
}

// Slope between two sizes on log-log axes, the p in time ~ hull^p: from 1,000 to 10,000 hull
// vertices and from 2 ms to 40 ms it is log 20 / log 10 = 1.30.
std::string Exponent(const BenchSet& from, const BenchSet& to, Method m) {
    const Result &a = from.results[m], &b = to.results[m];
    // Equal hull sizes would divide by log 1 = 0.
    if (!a.Ran() || !b.Ran() || from.hullVertices == to.hullVertices) return "-";
    return Format("%.2f", std::log(b.MedianSeconds() / a.MedianSeconds()) /
                              std::log(double(to.hullVertices) / from.hullVertices));
}

// Exact fit no slower than CGAL (at most 0.3 of its time below 1,000 hull vertices) and its
// box no larger.
std::string Verdict(const BenchSet& set, Method m) {
    const Result &exact = set.results[m], &cgal = set.results[kCgal];
    if (!exact.Ran() || !cgal.Ran()) return "-";
    // With 800 hull vertices and CGAL at 10 ms the exact fit may take 3 ms; with 1,000 it may take
    // the full 10.
    const double limit = set.hullVertices < 1000 ? 0.3 : 1.0;
    const bool fast = exact.MedianSeconds() <= limit * cgal.MedianSeconds();
    const bool small = set.exactVolume <= cgal.MedianVolume() * (1.0 + 1e-6);
    return std::string(fast ? "time ok" : "SLOW") + (small ? "" : ", VOLUME");
}

}  // namespace

double Result::MedianSeconds() const {
    return Median(seconds);
}
double Result::MedianVolume() const {
    return Median(volumes);
}

Clock::Clock(Kind kind) : kind_(kind), start_(Now(kind)) {}

// For thread CPU time this must run on the thread that built the clock, since another thread's
// counter has nothing to do with start_.
double Clock::Seconds() const {
    return Now(kind_) - start_;
}

// The monotonic clock does not jump when the system's time of day is set, so a wall interval
// cannot come out negative.
double Clock::Now(Kind kind) {
    timespec t{};
    clock_gettime(kind == kThreadCpu ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void PrintSetTable(const std::vector<BenchSet>& sets) {
    std::printf("\n%-20s %7s %6s | %9s %9s %9s %9s | %10s %10s %10s | %s\n", "set", "points",
                "hull", "exact 1t", "exact mt", "brute", "cgal", "exact vol", "brute vol",
                "cgal vol", "exact vol against the recorded one");
    for (const BenchSet& set : sets) {
        // HUGE_VAL stands for no box found yet; the isfinite test below keeps it from being used
        // as a divisor.
        double smallest = set.exactVolume > 0.0 ? set.exactVolume : HUGE_VAL;
        for (const Result& r : set.results) {
            if (r.Ran() && r.MedianVolume() > 0.0) smallest = std::min(smallest, r.MedianVolume());
        }
        auto relative = [&](double v) {
            return v > 0.0 && std::isfinite(smallest) ? Format("%.7f", v / smallest) : "-";
        };
        // The temporary strings behind these c_str() calls live until the printf call is complete,
        // so they can be passed straight in.
        std::printf(
            "%-20s %7zu %6d | %9s %9s %9s %9s | %10s %10s %10s | %s\n", set.recipe.name.c_str(),
            set.points.size(), set.hullVertices, Milliseconds(set.results[kExactOne]).c_str(),
            Milliseconds(set.results[kExactThreads]).c_str(),
            Milliseconds(set.results[kBrute]).c_str(), Milliseconds(set.results[kCgal]).c_str(),
            relative(set.exactVolume).c_str(), relative(set.results[kBrute].MedianVolume()).c_str(),
            relative(set.results[kCgal].MedianVolume()).c_str(), AgainstRecorded(set).c_str());
    }
    std::printf(
        "(ms: medians per fit; 1t and brute in thread CPU time, mt in wall time with the threads "
        "the fit chooses; volumes relative to the smallest box found, the exact one in doubles)\n");
}

void PrintGrowthTable(const std::vector<BenchSet>& sets) {
    std::printf("\n%-20s %6s %3s | %9s %9s %9s | %7s %7s %9s | %6s %6s %6s | %s\n", "growth",
                "hull", "thr", "exact 1t", "exact mt", "cgal", "1t/cgal", "mt/cgal", "vol/cgal",
                "exp 1t", "exp mt", "exp cg", "targets 1t; mt");
    // Relies on the sizes of one kind standing side by side in sets. A size that was left out only
    // widens the step, as the exponent uses the real hull counts.
    const BenchSet* previous = nullptr;
    for (const BenchSet& set : sets) {
        if (set.recipe.group != SetGroup::kGrowth) continue;
        // Exponents between sizes of one shape only (each mesh is a shape of its own).
        if (previous != nullptr &&
            (previous->recipe.kind != set.recipe.kind || set.recipe.kind == "mesh"))
            previous = nullptr;
        const Result& cgal = set.results[kCgal];
        const std::string volume = cgal.Ran() && cgal.MedianVolume() > 0.0
                                       ? Format("%.6f", set.exactVolume / cgal.MedianVolume())
                                       : "-";
        // The first row of each shape has no previous size and shows dashes.
        auto exponent = [&](Method m) { return previous ? Exponent(*previous, set, m) : "-"; };
        std::printf("%-20s %6d %3d | %9s %9s %9s | %7s %7s %9s | %6s %6s %6s | %s; %s\n",
                    set.recipe.name.c_str(), set.hullVertices, obb::ChosenThreads(set.hullVertices),
                    Milliseconds(set.results[kExactOne]).c_str(),
                    Milliseconds(set.results[kExactThreads]).c_str(), Milliseconds(cgal).c_str(),
                    Ratio(set.results[kExactOne], cgal).c_str(),
                    Ratio(set.results[kExactThreads], cgal).c_str(), volume.c_str(),
                    exponent(kExactOne).c_str(), exponent(kExactThreads).c_str(),
                    exponent(kCgal).c_str(), Verdict(set, kExactOne).c_str(),
                    Verdict(set, kExactThreads).c_str());
        previous = &set;
    }
    std::printf(
        "(exp: growth exponent of the time against the previous size of the same shape; targets: "
        "time at most CGAL's, at most 0.3 of it below 1,000 hull vertices, and volume at most "
        "CGAL's)\n");
}

}  // namespace wb::bench
