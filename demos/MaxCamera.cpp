#include "demos/MaxCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace wb {
namespace {

constexpr float kAxisToDegrees = 0.02f;
constexpr float kPanRayLength = 1000;
constexpr float kPinchToZoom = 0.0005f;
constexpr float kPanPerPixelAndHeight = 0.005f;
// How far above the ground the eye keeps: more than the reach of the near plane's corners
// (0.3 along the view, a third more to the corners), so no edge of the view dips below.
constexpr float kGroundClearance = 0.5f;
// The ground is looked for this far above and below the pivot.
constexpr float kGroundSearch = 100;

float AngleBetween(const Vector3& a, const Vector3& b) {
    float d = glm::length(a) * glm::length(b);
    // A zero-length vector has no direction, so the angle counts as 0. The clamp below keeps a
    // rounded cosine such as 1.0000001 from making acos return NaN.
    if (d <= 0) return 0;
    return glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / d, -1.0f, 1.0f)));
}

// Linear blend of two rotations, the short way round, normalised; t clamped to 0..1.
Quaternion Blend(const Quaternion& a, Quaternion b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative avoids blending
    // the long way.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

// Needs two touches; callers check touchCount first.
float TouchSpread() {
    return glm::length(Input::GetTouch(0).position - Input::GetTouch(1).position);
}

}  // namespace

void MaxCamera::Start() {
    Init();
}

void MaxCamera::OnEnable() {
    Init();
}

void MaxCamera::Init() {
    Transform& cam = transform();
    if (!target) {
        GameObject* pivot = GameObject::Create("Cam Target");
        pivot->transform().SetPosition(cam.position() + cam.forward() * distance);
        target = pivot;
    }
    distance = glm::length(cam.position() - target->transform().position());
    currentDistance_ = desiredDistance_ = distance;
    position_ = cam.position();
    rotation_ = currentRotation_ = desiredRotation_ = cam.rotation();
    xDeg_ = AngleBetween(Vec3::right, cam.right());
    if (glm::cross(Vec3::right, cam.right()).y < 0) xDeg_ = 360 - xDeg_;
    // The angle between the up axes has no sign: a camera looking up (its forward rising)
    // has a negative pitch, and reading it unsigned would mirror the view on the next orbit.
    yDeg_ = AngleBetween(Vec3::up, cam.up());
    if (cam.forward().y > 0) yDeg_ = -yDeg_;
}

float MaxCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return glm::clamp(angle, min, max);
}

void MaxCamera::LateUpdate() {
    if (!target) return;
    const bool allowed = !EventSystem::IsPointerOverGameObject();
    if (Input::GetMouseButton(1)) {
        Orbit();
    } else if (Input::GetMouseButtonDown(0) && allowed) {
        PanPress();
    }
    const float dt = Time::deltaTime;
    Transform& cam = transform();
    currentRotation_ = cam.rotation();
    rotation_ = Blend(currentRotation_, desiredRotation_, dt * zoomDampening);
    Zoom(dt);
    KeepAboveGround();
    cam.SetRotation(rotation_);
    position_ = target->transform().position() -
                (rotation_ * Vec3::forward * currentDistance_ + targetOffset);
    cam.SetPosition(position_);
}

void MaxCamera::Orbit() {
    // The first frame only records the finger spread, so Zoom, run later in the same frame, sees
    // no change and the view does not jump.
    if (Input::GetMouseButtonDown(1)) {
        if (Input::touchCount() >= 2) pinchdistance_ = TouchSpread();
        return;
    }
    xDeg_ += Input::GetAxis("Mouse X") * xSpeed * kAxisToDegrees;
    yDeg_ -= Input::GetAxis("Mouse Y") * ySpeed * kAxisToDegrees;
    yDeg_ = ClampAngle(yDeg_, float(yMinLimit), float(yMaxLimit));
    desiredRotation_ = Euler(yDeg_, xDeg_, 0);
}

// A press on scenery outside layerMask starts a pan; any other press ends the pan state.
void MaxCamera::PanPress() {
    Camera* cam = gameObject()->GetComponent<Camera>();
    if (!cam) cam = Camera::main();
    if (!cam) return;
    Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    // The first ray needs some hit, the second must find none in layerMask. The default mask of -1
    // has every layer bit set, so no pan starts with it.
    if (Physics::Raycast(ray, kPanRayLength) && !Physics::Raycast(ray, kPanRayLength, layerMask)) {
        if (!dragging_) StartSequence(DragTarget(Input::mousePosition()), "DragTarget");
    } else {
        dragging_ = false;
    }
}

