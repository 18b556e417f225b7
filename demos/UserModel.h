// A user's own glTF 2.0 model (.gltf or .glb) in place of the demo scenes' models, so that
// anyone can cut their own model. Read once; then every demo scene loaded shows it instead
// of the object marked with DemoModel: the model scaled to that object's fitSize, centred on
// it across and standing on its floor, drawn in its own look where the file gives one (see
// ModelMaterials.h) and otherwise with the demo model's first material, picked through a
// mesh collider of its own shape, the demo model's parts hidden.
//
//   std::string error;
//   if (!UserModel::Use(file, &error)) { fprintf(stderr, "%s\n", error.c_str()); return 2; }
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/GltfLoader.h"
#include "engine/render/Mesh.h"

namespace wb {

class DemoModel;

class UserModel {
public:
    // Longest error line (the file's name shortened to its last part to keep within it).
    static constexpr size_t kMaxErrorLine = 199;

    // The file's triangles and looks, checked: empty with one line in *error for a file
    // that cannot be read or holds nothing to show.
    static std::optional<GltfModel> ReadModel(const std::string& file, std::string* error);
    // Its triangles alone.
    static std::shared_ptr<Mesh> Read(const std::string& file, std::string* error);
    // `mesh` centred on the origin, its largest extent `size`.
    static std::shared_ptr<Mesh> Fitted(const Mesh& mesh, float size);
    // `mesh` fitted for `slot`: its largest extent the slot's fitSize, centred on the slot's
    // object across and standing on the slot's floor (in the object's own space).
    static std::shared_ptr<Mesh> Placed(const Mesh& mesh, const DemoModel& slot);
    // Reads the file and puts the model into every demo scene loaded from now on.
    static bool Use(const std::string& file, std::string* error);
    // The same, and into the demo scene open now (a model opened while a demo runs); on
    // failure the scene keeps the model it shows.
    static bool Open(const std::string& file, std::string* error);
    // Puts `model` in place of `slot`'s model now.
    static void Replace(DemoModel& slot, const GltfModel& model);
    // No user model any more (the scenes loaded later show their own).
    static void Forget();
};

}  // namespace wb
