// The cross-section shaders drawing real pixels: the box keeps the lower half of a cylinder
// and closes the cut in the section colour; each clip keyword removes what it should and
// keeps the rest; the plane keyword works per material and globally.
#include <functional>

#include "tests/engine/render/RenderFixture.h"

namespace wb::test {
namespace {

// Draws simple shapes with cross-section materials and reads back the pixels at chosen world
// points, which must show the surface, the section colour or the cleared background. What is cut
// comes from shader keywords together with global vectors, floats and arrays; the keyword picks
// the kind of cut and the globals place it. That state is shared by all materials, so a case has
// to start from reset globals, place its shape and enable its keyword before drawing. Surface and
// section colour differ strongly, so one cannot pass for the other.
const Color kSurface(0, 1, 0), kCap(1, 0, 0);

class CrossSectionTest : public RenderFixture {
protected:
    // Setting the section colour on the material overrides any global one. The default shader is
    // unlit, so surface pixels can be compared with kSurface directly, without allowing for
    // shading.
    std::shared_ptr<Material> Clipped(const std::string& shader = "CrossSection/Unlit") {
        auto m = MakeMaterial(shader, kSurface);
        m->SetColor("_SectionColor", kCap);
        return m;
    }
    // Scale is the full size of the box, not half of it: centre -1 and scale 2 on y span -2 to 0.
    // The three directions are the world axes, so the box is not turned.
    static void SetBox(const Vector3& centre, const Vector3& scale) {
        Shader::SetGlobalVector("_SectionCentre", Vector4(centre, 0));
        Shader::SetGlobalVector("_SectionScale", Vector4(scale, 0));
        Shader::SetGlobalVector("_SectionDirX", Vector4(1, 0, 0, 0));
        Shader::SetGlobalVector("_SectionDirY", Vector4(0, 1, 0, 0));
        Shader::SetGlobalVector("_SectionDirZ", Vector4(0, 0, 1, 0));
    }
};

TEST_F(CrossSectionTest, BoxKeepsTheLowerHalfOfACylinderAndCapsTheCut) {
    camera->transform().SetPosition({0, 3, -4});
    // The pitch is atan(3 / 4) = 36.87 degrees, which aims the camera from (0, 3, -4) at the
    // origin and lets it look down on the cut face.
    camera->transform().SetRotation(Euler(36.87f, 0, 0));  // looking at the origin
    // Made without Clipped(), because a section colour on the material would hide the global one
    // that is checked first.
    auto m = MakeMaterial("CrossSection/Standard", Color(1, 0.2f, 0.2f));
    Primitive(PrimitiveType::Cylinder, {0, 0, 0}, m);  // y from -1 to 1
    // The side points lie on the front of the cylinder, 0.5 from its axis. The cap point is inside
    // the solid and can be seen only once the upper half is gone.
    const Vector3 cap(0, 0, 0), lowerSide(0, -0.6f, -0.5f), upperSide(0, 0.9f, -0.5f);
    Draw();
    EXPECT_GT(AtWorld(upperSide).r, 100) << "uncut, the whole cylinder shows";

    Shader::EnableKeyword("CLIP_BOX");
    SetBox({0, -1, 0}, {2, 2, 2});  // y from -2 to 0
    Shader::SetGlobalColor("_SectionColor", Color(0, 0, 1));
    Draw();
    // The line of sight through this point goes on downwards and crosses y = 0 behind the
    // cylinder, so it misses the cap and finds the background.
    EXPECT_TRUE(Near(AtWorld(upperSide), kClear)) << AtWorld(upperSide);
    EXPECT_TRUE(Near(AtWorld(cap), Color(0, 0, 1))) << "the global section colour " << AtWorld(cap);
    Rgba side = AtWorld(lowerSide);
    EXPECT_GT(side.r, 100) << side;
    // The material's red is five times its blue. Shading makes the exact colour uncertain, so the
    // ratio tells the lit side from the blue section colour.
    EXPECT_GT(side.r, 2 * side.b) << side;

    m->SetColor("_SectionColor", Color(0, 1, 0));  // the material's own wins
    Draw();
    EXPECT_TRUE(Near(AtWorld(cap), Color(0, 1, 0))) << AtWorld(cap);
}

// One row of the table: place sets the globals, the keyword turns the cut on, and the two lists
// hold points that must show the background or the untouched surface.
struct ClipCase {
    const char* name;
    const char* keyword;
    std::function<void()> place;
    std::vector<Vector3> removed, kept;
};

std::vector<Vector4> Points(std::initializer_list<Vector3> ps) {
    std::vector<Vector4> out;
    for (const Vector3& p : ps)
        out.push_back(Vector4(p, 0));
    return out;
}

// The planes' shared properties: a point and two directions.
std::function<void()> Planes(const Vector3& point, const Vector3& a, const Vector3& b,
                             float radius = 0) {
    // Captured by value, since the vectors passed in the table are temporaries that are gone by
    // the time the function runs.
    return [=] {
        Shader::SetGlobalVector("_SectionPoint", Vector4(point, 0));
        Shader::SetGlobalVector("_SectionPlane", Vector4(a, 0));
        Shader::SetGlobalVector("_SectionPlane2", Vector4(b, 0));
        Shader::SetGlobalFloat("_Radius", radius);
    };
}

TEST_F(CrossSectionTest, EachClipKeywordRemovesItsPartAndKeepsTheRest) {
    // The cube turned by 45 degrees tells a rotated cut from a straight one. Its half size is 0.4,
    // so its corners reach 0.57 along x: (1.3, 0.8) is 0.5 from the centre and goes, while (1.1,
    // 1.1) is 0.42 away through a face and stays.
    const Vector3 turnedUp = glm::normalize(Vector3(1, 1, 0));
    // A plane removes the side its direction points to, here x > 0. Two planes remove just the
    // quarter with x > 0 and y < 0. The straight cube removes 0.4 to 1.2 on x and y, so (1.1, 0.5)
    // goes and (1.3, 0.8) stays.
    const std::vector<ClipCase> cases = {
        {"box",
         "CLIP_BOX",
         [] {
             // The box keeps what is inside it, -1 to 1 on each axis, and removes the rest; the
             // cube, tubes and spheres below do the reverse.
             SetBox({0, 0, 0}, {2, 2, 2});
         },
         {{1.5f, 0, 0}, {0, -1.5f, 0}},
         {{0.5f, 0.5f, 0}, {-0.8f, -0.8f, 0}}},
        {"plane",
         "CLIP_PLANE",
         Planes({0, 0, 0}, {1, 0, 0}, {0, 0, 0}),
         {{1, 0, 0}, {1, 1.5f, 0}},
         {{-1, 0, 0}, {-0.3f, 1.5f, 0}}},
        {"two planes",
         "CLIP_TWO_PLANES",
         Planes({0, 0, 0}, {1, 0, 0}, {0, 1, 0}),
         {{1, -1, 0}},
         {{1, 1, 0}, {-1, -1, 0}, {-1, 1, 0}}},
        {"cube",
         "CLIP_CUBE",
         Planes({0.8f, 0.8f, 0}, {0, 0, 1}, {0, 1, 0}, 0.4f),
         {{0.8f, 0.8f, 0}, {1.1f, 0.5f, 0}},
         {{0.8f, 0.2f, 0}, {1.3f, 0.8f, 0}, {-0.8f, -0.8f, 0}}},
        {"turned cube",
         "CLIP_CUBE",
         Planes({0.8f, 0.8f, 0}, {0, 0, 1}, turnedUp, 0.4f),
         {{0.8f, 0.8f, 0}, {1.3f, 0.8f, 0}},
         {{1.1f, 1.1f, 0}, {-0.8f, -0.8f, 0}}},
        {"tubes",
         "CLIP_TUBES",
         [] {
             Shader::SetGlobalVectorArray("_centerPoints",
                                          Points({{-1, 1, 0}, {0, -1, 0}, {0, 0, 0}}));
             // The first tube runs along z and leaves a round hole; the second runs along x and
             // cuts a band across the whole quad, so both (-1.5, -1) and (1.5, -1) go. The point
             // (0, -0.6) is 0.4 from its axis, beyond the radius of 0.2.
             Shader::SetGlobalVectorArray("_AxisDirs", Points({{0, 0, 1}, {1, 0, 0}, {0, 0, 1}}));
             Shader::SetGlobalFloatArray("_Radiuses", {0.3f, 0.2f, 0.5f});
             // If the third tube did count, its radius of 0.5 about the origin would remove (0, 0,
             // 0), which is listed as kept.
             Shader::SetGlobalInt("_tubeCount", 2);  // the third entry does not count
         },
         {{-1, 1, 0}, {-1.5f, -1, 0}, {1.5f, -1, 0}},
         {{0, 0, 0}, {1, 1, 0}, {0, -0.6f, 0}}},
        {"spheres",
         "CLIP_SPHERES",
         [] {
             Shader::SetGlobalVectorArray("_centerPoints",
                                          Points({{-1, -1, 0}, {1, 1, 0}, {0, 0, 0}}));
             Shader::SetGlobalFloatArray("_Radiuses", {0.5f, 0.5f, 0.5f});
             // The count again leaves out an entry at the origin. The kept point (-1, -0.4) is 0.6
             // from the first centre, just past the radius of 0.5.
             Shader::SetGlobalInt("_centerCount", 2);
         },
         {{-1, -1, 0}, {1, 1, 0}},
         {{0, 0, 0}, {-1, 1, 0}, {-1, -0.4f, 0}}},
        {"spheres inside the box only",
         "CLIP_SPHERES",
         [] {
             Shader::SetGlobalVectorArray("_centerPoints", Points({{-1, -1, 0}, {1, 1, 0}}));
             Shader::SetGlobalFloatArray("_Radiuses", {0.5f, 0.5f});
             Shader::SetGlobalInt("_centerCount", 2);
             // The keyword is still the spheres' one, and the box only limits where they cut: the
             // sphere at (1, 1) lies outside x -2 to 0, so its centre stays.
             SetBox({-1, 0, 0}, {2, 4, 4});  // x from -2 to 0
         },
         {{-1, -1, 0}},
         {{1, 1, 0}, {0, 0, 0}}},
    };
    GameObject* q = Primitive(PrimitiveType::Quad, {0, 0, 0}, Clipped());
    // The quad covers -2 to 2 on x and y at z = 0, so every point in the table lies on it.
    q->transform().SetLocalScale({4, 4, 1});
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing else in the loop undoes the previous case. If the box of the first case stayed
        // in force, it would remove (-0.3, 1.5), which the plane case expects to keep. The reset
        // must come before place, or it would wipe the new values.
        Shader::ResetGlobals();
        c.place();
        Shader::EnableKeyword(c.keyword);
        Draw();
        for (const Vector3& p : c.removed)
            EXPECT_TRUE(Near(AtWorld(p), kClear)) << "removed " << Str(p) << ": " << AtWorld(p);
        for (const Vector3& p : c.kept)
            EXPECT_TRUE(Near(AtWorld(p), kSurface)) << "kept " << Str(p) << ": " << AtWorld(p);
    }
}

TEST_F(CrossSectionTest, PlaneKeywordCutsOnlyMaterialsThatHaveItUnlessItIsGlobal) {
    // Planes returns a function, and the second pair of brackets runs it at once.
    Planes({0, 0, 0}, {1, 0, 0}, {0, 0, 0})();
    auto on = Clipped(), off = Clipped();
    on->EnableKeyword("CLIP_PLANE");
    // The two quads meet at y = 0 without overlapping: this one covers 0 to 1.5 and the other -1.5
    // to 0, so each point read below belongs to one material.
    Primitive(PrimitiveType::Quad, {0, 0.75f, 0}, on)->transform().SetLocalScale({4, 1.5f, 1});
    Primitive(PrimitiveType::Quad, {0, -0.75f, 0}, off)->transform().SetLocalScale({4, 1.5f, 1});
    const Vector3 onRight(1, 0.75f, 0), onLeft(-1, 0.75f, 0), offRight(1, -0.75f, 0);
    Draw();
    EXPECT_TRUE(Near(AtWorld(onRight), kClear)) << AtWorld(onRight);
    EXPECT_TRUE(Near(AtWorld(onLeft), kSurface)) << AtWorld(onLeft);
    EXPECT_TRUE(Near(AtWorld(offRight), kSurface)) << AtWorld(offRight);

    Shader::EnableKeyword("CLIP_PLANE");
    Draw();
    EXPECT_TRUE(Near(AtWorld(offRight), kClear)) << AtWorld(offRight);

    Shader::DisableKeyword("CLIP_PLANE");
    // Both switches have to go off, since either is enough to cut this material. The plane's
    // globals are still set, which shows that they do nothing without the keyword.
    on->DisableKeyword("CLIP_PLANE");
    Draw();
    EXPECT_TRUE(Near(AtWorld(onRight), kSurface)) << AtWorld(onRight);
    EXPECT_TRUE(Near(AtWorld(offRight), kSurface)) << AtWorld(offRight);
}

}  // namespace
}  // namespace wb::test
