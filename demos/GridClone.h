// Fills an n x n x n grid centred on its object with copies of its one child, `dist` local
// units apart, before the first tick: the child itself is the first cell, each other cell a
// new copy. With `rand` every cell gets a random size from 0.5 to 1.5, and its texture
// coordinates are multiplied by that size so that the texture keeps its size on the
// surface. Nothing happens unless the object has exactly one child, or for n below 1.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class GridClone : public Component {
public:
    int n = 1;
    float dist = 2;
    bool rand = true;

    void Start() override;
    void Clone(GameObject* source);

    static void Reflect(ComponentTypeBuilder<GridClone>& type);
};

}  // namespace wb
