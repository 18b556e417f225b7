// A sphere that spring-bone tips are kept out of: its centre is an object's position.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"

namespace wb {

// Draws a sphere for authoring (centre, radius, colour); set by a debug renderer, if any.
using SpringDebugSphere = std::function<void(const Vector3&, float, const Color&)>;

struct SpringCollider {
    float Radius = 0.5f;
    Ref<GameObject> transform;  // the centre

    // Draws the sphere in green through `draw` (nothing without a renderer or an object).
    void DrawDebug(const SpringDebugSphere& draw) const;
};

// Data files: {"Radius": 0.5, "transform": "Path/To/Object"}.
bool ReadValue(const Value& v, SpringCollider& out, FieldContext& ctx, std::string& err);
void RemapValue(SpringCollider& collider, const RemapTable& table);

}  // namespace wb