// The ground is what a press pans on: the colliders outside layerMask. Its height below the
// pivot is kept from the last frame that found it (the pivot may be panned past its edge).
void MaxCamera::FindGround() {
    const int groundLayers = ~layerMask & Physics::DefaultRaycastLayers;
    if (groundLayers == 0) return;
    const Vector3 above = target->transform().position() + Vec3::up * kGroundSearch;
    RaycastHit hit;
    if (Physics::Raycast(Ray(above, -Vec3::up), hit, 2 * kGroundSearch, groundLayers))
        groundHeight_ = hit.point.y;
}

// The lowest pitch, in degrees, that keeps the eye kGroundClearance above the ground at
// `distance` from the pivot (the eye stands sin(pitch) x distance above the pivot).
float MaxCamera::LowestPitch(float distance) const {
    if (!groundHeight_ || !(distance > 0)) return float(yMinLimit);
    const float above =
        *groundHeight_ + kGroundClearance - target->transform().position().y + targetOffset.y;
    const float lowest = glm::degrees(std::asin(glm::clamp(above / distance, -1.0f, 1.0f)));
    return glm::clamp(lowest, float(yMinLimit), float(yMaxLimit));
}

// Below the ground the one-sided floor vanishes while its collider still takes every press,
// so nothing could be pointed at: the orbit stops at the pitch that keeps the eye above it,
// both the pitch asked for and the eased one drawn this frame.
void MaxCamera::KeepAboveGround() {
    FindGround();
    const float lowest = std::max(LowestPitch(desiredDistance_), LowestPitch(currentDistance_));
    if (yDeg_ < lowest) {
        yDeg_ = lowest;
        desiredRotation_ = Euler(yDeg_, xDeg_, 0);
    }
    const Vector3 forward = rotation_ * Vec3::forward;
    const float pitch = glm::degrees(std::asin(glm::clamp(-forward.y, -1.0f, 1.0f)));
    const float nowLowest = LowestPitch(currentDistance_);
    if (pitch < nowLowest)
        rotation_ = Euler(nowLowest, glm::degrees(std::atan2(forward.x, forward.z)), 0);
}

void MaxCamera::Zoom(float dt) {
    float z = Input::GetAxis("Mouse ScrollWheel");
    if (Input::touchCount() >= 2) {
        float d = TouchSpread();
        z = (d - pinchdistance_) * kPinchToZoom;
        pinchdistance_ = d;
    }
    // The step grows with the distance: z = 1, dt = 0.02 and zoomRate = 40 take 4 off a distance
    // of 5 but 0.8 off a distance of 1. A minDistance above zero keeps the step from shrinking to
    // nothing.
    desiredDistance_ -= z * dt * float(zoomRate) * std::abs(desiredDistance_);
    desiredDistance_ = glm::clamp(desiredDistance_, minDistance, maxDistance);
    currentDistance_ = Lerp(currentDistance_, desiredDistance_, Clamp01(dt * zoomDampening));
}

Sequence MaxCamera::DragTarget(Vector3 startingHit) {
    dragging_ = true;
    // Each frame offsets this fixed start by the whole drag, so no error builds up.
    const Vector3 start = target ? target->transform().position() : Vec3::zero;
    while (target && Input::GetMouseButton(0) && !Input::GetMouseButton(1)) {
        Transform& cam = transform();
        // Scaled by camera height: 100 pixels at height 10 move the pivot 5 units.
        Vector3 delta =
            (Input::mousePosition() - startingHit) * (cam.position().y * kPanPerPixelAndHeight);
        Vector3 flat = cam.forward();
        flat.y = 0;
        // Looking straight down leaves no horizontal forward, and the pan is then sideways only.
        flat = glm::length(flat) > 0 ? glm::normalize(flat) : Vec3::zero;
        target->transform().SetPosition(start - cam.right() * delta.x - flat * delta.y);
        co_await NextFrame();
    }
    dragging_ = false;
}

void MaxCamera::Reflect(ComponentTypeBuilder<MaxCamera>& t) {
    t.Field("target", &MaxCamera::target)
        .Field("targetOffset", &MaxCamera::targetOffset)
        .Field("distance", &MaxCamera::distance)
        .Field("maxDistance", &MaxCamera::maxDistance)
        .Field("minDistance", &MaxCamera::minDistance)
        .Field("xSpeed", &MaxCamera::xSpeed)
        .Field("ySpeed", &MaxCamera::ySpeed)
        .Field("yMinLimit", &MaxCamera::yMinLimit)
        .Field("yMaxLimit", &MaxCamera::yMaxLimit)
        .Field("zoomRate", &MaxCamera::zoomRate)
        .Field("panSpeed", &MaxCamera::panSpeed)
        .Field("zoomDampening", &MaxCamera::zoomDampening)
        .Field("layerMask", &MaxCamera::layerMask);
}

}  // namespace wb
