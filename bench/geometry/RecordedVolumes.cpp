/*
 * Parses recorded volumes into a map keyed by set name; without WB_BENCH_VOLUMES_FILE defined, the
 * map stays empty and every lookup gives 0.
 */
#include "bench/geometry/RecordedVolumes.h"

#include <fstream>
#include <sstream>

namespace wb::bench {

double RecordedVolumes::Find(const std::string& name) const {
    const auto it = volumes_.find(name);
    return it == volumes_.end() ? 0.0 : it->second;
}

RecordedVolumes ReadRecordedVolumes() {
    RecordedVolumes recorded;
#ifdef WB_BENCH_VOLUMES_FILE
    std::ifstream in(WB_BENCH_VOLUMES_FILE);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name;
        double volume = 0.0;
        // A line without both a name and a readable number is dropped; a repeated name keeps its
        // last volume.
        if (fields >> name >> volume) recorded.Add(name, volume);
    }
#endif
    return recorded;
}

}  // namespace wb::bench
