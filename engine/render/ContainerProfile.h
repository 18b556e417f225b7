// How wide a container is at each height, for liquids drawn inside round containers that
// narrow (a bottle's shoulder and neck): the mesh is cut by horizontal planes at the centres
// of kSamples equal slices of its bounds' height, and each sample is the widest distance of
// the cut from the bounds' vertical axis, as a fraction of the bounds' half width (1 where
// the container is widest, 0 where the cut meets nothing).
#pragma once

#include <array>

namespace wb {

class Mesh;

struct ContainerProfile {
    static constexpr int kSamples = 16;
    std::array<float, kSamples> radius{};

    static ContainerProfile Of(const Mesh& mesh);
};

}  // namespace wb
