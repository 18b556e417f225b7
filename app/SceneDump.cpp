#include "app/SceneDump.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace wb {
namespace {

Value Triple(const Vector3& v) {
    return Value::Array{double(v.x), double(v.y), double(v.z)};
}

// The pixels a world box covers on the main camera's screen: [xmin, ymin, xmax, ymax], or
// null when part of it lies behind the camera.
Value ScreenBox(const Bounds& b, const Camera* camera) {
    if (!camera) return nullptr;
    Vector2 lo(1e30f), hi(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                  corner & 4 ? b.max().z : b.min().z);
        Vector3 s = camera->WorldToScreenPoint(p);
        if (s.z <= 0) return nullptr;
        lo = glm::min(lo, Vector2(s));
        hi = glm::max(hi, Vector2(s));
    }
    return Value::Array{double(lo.x), double(lo.y), double(hi.x), double(hi.y)};
}

void AddObject(GameObject& object, const std::string& parentPath, const Camera* camera,
               Value::Array& out) {
    const std::string path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
    const Transform& t = object.transform();
    Value::Object o{{"path", path},
                    {"active", object.activeSelf()},
                    {"shown", object.activeInHierarchy()},
                    {"position", Triple(t.position())},
                    {"rotation", Triple(t.eulerAngles())},
                    {"scale", Triple(t.lossyScale())}};
    if (auto* renderer = object.GetComponent<Renderer>()) {
        Bounds b = renderer->bounds();
        o["bounds"] = Value::Object{{"min", Triple(b.min())}, {"max", Triple(b.max())}};
        o["screen"] = ScreenBox(b, camera);
    }
    if (auto* rect = object.GetComponent<RectTransform>()) {
        Rect r = rect->ScreenRect();
        o["rect"] = Value::Array{double(r.x), double(r.y), double(r.xMax()), double(r.yMax())};
    }
    out.push_back(std::move(o));
    for (int i = 0; i < t.childCount(); ++i)
        AddObject(*t.GetChild(i)->gameObject(), path, camera, out);
}

}  // namespace

SceneDump::SceneDump(std::string folder, double everySeconds)
    : folder_(std::move(folder)), every_(everySeconds) {}

Value SceneDump::Snapshot() {
    Value::Array objects;
    const Camera* camera = Camera::main();
    for (GameObject* root : World::Default().Roots())
        AddObject(*root, "", camera, objects);
    return Value::Object{{"frame", double(Time::frameCount)},
                         {"time", Time::time},
                         {"scene", SceneManager::ActiveScene().name},
                         {"objects", std::move(objects)}};
}

// The same schedule as the renderer's frames: the first frame, then the first frame at or
// after `every_` seconds of game time since the last one.
void SceneDump::Render() {
    if (failed_ || Time::time + 1e-9 < next_) return;
    std::error_code ec;
    if (written_ == 0) std::filesystem::create_directories(folder_, ec);
    char name[32];
    std::snprintf(name, sizeof(name), "/frame_%05d.json", written_ + 1);
    std::ofstream file(folder_ + name, std::ios::binary);
    file << Snapshot().ToJson() << "\n";
    if (!file) {
        Debug::LogError("SceneDump: cannot write " + folder_ + name);
        failed_ = true;  // said once
        return;
    }
    ++written_;
    next_ = Time::time + every_;
}

}  // namespace wb
