// Writes the demo scenes' textures and a sample model into the asset folder:
//   build/bin/make_demo_art [ASSET_ROOT]     (default: assets)
// writes ASSET_ROOT/Textures/Demos/Checker.png (the floors and the grid's cubes: two soft
// tones in 32-pixel squares, two squares a repeat), Canvas.png (the side scene's painting
// canvas: a dark board with faint lines every 8 rows, dark enough that it reads as
// unpainted in the painter's mask) and ASSET_ROOT/Models/Demos/Knot.glb (a model to cut
// with --model: six rings linked round a seventh). Run by hand; the files are kept in the
// repository.
//   build/bin/make_demo_art --samples DIR
// writes the small models of SampleModels.h and the knot into DIR (for the tests that hand each to
// the program and to the format's validator).
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/render/MeshGenerators.h"
#include "engine/resources/Texture2D.h"
#include "tools/demo_art/GlbWriter.h"
#include "tools/demo_art/SampleModels.h"

namespace wb {
namespace {

constexpr int kSize = 64;
constexpr int kSquare = 32;  // two squares a repeat: a square per half unit on the floors

Texture2D Checker() {
    Texture2D t(kSize, kSize);
    const Color light(0.86f, 0.88f, 0.9f), dark(0.64f, 0.68f, 0.74f);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            t.SetPixel(x, y, ((x / kSquare + y / kSquare) % 2) ? dark : light);
    return t;
}

Texture2D Canvas() {
    Texture2D t(kSize, kSize);
    const Color board(0.08f, 0.12f, 0.24f), line(0.16f, 0.22f, 0.38f);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            t.SetPixel(x, y, (y % 8 == 0 || x % 8 == 0) ? line : board);
    return t;
}

// Six tori linked round a seventh, one mesh of seven parts.
Mesh Knot() {
    Mesh knot;
    auto ring = MeshGenerators::Torus(0.45f, 0.12f, 32, 12);
    knot.AppendSubMesh(*ring);
    for (int i = 0; i < 6; ++i) {
        Mesh part = *ring;
        const Quaternion turn = AngleAxis(60.0f * float(i), Vec3::up) * AngleAxis(90, Vec3::right);
        const Vector3 at = AngleAxis(60.0f * float(i), Vec3::up) * Vector3(0.45f, 0, 0);
        for (Vector3& p : part.positions)
            p = turn * (p * 0.6f) + at;
        for (Vector3& n : part.normals)
            n = turn * n;
        knot.AppendSubMesh(part);
    }
    knot.MarkChanged();
    return knot;
}

bool WriteModel(const Mesh& m, const std::string& file) {
    if (WriteGlb(m, file)) {
        std::printf("make_demo_art: wrote %s\n", file.c_str());
        return true;
    }
    std::fprintf(stderr, "make_demo_art: cannot write %s\n", file.c_str());
    return false;
}

bool Write(const Texture2D& t, const std::string& file) {
    if (t.SavePng(file)) {
        std::printf("make_demo_art: wrote %s\n", file.c_str());
        return true;
    }
    std::fprintf(stderr, "make_demo_art: cannot write %s\n", file.c_str());
    return false;
}

bool WriteSamples(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = true;
    for (const SampleModel& m : SampleModels()) {
        const bool written = !m.bytes.empty() && WriteFile(m.bytes, dir + "/" + m.name);
        if (!written)
            std::fprintf(stderr, "make_demo_art: cannot write %s/%s\n", dir.c_str(),
                         m.name.c_str());
        ok = ok && written;
    }
    return WriteModel(Knot(), dir + "/knot.glb") && ok;
}

}  // namespace
}  // namespace wb

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--samples") return wb::WriteSamples(argv[2]) ? 0 : 1;
    const std::string root = argc > 1 ? argv[1] : "assets";
    const std::string dir = root + "/Textures/Demos";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::create_directories(root + "/Models/Demos", ec);
    bool ok = wb::Write(wb::Checker(), dir + "/Checker.png");
    ok = wb::Write(wb::Canvas(), dir + "/Canvas.png") && ok;
    ok = wb::WriteModel(wb::Knot(), root + "/Models/Demos/Knot.glb") && ok;
    return ok ? 0 : 1;
}
