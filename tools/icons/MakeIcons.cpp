// Writes the interface's icons into the asset folder, drawn from the game's own models
// where there is one (a bottle button shows that bottle's outline, at its size against the
// others), and the app's home-screen icons for the web page's manifest:
//   build/bin/make_icons [ASSET_ROOT [APP_ICON_FOLDER]]     (default: assets web/icons)
// writes ASSET_ROOT/Sprits/GameUI/Icons/{Bottle1,Bottle2,Bottle3,Ball,Ring,Pearl}.png, the
// sound button's Sound.png and SoundOff.png, the colour gauges' symbols Symbol*.png, the
// selected bottle button's badge ASSET_ROOT/Sprits/GameUI/Marker.png, and
// APP_ICON_FOLDER/{icon-192,icon-512,icon-maskable-512}.png (the first bottle filled with
// three layers of sand).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/resources/Texture2D.h"
#include "tools/icons/IconArt.h"

namespace wb::icons {
namespace {

constexpr int kSize = 128;
constexpr float kOutline = 0.05f, kEdgeGrey = 0.45f;
constexpr float kSymbolEdge = 0.12f, kSymbolEdgeGrey = 0.12f;
constexpr float kHandEdgeGrey = 0.15f;

// The lathe profile of the bottle prefab's "Body", or empty with a message.
std::vector<Vector2> BodyProfile(const std::string& prefabFile) {
    std::ifstream in(prefabFile);
    nlohmann::json prefab = nlohmann::json::parse(in, nullptr, false);
    if (prefab.is_discarded()) {
        std::fprintf(stderr, "make_icons: cannot read %s\n", prefabFile.c_str());
        return {};
    }
    for (const auto& child : prefab.value("children", nlohmann::json::array()))
        if (child.value("name", "") == "Body")
            for (const auto& c : child.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "MeshFilter" && c.contains("mesh") &&
                    c["mesh"].contains("lathe")) {
                    std::vector<Vector2> profile;
                    for (const auto& point : c["mesh"]["lathe"])
                        profile.emplace_back(point[0].get<float>(), point[1].get<float>());
                    return profile;
                }
    std::fprintf(stderr, "make_icons: %s has no lathe-made \"Body\"\n", prefabFile.c_str());
    return {};
}

float Height(const std::vector<Vector2>& profile) {
    float top = 0;
    for (const Vector2& p : profile)
        top = std::max(top, p.y);
    return top;
}

bool Write(const std::string& folder, const char* name, const std::vector<Shape>& shapes) {
    std::string file = folder + "/" + name + ".png";
    bool ok = Draw(kSize, shapes)->SavePng(file);
    std::printf("%s %s\n", ok ? "wrote" : "cannot write", file.c_str());
    return ok;
}

// The symbols that tell the colour gauges apart without their colour, one for each entry of
// the palette, in its order (the interface names them the same): white, edged dark, so that
// they read on any colour and on the empty gauge.
std::vector<std::pair<const char*, Shape>> Symbols() {
    return {
        {"SymbolRing", Without(Disc({0, 0}, 0.84f, 1), Disc({0, 0}, 0.4f, 1))},
        {"SymbolTriangle", Polygon({{0, 0.86f}, {-0.88f, -0.68f}, {0.88f, -0.68f}}, 1)},
        {"SymbolSquare", Box({-0.68f, -0.68f}, {0.68f, 0.68f}, 1)},
        {"SymbolStar", Star({0, 0.06f}, 5, 0.94f, 0.42f, 1)},
        {"SymbolHeart", Union({Disc({-0.38f, 0.3f}, 0.43f, 1), Disc({0.38f, 0.3f}, 0.43f, 1),
                               Polygon({{-0.79f, 0.16f}, {0.79f, 0.16f}, {0, -0.86f}}, 1)})},
        {"SymbolPlus",
         Union({Bar({-0.86f, 0}, {0.86f, 0}, 0.52f, 1), Bar({0, -0.86f}, {0, 0.86f}, 0.52f, 1)})},
        {"SymbolMoon", Without(Disc({0, 0}, 0.84f, 1), Disc({0.4f, 0.24f}, 0.68f, 1))},
    };
}

// The pearl decoration as the bottle wears it: a string of pearls round an ellipse seen a
// little from above, the far pearls smaller and drawn first so the near ones cover them.
std::vector<Shape> PearlString() {
    constexpr int kPearls = 12;
    std::vector<std::pair<float, Shape>> pearls;
    for (int i = 0; i < kPearls; ++i) {
        const float a = 2.0f * 3.14159265f * (i + 0.5f) / kPearls;
        const float nearness = -std::sin(a);  // 1 at the front, -1 at the back
        const Vector2 at(0.66f * std::cos(a), 0.3f * std::sin(a) - 0.04f);
        const float radius = 0.17f + 0.04f * nearness;
        pearls.emplace_back(nearness, Outlined(Ball(at, radius), kOutline, kEdgeGrey));
    }
    std::sort(pearls.begin(), pearls.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Shape> shapes;
    for (auto& [nearness, shape] : pearls)
        shapes.push_back(std::move(shape));
    return shapes;
}

// The badge on the selected bottle button: a white disc with a dark check mark.
std::vector<Shape> SelectedBadge() {
    return {Outlined(Disc({0, 0}, 0.92f, 1), kOutline * 2, kEdgeGrey),
            Union({Bar({-0.5f, 0.02f}, {-0.14f, -0.36f}, 0.24f, 0.22f),
                   Bar({-0.14f, -0.36f}, {0.54f, 0.4f}, 0.24f, 0.22f)})};
}

// The sound button's loudspeaker, with sound waves or with a cross.
Shape Speaker(bool on) {
    std::vector<Shape> parts = {
        Box({-0.78f, -0.26f}, {-0.4f, 0.26f}, 1),
        Polygon({{-0.42f, -0.26f}, {-0.42f, 0.26f}, {0.08f, 0.72f}, {0.08f, -0.72f}}, 1)};
    if (on) {
        parts.push_back(Arc({0.08f, 0}, 0.3f, 0.44f, -0.85f, 0.85f, 1));
        parts.push_back(Arc({0.08f, 0}, 0.58f, 0.72f, -0.9f, 0.9f, 1));
    } else {
        parts.push_back(Bar({0.3f, -0.36f}, {0.88f, 0.36f}, 0.17f, 1));
        parts.push_back(Bar({0.3f, 0.36f}, {0.88f, -0.36f}, 0.17f, 1));
    }
    return Union(std::move(parts));
}

// The colour panel's hint: a hand pointing down with its index finger, the other fingers
// folded under the palm and a cuff at the wrist.
Shape PointingHand() {
    return Union({Bar({0, -0.7f}, {0, 0.2f}, 0.3f, 1), Disc({0, -0.7f}, 0.15f, 1),
                  Box({-0.15f, 0.0f}, {0.6f, 0.52f}, 1), Disc({0.22f, 0.0f}, 0.15f, 1),
                  Disc({0.46f, 0.02f}, 0.14f, 1), Disc({0.6f, 0.16f}, 0.12f, 1),
                  Bar({0.05f, 0.36f}, {-0.36f, 0.14f}, 0.22f, 1), Disc({-0.36f, 0.14f}, 0.11f, 1),
                  Box({-0.1f, 0.52f}, {0.58f, 0.88f}, 0.78f)});
}

// Sand layers from the bottom up, as the game pours them.
Color SandLayers(float height) {
    if (height < 0.36f) return Color(0.98f, 0.55f, 0.62f);
    if (height < 0.52f) return Color(1.0f, 0.86f, 0.42f);
    if (height < 0.66f) return Color(0.45f, 0.85f, 0.82f);
    return Color(0.92f, 0.95f, 1.0f);  // the empty glass above the sand
}

bool WriteAppIcons(const std::string& folder, const std::vector<Vector2>& bottle) {
    std::filesystem::create_directories(folder);
    const Color background(0.09f, 0.13f, 0.24f);
    const struct {
        const char* name;
        int size;
        float reach;   // share of the icon the bottle's height takes
        float corner;  // 0: maskable, to the edge
    } kIcons[] = {{"icon-192", 192, 0.82f, 0.18f},
                  {"icon-512", 512, 0.82f, 0.18f},
                  {"icon-maskable-512", 512, 0.62f, 0.0f}};
    bool ok = true;
    for (const auto& icon : kIcons) {
        const float scale = 2 * icon.reach / Height(bottle), floor = -icon.reach;
        auto glyph =
            Draw(icon.size,
                 {Outlined(BottleSilhouette(bottle, scale, floor), kOutline * 0.6f, kEdgeGrey)});
        std::string file = folder + "/" + icon.name + ".png";
        bool wrote = AppIcon(*glyph, background, SandLayers, icon.corner)->SavePng(file);
        std::printf("%s %s\n", wrote ? "wrote" : "cannot write", file.c_str());
        ok &= wrote;
    }
    return ok;
}

int Run(const std::string& root, const std::string& appIcons) {
    const std::string folder = root + "/Sprits/GameUI/Icons";
    std::filesystem::create_directories(folder);
    std::vector<std::vector<Vector2>> bottles;
    float tallest = 0;
    for (int i = 1; i <= 3; ++i) {
        bottles.push_back(BodyProfile(root + "/Prefab/Level1/WishingBottle" + std::to_string(i) +
                                      ".prefab.json"));
        if (bottles.back().empty()) return 1;
        tallest = std::max(tallest, Height(bottles.back()));
    }
    // The tallest bottle fills 1.7 of the 2 units; the others keep their size against it.
    const float scale = 1.7f / tallest, floor = -0.9f;
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        std::string name = "Bottle" + std::to_string(i + 1);
        ok &= Write(folder, name.c_str(),
                    {Outlined(BottleSilhouette(bottles[i], scale, floor), kOutline, kEdgeGrey)});
    }
    ok &= Write(folder, "Ball",
                {Outlined(Ball({0, -0.12f}, 0.74f), kOutline, kEdgeGrey),
                 Outlined(Box({-0.16f, 0.58f}, {0.16f, 0.8f}, 0.7f), kOutline, kEdgeGrey),
                 Ring({0, 0.88f}, 0.05f, 0.11f)});
    ok &= Write(folder, "Ring",
                {Outlined(Ring({0, -0.12f}, 0.48f, 0.72f), kOutline, kEdgeGrey),
                 Outlined(Ball({0, 0.7f}, 0.22f), kOutline, kEdgeGrey)});
    ok &= Write(folder, "Pearl", PearlString());
    ok &= Write(root + "/Sprits/GameUI", "Marker", SelectedBadge());
    ok &= Write(folder, "Sound", {Outlined(Speaker(true), kOutline, kEdgeGrey)});
    ok &= Write(folder, "SoundOff", {Outlined(Speaker(false), kOutline, kEdgeGrey)});
    ok &= Write(folder, "Hand", {Outlined(PointingHand(), kOutline * 1.2f, kHandEdgeGrey)});
    for (const auto& [name, shape] : Symbols())
        ok &= Write(folder, name, {Outlined(shape, kSymbolEdge, kSymbolEdgeGrey)});
    ok &= WriteAppIcons(appIcons, bottles[0]);
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace wb::icons

int main(int argc, char** argv) {
    return wb::icons::Run(argc > 1 ? argv[1] : "assets", argc > 2 ? argv[2] : "web/icons");
}
