/*
 * Turns a press on the model into global shader values that cut a cube out of it. Update filters
 * the presses and hands a hit to Pick, which publishes the cube's place and axes and then starts
 * drag; that sequence runs once per frame until the button is released. The values are global, so
 * the last cut stays as it was until another pick or other code overwrites them.
 */
#include "demos/CubeSectionExample.h"

#include "demos/SectionDemo.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/resources/Shader.h"

namespace wb {
namespace {

constexpr const char* kCube = "CLIP_CUBE";

}  // namespace

void CubeSectionExample::OnEnable() {
    Shader::EnableKeyword(kCube);
}

void CubeSectionExample::OnDisable() {
    Shader::DisableKeyword(kCube);
}

void CubeSectionExample::OnApplicationQuit() {
    Shader::DisableKeyword(kCube);
}

void CubeSectionExample::Start() {
    Shader::DisableKeyword("CLIP_PLANE");
    // Cancels the keyword OnEnable turned on, so the model stays whole until Pick enables it
    // again.
    Shader::DisableKeyword(kCube);
    SectionDemo::DisablePlaneKeyword(*gameObject(), true);
    Shader::SetGlobalVector("_SectionDirX", SectionDemo::Dir(Vec3::right));
    Shader::SetGlobalVector("_SectionDirY", SectionDemo::Dir(Vec3::up));
    Shader::SetGlobalVector("_SectionDirZ", SectionDemo::Dir(Vec3::forward));
    Shader::SetGlobalColor("_SectionColor", Color(0, 0, 0, 1));
}

void CubeSectionExample::Update() {
    if (!SectionDemo::PressedOutsideWidgets()) return;
    if (auto hit = SectionDemo::PickUnderPointer(transform())) Pick(*hit);
}

void CubeSectionExample::Pick(const RaycastHit& hit) {
    Debug::Log("hit");
    Shader::EnableKeyword(kCube);
    Shader::SetGlobalVector("_SectionPoint", SectionDemo::Dir(hit.point));
    Shader::SetGlobalVector("_SectionPlane", SectionDemo::Dir(hit.normal));
    const Transform& hitObject = hit.gameObject->transform();
    // The same up2 goes to the shader and to LookRotation below, which keeps the hatched cube
    // aligned with the clipped region.
    const Vector3 up2 = SectionDemo::CubeUpAxis(hitObject.up(), hitObject.forward(), hit.normal);
    Shader::SetGlobalVector("_SectionPlane2", SectionDemo::Dir(up2));
    // Back to the small size, so a new pick does not inherit the radius of the previous drag.
    Shader::SetGlobalFloat("_Radius", kPickRadius);
    if (hatchedCube) {
        hatchedCube->transform().SetPosition(hit.point);
        hatchedCube->transform().SetRotation(LookRotation(hit.normal, up2));
        StartSequence(drag(hatchedCube), "drag");
    } else {
        StartSequence(drag(), "drag");
    }
}

Sequence CubeSectionExample::drag(Ref<GameObject> hatchCube) {
    // Taken once, so the start point and the later pointer points use the same camera distance and
    // their difference measures the drag.
    const float cameraDistance = SectionDemo::CameraDistance(transform());
    const Vector3 startPoint = SectionDemo::PointerWorldPoint(cameraDistance);
    if (hatchCube) {
        hatchCube->transform().SetLocalScale(Vector3(kHatchedPickScale));
        hatchCube->SetActive(true);
    }
    SectionDemo::SetOrbitEnabled(false);
    while (Input::GetMouseButton(0)) {
        float d = glm::length(SectionDemo::PointerWorldPoint(cameraDistance) - startPoint);
        // A drag of 0.03 changes nothing; one of 0.2 sets the radius to 0.2 and the cube's scale
        // to 0.4, its full edge. Moving back below kPickRadius leaves the last larger size in
        // place.
        if (d > kPickRadius) {
            Shader::SetGlobalFloat("_Radius", d);
            if (hatchCube) hatchCube->transform().SetLocalScale(Vector3(2 * d));
        }
        co_await NextFrame();
    }
    SectionDemo::SetOrbitEnabled(true);
}

void CubeSectionExample::Reflect(ComponentTypeBuilder<CubeSectionExample>& t) {
    t.Field("hatchedCube", &CubeSectionExample::hatchedCube);
}

}  // namespace wb
