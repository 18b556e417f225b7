/*
 * Writes the scene tree as numbered JSON files while the game runs. Render decides whether a file
 * is due, Snapshot walks the world's root objects through AddObject into one flat list, and the
 * text goes out in one call. The counters and the failed_ flag carry over from frame to frame, so
 * a failed write ends the dumping.
 */
#include "app/SceneDump.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenExtent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace wb {
namespace {

Value Triple(const Vector3& v) {
    return Value::Array{double(v.x), double(v.y), double(v.z)};
}

// The pixels a renderer covers on the main camera's screen: [xmin, ymin, xmax, ymax], or
// null when part of it lies behind the camera.
Value ScreenBox(const Renderer& renderer, const Camera* camera) {
    // No main camera gives null as well.
    std::optional<ScreenExtent> e = camera ? ScreenExtentOf(renderer, *camera) : std::nullopt;
    if (!e) return nullptr;
    return Value::Array{double(e->min.x), double(e->min.y), double(e->max.x), double(e->max.y)};
}

// Adds the object, then its children depth first, so a parent stands before its descendants.
// Objects that are off are listed too. Paths join names with "/", as in "Room/Table/Cup"; siblings
// of the same name share a path, so it is no unique key.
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
        o["screen"] = ScreenBox(*renderer, camera);
    }
    if (auto* cam = object.GetComponent<Camera>()) o["fieldOfView"] = double(cam->fieldOfView);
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
                         {"time", double(Time::time)},
                         {"scene", SceneManager::ActiveScene().name},
                         {"objects", std::move(objects)}};
}

// The same schedule as the renderer's frames: the first frame, then the first frame at or
// after `every_` seconds of game time since the last one.
void SceneDump::Render() {
    // next_ starts at 0, so the first frame is due at once. The small tolerance keeps rounding in
    // the summed time from delaying a file by a frame. With every_ 0.5 and frames at 0, 0.3 and
    // 0.6, files are written at 0 and 0.6, and the next is due at 1.1, not 1.0.
    if (failed_ || Time::time + 1e-9 < next_) return;
    std::error_code ec;
    // The error code keeps a failure here from throwing; a folder that is still missing makes the
    // write below fail, which is reported.
    if (written_ == 0) std::filesystem::create_directories(folder_, ec);
    char name[32];
    std::snprintf(name, sizeof(name), "/frame_%05d.json", written_ + 1);
    const std::string text = Snapshot().ToJson() + "\n", file = folder_ + name;
    std::string why;
    if (!WriteFileChecked(file, text.data(), text.size(), why)) {  // whole, or not at all
        Debug::LogError("SceneDump: cannot write " + file + ": " + why);
        failed_ = true;  // said once
        return;
    }
    // Counted only after a successful write, so the numbers in the file names have no gaps.
    ++written_;
    next_ = Time::time + every_;
}

}  // namespace wb
