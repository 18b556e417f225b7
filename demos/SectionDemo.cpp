/*
 * Helper functions without state of their own, which look up the main camera anew at each call and
 * fall back to a neutral result when there is none. A drag typically takes CameraDistance once and
 * passes it to PointerWorldPoint every frame, so that all its points lie at the same depth.
 */
#include "demos/SectionDemo.h"

#include "demos/MaxCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace wb::SectionDemo {

bool PressedOutsideWidgets() {
    return Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverGameObject();
}

std::optional<RaycastHit> PickUnderPointer(const Transform& model) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit, kPickDistance))
        return std::nullopt;
    // The hit may belong to any object, so it counts only for the model itself or something below
    // it; a hit elsewhere gives no pick, even if the model lies behind.
    Transform& hitTransform = hit.gameObject->transform();
    if (&hitTransform != &model && !hitTransform.IsChildOf(&model)) return std::nullopt;
    return hit;
}

float CameraDistance(const Transform& t) {
    Camera* cam = Camera::main();
    return cam ? glm::length(t.position() - cam->transform().position()) : 0.0f;
}

Vector3 PointerWorldPoint(float distance) {
    Camera* cam = Camera::main();
    if (!cam) return Vec3::zero;
    Vector3 p = Input::mousePosition();
    // The z of the screen point carries the depth, replacing whatever the pointer position holds
    // there.
    return cam->ScreenToWorldPoint(Vector3(p.x, p.y, distance));
}

Vector3 CubeUpAxis(const Vector3& objectUp, const Vector3& objectForward, const Vector3& normal) {
    // For up (0, 1, 0) and a side normal (1, 0, 0) this gives (0, 0, -1). For the top normal (0,
    // 1, 0) it is zero, and forward (0, 0, 1) gives (-1, 0, 0) instead.
    Vector3 up2 = glm::cross(objectUp, normal);
    if (glm::length(up2) < 1e-6f) up2 = glm::cross(objectForward, normal);
    // Normalising a vector of almost no length would divide by nearly zero, so a fixed axis stands
    // in when both products vanish.
    return glm::length(up2) < 1e-6f ? Vec3::up : glm::normalize(up2);
}

void SetOrbitEnabled(bool enabled) {
    Camera* cam = Camera::main();
    if (!cam) return;
    if (auto* orbit = cam->gameObject()->GetComponent<MaxCamera>()) orbit->SetEnabled(enabled);
}

bool IsClippingShader(const std::string& shaderName) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    return shaderName.rfind(kClippingShaderPrefix, 0) == 0;
}

void DisablePlaneKeyword(const GameObject& root, bool clippingOnly) {
    for (Renderer* r : root.GetComponentsInChildren<Renderer>(true))
        for (const auto& m : r->sharedMaterials())
            if (m && (!clippingOnly || IsClippingShader(m->shader())))
                m->DisableKeyword("CLIP_PLANE");
}

}  // namespace wb::SectionDemo
