// What the section-view demo controllers share: picking the model under the pointer with the
// main camera's ray, the pointer's world point at a distance from the camera, switching the
// orbit camera off while a section handle is dragged, and the clipping materials of a model.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace wb {

class GameObject;
class Transform;

namespace SectionDemo {

inline constexpr float kPickDistance = 10000;
inline constexpr const char* kClippingShaderPrefix = "CrossSection/";

// A direction or point as a shader's four-vector with w = 0.
inline Vector4 Dir(const Vector3& v) {
    return Vector4(v, 0);
}

// The primary button went down this frame with the pointer over no user-interface widget.
bool PressedOutsideWidgets();
// The main camera's ray through the pointer, against the default layers up to kPickDistance,
// when it hits `model` or one of its descendants.
std::optional<RaycastHit> PickUnderPointer(const Transform& model);
// Distance from the main camera to `t` (0 without a camera).
float CameraDistance(const Transform& t);
// The main camera's screen-to-world point of the pointer at `distance` along its forward.
Vector3 PointerWorldPoint(float distance);
// The up axis of a clipping cube on a surface of normal `normal`: normalised
// cross(objectUp, normal). Where the normal runs along the object's up (a press on a top
// face) that cross product vanishes and would flatten the cube into a slab; the object's
// forward takes the up axis's place there.
Vector3 CubeUpAxis(const Vector3& objectUp, const Vector3& objectForward, const Vector3& normal);
// Switches the main camera's orbit controller (MaxCamera) on or off, if it has one.
void SetOrbitEnabled(bool enabled);
// Disables the material keyword "CLIP_PLANE" on every shared material of every renderer in
// `root`'s hierarchy; with `clippingOnly`, only on materials whose shader name begins with
// "CrossSection/".
void DisablePlaneKeyword(const GameObject& root, bool clippingOnly);
bool IsClippingShader(const std::string& shaderName);

}  // namespace SectionDemo
}  // namespace wb
