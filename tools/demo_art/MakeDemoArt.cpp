// Writes the demo scenes' textures into the asset folder:
//   build/bin/make_demo_art [ASSET_ROOT]     (default: assets)
// writes ASSET_ROOT/Textures/Demos/Checker.png (the floors and the grid's cubes: two soft
// tones in 8-pixel squares, one square per world unit once UVScaler or GridClone has fitted
// the texture) and Canvas.png (the side scene's painting canvas: a dark board with faint
// lines every 8 rows, dark enough that it reads as unpainted in the painter's mask). Run by
// hand; the PNGs are kept in the repository.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/resources/Texture2D.h"

namespace wb {
namespace {

constexpr int kSize = 64;
constexpr int kSquare = 8;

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
            t.SetPixel(x, y, (y % kSquare == 0 || x % kSquare == 0) ? line : board);
    return t;
}

bool Write(const Texture2D& t, const std::string& file) {
    if (t.SavePng(file)) {
        std::printf("make_demo_art: wrote %s\n", file.c_str());
        return true;
    }
    std::fprintf(stderr, "make_demo_art: cannot write %s\n", file.c_str());
    return false;
}

}  // namespace
}  // namespace wb

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : "assets";
    const std::string dir = root + "/Textures/Demos";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    bool ok = wb::Write(wb::Checker(), dir + "/Checker.png");
    ok = wb::Write(wb::Canvas(), dir + "/Canvas.png") && ok;
    return ok ? 0 : 1;
}
