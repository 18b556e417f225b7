// The exact fit's volumes as recorded before a change of the search (ExactVolumes.txt beside
// this file: one "set-name volume" line per set), so that the benchmark shows any set whose
// exact volume moved.
#pragma once

#include <map>
#include <string>

namespace wb::bench {

class RecordedVolumes {
public:
    void Add(const std::string& name, double volume) { volumes_[name] = volume; }
    // The recorded volume of the set, or 0 when none was recorded.
    double Find(const std::string& name) const;

private:
    std::map<std::string, double> volumes_;
};

RecordedVolumes ReadRecordedVolumes();

}  // namespace wb::bench
