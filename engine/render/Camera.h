// A camera: where the world is seen from (its object's position and rotation), the lens
// (vertical field of view in degrees, near and far planes, or an orthographic size), what
// fills the background, and the conversions between screen pixels and the world.
//
// Screen points are pixels of the whole surface (Screen::width/height), origin bottom-left;
// their z is the distance along the camera's forward axis. Objects hung on the camera's
// object move with it through the transform hierarchy.
//
// Camera::main() is the first active camera (in creation order) on an object tagged
// "MainCamera".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace wb {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4, Gradient = 5 };

// Stored for the demos' rendering-path drop-down; every path draws with the forward
// renderer. The values and names are those the drop-down lists.
enum class RenderingPath {
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
    DeferredShading = 3
};
const char* RenderingPathName(RenderingPath path);
// false for an unknown name.
bool RenderingPathFromName(const std::string& name, RenderingPath& out);

class Camera : public Component {
public:
    Camera();
    // Copies every setting below (a new setting must be added there too) and registers.
    Camera(const Camera& other);
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    float depth = 0;                // drawing order among cameras, lowest first
    // Skybox and Gradient fill the background from gradientBottom (lowest pixel row) to
    // gradientTop; SolidColor with backgroundColor; Depth and Nothing leave the colour.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color(0.192f, 0.302f, 0.475f, 1.0f);
    Color gradientTop = Color(0.45f, 0.62f, 0.85f, 1.0f);
    Color gradientBottom = Color(0.85f, 0.88f, 0.92f, 1.0f);
    // A value of RenderingPath, as an int so data files and settings store it directly.
    int renderingPath = static_cast<int>(RenderingPath::UsePlayerSettings);

    static Camera* main();
    // Every camera alive, in creation order (assets and hidden ones included).
    static const std::vector<Camera*>& allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // GL conventions: the view looks down -z (the world's left-handed z is flipped here),
    // the projection maps depth to -1..1.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // (x, y) pixels, z the distance along forward.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(const Vector2& pixel) const;
    Ray ScreenPointToRay(const Vector3& pixel) const { return ScreenPointToRay(Vector2(pixel)); }

private:
    // Point in the camera's own (left-handed) axes at the given pixel and forward distance.
    Vector3 LocalPointAt(const Vector2& pixel, float distance) const;
};

}  // namespace wb
