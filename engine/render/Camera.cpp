/*
 * Keeps a list of the cameras in the current engine context and does the mathematics between
 * world, camera and screen. Camera space here has x right, y up and z forward, while the matrices
 * handed to OpenGL look along negative z. LocalPointAt turns a pixel into camera space, and both
 * ScreenToWorldPoint and ScreenPointToRay build on it; WorldToScreenPoint is the way back. Sizes
 * come from Screen, so each result holds for the screen size at the time of the call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/EngineContext.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"

namespace wb {
namespace {

// Held by the EngineContext, so each context has its own list and a camera must be destroyed under
// the context it was made in.
struct CameraList : ContextState {
    std::vector<Camera*> cameras;  // every enabled camera, in order of enabling
};
std::vector<Camera*>& Registry() {
    return EngineContext::Current().Get<CameraList>().cameras;
}

struct PathName {
    RenderingPath path;
    const char* name;
};
constexpr PathName kPathNames[] = {
    {RenderingPath::UsePlayerSettings, "UsePlayerSettings"},
    {RenderingPath::VertexLit, "VertexLit"},
    {RenderingPath::Forward, "Forward"},
    {RenderingPath::DeferredLighting, "DeferredLighting"},
    {RenderingPath::DeferredShading, "DeferredShading"},
};

}  // namespace

const char* RenderingPathName(RenderingPath path) {
    for (const PathName& p : kPathNames)
        if (p.path == path) return p.name;
    return "Unknown";
}

// The match is exact, including case; out is left as it was when no name fits.
bool RenderingPathFromName(const std::string& name, RenderingPath& out) {
    for (const PathName& p : kPathNames)
        if (name == p.name) {
            out = p.path;
            return true;
        }
    return false;
}

// Construction alone enters a camera in the list, enabled or not, which is why main() tests
// isActiveAndEnabled itself.
Camera::Camera() {
    Registry().push_back(this);
}
// Copies field by field, so a field added to Camera must be added here as well. The copy enters
// itself in the list as a camera of its own.
Camera::Camera(const Camera& other) : Component(other) {
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    depth = other.depth;
    clearFlags = other.clearFlags;
    backgroundColor = other.backgroundColor;
    gradientTop = other.gradientTop;
    gradientBottom = other.gradientBottom;
    renderingPath = other.renderingPath;
    Registry().push_back(this);
}
Camera::~Camera() {
    auto& r = Registry();
    // Keeps the order of the remaining cameras, on which the choice in main() depends.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::allCameras() {
    return Registry();
}

// The first fitting camera in the list wins when several carry the tag; null when there is none.
Camera* Camera::main() {
    for (Camera* c : Registry()) {
        GameObject* o = c->gameObject();
        if (o && !o->IsAsset() && !o->IsDestroying() && c->isActiveAndEnabled() &&
            o->CompareTag("MainCamera"))
            return c;
    }
    return nullptr;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    return float(pixelWidth()) / float(pixelHeight());
}

// The placement leaves out the transform's scale, so scaling the camera's object does not distort
// the view. Its inverse gives camera space with z forward, and the last step flips z: a point 5
// units ahead ends at z = -5.
Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    Matrix4 placement = glm::translate(Matrix4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(placement);
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        // The size is half the height of the view: 5 with an aspect of 0.5 shows 10 units by 5.
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

// Maps the pixel to -1..1 on each axis, then scales by half the view's extent at that distance. On
// a 720x1280 screen with a 90 degree field of view, pixel (720, 640) at distance 10 gives (5.625,
// 0, 10).
Vector3 Camera::LocalPointAt(const Vector2& pixel, float distance) const {
    float nx = pixel.x / float(pixelWidth()) * 2 - 1;
    float ny = pixel.y / float(pixelHeight()) * 2 - 1;
    float halfH =
        orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) * 0.5f);
    return {nx * halfH * aspect(), ny * halfH, distance};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * LocalPointAt(Vector2(screen), screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform& t = transform();
    Vector3 local = glm::inverse(t.rotation()) * (world - t.position());
    float halfH =
        orthographic ? orthographicSize : local.z * std::tan(glm::radians(fieldOfView) * 0.5f);
    // In perspective, a point in the camera's own plane has no extent to divide by; the tiny value
    // gives huge coordinates in place of a division by zero. Points behind the camera come out
    // mirrored in x and y, so callers must look at the returned z.
    if (std::abs(halfH) < 1e-12f) halfH = 1e-12f;
    float nx = local.x / (halfH * aspect()), ny = local.y / halfH;
    return {(nx + 1) * 0.5f * pixelWidth(), (ny + 1) * 0.5f * pixelHeight(), local.z};
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
    const Transform& t = transform();
    Vector3 nearLocal = LocalPointAt(pixel, nearClipPlane);
    // In perspective the ray leads from the eye through the pixel's point on the near plane; in an
    // orthographic view all rays run parallel to the camera's forward axis. Both start on the near
    // plane.
    Vector3 dir = orthographic ? Vector3(0, 0, 1) : nearLocal;
    return Ray(t.position() + t.rotation() * nearLocal, t.rotation() * dir);
}

}  // namespace wb
