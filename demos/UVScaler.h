// Fits the texture of a quad to its world size before the first tick (and on SetUV): the
// texture's span equals the quad's world scale on x and y and stays centred on (0.5, 0.5),
// so a quad twice as large shows the texture twice, tiled. Works on the object's own mesh
// instance, whose first four vertices are the quad's lower left, upper right, lower right
// and upper left corners; a mesh of fewer vertices is left as it is.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class Mesh;

class UVScaler : public Component {
public:
    void Start() override;
    void SetUV();

private:
    std::shared_ptr<Mesh> m;
    std::vector<Vector2> muv;
};

}  // namespace wb
