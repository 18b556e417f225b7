// Vertices of a mesh in the OFF format (the text form of the CGAL demo meshes), for the box-fit
// benchmark's real shapes. Reads the header ("OFF", "COFF", "NOFF" and the like, # comments)
// and the vertex lines; faces are not needed.
#pragma once

#include <string>
#include <vector>

#include "geometry/native/ObbExports.h"

namespace wb::bench {

// The vertices of the OFF file at path; false (and a reason in error) when it cannot be read or
// its header or a vertex line is malformed.
bool ReadOffVertices(const std::string& path, std::vector<ObbVector3>& vertices,
                     std::string& error);

}  // namespace wb::bench
