/*
 * Reads vertex positions from an OFF text file, taking each line through a filter that drops
 * comments and blank lines. The checks run in file order (tag, vertex count, vertices), and the
 * first failure stops the read with a reason in error. Vertices read before a failure stay in the
 * output, so it is complete only when the result is true.
 */
#include "bench/geometry/MeshFile.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace wb::bench {
namespace {

// Next line that is neither empty nor a comment, with any comment cut off.
bool NextLine(std::istream& in, std::string& line) {
    while (std::getline(in, line)) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        // The \r counts as blank, so an empty line with a CRLF ending is skipped too.
        if (line.find_first_not_of(" \t\r") != std::string::npos) return true;
    }
    return false;
}

}  // namespace

bool ReadOffVertices(const std::string& path, std::vector<ObbVector3>& vertices,
                     std::string& error) {
    vertices.clear();
    std::ifstream in(path);
    std::string line;
    if (!in || !NextLine(in, line)) return error = "cannot read " + path, false;
    std::istringstream header(line);
    std::string tag;
    header >> tag;
    // The length test comes first: for a shorter tag size() - 3 would wrap round and compare would
    // throw.
    if (tag.size() < 3 || tag.compare(tag.size() - 3, 3, "OFF") != 0)
        return error = path + ": not an OFF file", false;
    long count = -1, faces = 0;
    // The counts may follow the tag on its line or stand on the next one.
    if (!(header >> count) && !(NextLine(in, line) && std::istringstream(line) >> count >> faces))
        return error = path + ": no vertex count", false;
    if (count < 0 || count > 100000000) return error = path + ": bad vertex count", false;
    vertices.reserve(static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
        double x, y, z;
        // Only the first three numbers are taken; normals or colours after them are ignored.
        if (!NextLine(in, line) || !(std::istringstream(line) >> x >> y >> z) ||
            !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
            return error = path + ": vertex " + std::to_string(i) + " is malformed", false;
        vertices.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    }
    return true;
}

}  // namespace wb::bench
