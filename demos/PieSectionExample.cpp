/*
 * Drives two section planes through one shared point. Start publishes the point and both normals;
 * after that Update recomputes the second normal from the running angle, while a drag sequence
 * recomputes the first from the pointer. Each change goes to the shader global and to the matching
 * quad together, so the picture of a plane agrees with the cut.
 */
#include "demos/PieSectionExample.h"

#include <cmath>

#include "demos/SectionDemo.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Shader.h"

namespace wb {
namespace {
constexpr const char* kTwoPlanes = "CLIP_TWO_PLANES";
}  // namespace

void PieSectionExample::OnEnable() {
    Shader::EnableKeyword(kTwoPlanes);
}

void PieSectionExample::OnDisable() {
    Shader::DisableKeyword(kTwoPlanes);
}

void PieSectionExample::OnApplicationQuit() {
    Shader::DisableKeyword(kTwoPlanes);
    Shader::DisableKeyword("CLIP_PLANE");
}

void PieSectionExample::Start() {
    Shader::DisableKeyword("CLIP_PLANE");
    Shader::EnableKeyword(kTwoPlanes);
    // With false the keyword goes off on every material of the model, whatever its shader.
    SectionDemo::DisablePlaneKeyword(*gameObject(), false);
    const Transform& t = transform();
    normal1_ = t.right();
    normal2_ = AngleAxis(angle, t.up()) * t.right();
    Shader::SetGlobalVector("_SectionPoint", SectionDemo::Dir(t.position()));
    Shader::SetGlobalVector("_SectionPlane", SectionDemo::Dir(t.right()));
    Shader::SetGlobalVector("_SectionPlane2", SectionDemo::Dir(normal2_));
    ShowPlane(quadPlane2, normal2_, t.up());
    // The two quads get opposite up vectors, here and in later updates; a different sign in one
    // place would flip the quad about its normal.
    ShowPlane(quadPlane1, normal1_, -t.up());
}

void PieSectionExample::Update() {
    // Wrapping keeps the angle small however long the demo runs: 359.5 + 1 becomes 0.5. A negative
    // increment gives angles between -360 and 0, which turn the plane just as well.
    angle = std::fmod(angle + angleIncrement, 360.0f);
    TurnSecondPlane();
    if (SectionDemo::PressedOutsideWidgets()) PickOwnCollider();
}

void PieSectionExample::TurnSecondPlane() {
    const Transform& t = transform();
    normal2_ = AngleAxis(angle, t.up()) * t.right();
    Shader::SetGlobalVector("_SectionPlane2", SectionDemo::Dir(normal2_));
    ShowPlane(quadPlane2, normal2_, t.up());
}

void PieSectionExample::ShowPlane(const Ref<GameObject>& quad, const Vector3& normal,
                                  const Vector3& up) const {
    if (quad) quad->transform().SetRotation(LookRotation(normal, up));
}

void PieSectionExample::PickOwnCollider() {
    Camera* cam = Camera::main();
    auto* collider = gameObject()->GetComponent<Collider>();
    if (!cam || !collider) return;
    RaycastHit hit;
    // Asks this one collider rather than the whole scene, so objects in front of the model do not
    // block the press.
    if (collider->Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit,
                          SectionDemo::kPickDistance))
        StartSequence(drag(), "drag");
}

Sequence PieSectionExample::drag() {
    const float cameraDistance = SectionDemo::CameraDistance(transform());
    const Vector3 startPoint = SectionDemo::PointerWorldPoint(cameraDistance);
    // Each frame turns this fixed normal by the whole drag so far. Turning normal1_ itself would
    // add the same offset again every frame.
    const Vector3 startNormal = normal1_;
    SectionDemo::SetOrbitEnabled(false);
    while (Input::GetMouseButton(0)) {
        const Vector3 up = transform().up();
        // The dot product keeps only the part of the movement along up: 0.5 units upwards gives
        // 0.5 * 50 = 25 degrees, and moving back to the start restores the old normal.
        float s = glm::dot(SectionDemo::PointerWorldPoint(cameraDistance) - startPoint, up);
        normal1_ = AngleAxis(s * kDegreesPerUnit, up) * startNormal;
        Shader::SetGlobalVector("_SectionPlane", SectionDemo::Dir(normal1_));
        ShowPlane(quadPlane1, normal1_, -up);
        co_await NextFrame();
    }
    SectionDemo::SetOrbitEnabled(true);
}

void PieSectionExample::Reflect(ComponentTypeBuilder<PieSectionExample>& t) {
    t.Field("angle", &PieSectionExample::angle)
        .Field("angleIncrement", &PieSectionExample::angleIncrement)
        .Field("quadPlane1", &PieSectionExample::quadPlane1)
        .Field("quadPlane2", &PieSectionExample::quadPlane2);
}

}  // namespace wb
