// The engine's primitive objects: CreatePrimitive makes a root object named after the
// primitive ("Sphere", "Cube", ...) with a MeshFilter holding the shared primitive mesh and a
// MeshRenderer with the shared default material (shader "Standard", white).
//
// Colliders are another module's business: it registers a listener that is told of every
// primitive made (the physics module gives spheres their sphere collider of radius 0.5).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace wb {

class GameObject;
class Material;

enum class PrimitiveType {
    Sphere = 0,
    Capsule = 1,
    Cylinder = 2,
    Cube = 3,
    Plane = 4,
    Quad = 5,
    Cone = 6,
    Torus = 7
};

const char* PrimitiveName(PrimitiveType type);
// Case-insensitive; "box" is taken for "cube". false for an unknown name.
bool PrimitiveFromName(const std::string& name, PrimitiveType& out);

// The shared mesh of a primitive (made once, then reused).
std::shared_ptr<Mesh> PrimitiveMesh(PrimitiveType type);
// The material primitives start with: shader "Standard", white.
std::shared_ptr<Material> DefaultMaterial();

GameObject* CreatePrimitive(PrimitiveType type);

using PrimitiveCreatedListener = std::function<void(GameObject&, PrimitiveType)>;
// Called, in the order added, for every object CreatePrimitive makes. Returns an id.
int AddPrimitiveCreatedListener(PrimitiveCreatedListener listener);
void RemovePrimitiveCreatedListener(int id);

}  // namespace wb
