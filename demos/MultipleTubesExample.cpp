/*
 * Turns presses on the model into entries of three parallel arrays, handed to the shader as
 * globals. Update picks the pressed point, AddTube writes one slot and uploads the arrays and
 * counts, and then the drag sequence widens that same slot from frame to frame. All of them share
 * the pick counter, which rises before the drag begins, so the newest tube is always found at one
 * less than the counter.
 */
#include "demos/MultipleTubesExample.h"

#include <algorithm>

#include "demos/SectionDemo.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Shader.h"

namespace wb {
namespace {
constexpr const char* kTubes = "CLIP_TUBES";
}  // namespace

void MultipleTubesExample::OnEnable() {
    Shader::EnableKeyword(kTubes);
}

void MultipleTubesExample::OnDisable() {
    Shader::DisableKeyword(kTubes);
    Shader::SetGlobalInt("_hitCount", 0);
}

void MultipleTubesExample::OnApplicationQuit() {
    Shader::DisableKeyword(kTubes);
}

int MultipleTubesExample::Slots() const {
    // At least 1, because the result is used as a divisor; at most kSlots, the length of the
    // arrays it indexes.
    return std::clamp(n, 1, kSlots);
}

void MultipleTubesExample::Start() {
    centerPoints_.assign(kSlots, Vector4(0));
    AxisDirs_.assign(kSlots, Vector4(0));
    radiuses_.assign(kSlots, 0.0f);
    Shader::SetGlobalInt("_centerCount", 0);
    SectionDemo::DisablePlaneKeyword(*gameObject(), true);
}

void MultipleTubesExample::Update() {
    if (!SectionDemo::PressedOutsideWidgets()) return;
    auto hit = SectionDemo::PickUnderPointer(transform());
    if (!hit) return;
    Debug::Log("hit");
    Shader::EnableKeyword(kTubes);
    AddTube(hit->point);
    StartSequence(drag(), "drag");
}

void MultipleTubesExample::AddTube(const Vector3& point) {
    // With n = 5, picks 0 to 4 fill slots 0 to 4, and the sixth (i_ = 5) wraps to slot 0.
    const int k = i_ % Slots();
    // A pick succeeds only with a main camera, so there is one here.
    const Vector3 eye = Camera::main()->transform().position();
    centerPoints_[k] = SectionDemo::Dir(point);
    AxisDirs_[k] = SectionDemo::Dir(glm::normalize(point - eye));
    radiuses_[k] = kPickRadius;
    Shader::SetGlobalVectorArray("_centerPoints", centerPoints_);
    Shader::SetGlobalVectorArray("_AxisDirs", AxisDirs_);
    Shader::SetGlobalFloatArray("_Radiuses", radiuses_);
    ++i_;
    Shader::SetGlobalInt("_centerCount", std::min(i_, Slots()));
    Shader::SetGlobalInt("_tubeCount", std::min(i_, Slots()));
}

Sequence MultipleTubesExample::drag() {
    const float cameraDistance = SectionDemo::CameraDistance(transform());
    const Vector3 startPoint = SectionDemo::PointerWorldPoint(cameraDistance);
    SectionDemo::SetOrbitEnabled(false);
    while (Input::GetMouseButton(0)) {
        float d = glm::length(SectionDemo::PointerWorldPoint(cameraDistance) - startPoint);
        if (d > kPickRadius) {
            // AddTube has already advanced i_, hence the minus one. Pulling the pointer back
            // within kPickRadius keeps the last larger radius.
            radiuses_[(i_ - 1) % Slots()] = d;
            Shader::SetGlobalFloatArray("_Radiuses", radiuses_);
        }
        co_await NextFrame();
    }
    SectionDemo::SetOrbitEnabled(true);
}

void MultipleTubesExample::Reflect(ComponentTypeBuilder<MultipleTubesExample>& t) {
    t.Field("n", &MultipleTubesExample::n);
}

}  // namespace wb
