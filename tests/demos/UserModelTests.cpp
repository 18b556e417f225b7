// A user's own model in the demos: files that cannot serve give one clear line, a good one
// replaces the demo's model at its size and can be cut, and the reader survives damaged
// files (a fuzzed .glb).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>

#include "demos/CubeSectionExample.h"
#include "demos/DemoModel.h"
#include "demos/UserModel.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Shader.h"
#include "tests/demos/DemoSceneTest.h"
#include "tools/demo_art/GlbWriter.h"

namespace wb::test {
namespace {

// Feeds good and damaged model files through the reader and the fitting step, and opens demo
// scenes with the result in place. The fixture writes bytes or text into its own temporary
// directory and hands back the path, which UserModel::Read parses by itself and UserModel::Use
// puts in force for scenes opened afterwards. Use therefore comes before Open, and Forget before
// the Open that should show the demo's own model. Ring is the good sample: its offset and known
// radii let the tests check centring, size and cut point.
class UserModelTest : public DemoSceneTest {
protected:
    std::string dir = MakeTempDir("wb-model");
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string file = dir + "/" + name;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned. An existing file of that name is replaced.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }
    std::string Write(const std::string& name, const std::string& text) {
        return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // A torus 4 units across, off the origin, as a .glb.
    std::vector<uint8_t> Ring() {
        auto ring = MeshGenerators::Torus(1.6f, 0.4f, 24, 12);
        for (Vector3& p : ring->positions)
            p += Vector3(10, 0, 0);
        return GlbBytes(*ring);
    }
};

TEST_F(UserModelTest, AFileThatCannotServeGivesOneLineNamingIt) {
    Mesh nothing;
    Mesh flat = *MeshGenerators::Quad();
    for (Vector3& p : flat.positions)
        p = Vector3(0);
    Mesh notANumber = *MeshGenerators::Box();
    notANumber.positions[3].y = std::nanf("");
    const std::pair<std::string, std::string> cases[] = {
        {dir + "/missing.glb", ""},
        {Write("model.obj", std::string("v 0 0 0")), "ending in .gltf or .glb"},
        {Write("junk.glb", std::string("not a model at all")), ""},
        {Write("broken.gltf", std::string("{\"asset\": {\"version\": \"2.0\"}, \"meshes\": [")),
         ""},
        {Write("empty.glb", GlbBytes(nothing)), ""},
        {Write("flat.glb", GlbBytes(flat)), "no extent"},
        {Write("nan.glb", GlbBytes(notANumber)), ""},
    };
    for (const auto& [file, says] : cases) {
        SCOPED_TRACE(file);
        std::string error;
        EXPECT_EQ(UserModel::Read(file, &error), nullptr);
        // Searching backwards from position 0 can match there alone, so this checks that the
        // message starts with the file's path.
        EXPECT_EQ(error.rfind("cannot use the model " + file + ": ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        EXPECT_NE(error.find(says), std::string::npos) << error;
        EXPECT_FALSE(UserModel::Use(file, &error));
    }
}

TEST_F(UserModelTest, AGoodModelTakesTheDemoModelsPlaceAtItsSizeAndIsCut) {
    std::string error;
    ASSERT_TRUE(UserModel::Use(Write("ring.glb", Ring()), &error)) << error;
    Open("Cube");
    GameObject* machine = Find("Models/Machine");
    auto mesh = machine->GetComponent<MeshFilter>()->sharedMesh;
    ASSERT_NE(mesh, nullptr);
    for (Transform* part : machine->transform().children())
        EXPECT_FALSE(part->gameObject()->activeSelf()) << part->gameObject()->name;
    EXPECT_EQ(machine->GetComponent<MeshRenderer>()->sharedMaterial()->shader(),
              "CrossSection/Standard");

    // Pressed on the ring's near side, the cube cuts the user's model.
    const Vector3 middle = mesh->bounds().center;
    // The ring's longest side, 4, is fitted to 2.2, a scale of 0.55, so the tube's middle moves
    // from 1.6 to 0.88 and its radius from 0.4 to 0.22.
    const Vector3 onRing =
        machine->transform().TransformPoint(middle + Vector3(0.88f, 0, 0));  // the tube's middle
    Frames(1);
    Press(ScreenOf(onRing));
    EXPECT_TRUE(Shader::IsKeywordEnabled("CLIP_CUBE"));
    // On the fitted ring's surface: 0.88 from the axis to the tube's middle, 0.22 thick.
    const Vector3 local = machine->transform().InverseTransformPoint(
                              Vector3(Shader::GetGlobalVector("_SectionPoint"))) -
                          middle;
    // Distance from the circle running through the tube's middle: the first part is how far the
    // point lies outside or inside that circle, the second its height. A point at (1.1, 0, 0)
    // gives 1.1 - 0.88 = 0.22.
    const float fromMiddle = glm::length(Vector2(std::hypot(local.x, local.z) - 0.88f, local.y));
    EXPECT_NEAR(fromMiddle, 0.22f, 0.02f) << "on the ring's tube, not on the old box";

    UserModel::Forget();
    Open("Cube");
    EXPECT_TRUE(Find("Models/Machine/Shaft")->activeSelf()) << "the demo's own model again";
}

// In every demo the model stands on the floor (neither sunk into it nor floating), centred
// on the demo model's place across and as large as the scene asks.
TEST_F(UserModelTest, TheModelStandsOnTheFloorOfEveryDemo) {
    std::string error;
    ASSERT_TRUE(UserModel::Use(Write("ring.glb", Ring()), &error)) << error;
    for (const char* scene : {"Cube", "Pie", "Tubes", "Spheres"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        DemoModel* slot = First<DemoModel>();
        ASSERT_NE(slot, nullptr);
        ASSERT_TRUE(slot->floor);
        const Transform& place = slot->transform();
        auto mesh = slot->gameObject()->GetComponent<MeshFilter>()->sharedMesh;
        Vector3 lo(1e9f), hi(-1e9f);
        // Vertices are placed one by one, since turning a bounding box and boxing it again could
        // give a lower bottom than the mesh has.
        for (const Vector3& p : mesh->positions) {
            lo = glm::min(lo, place.TransformPoint(p));
            hi = glm::max(hi, place.TransformPoint(p));
        }
        const float floor = slot->floor->transform().position().y;
        EXPECT_GE(lo.y, floor) << "not sunk into the floor";
        EXPECT_LT(lo.y, floor + 0.01f) << "not floating above it";
        // A fit that kept the file's own origin would show the ring's 10-unit offset here.
        EXPECT_NEAR(0.5f * (lo.x + hi.x), place.position().x, 1e-3f);
        EXPECT_NEAR(0.5f * (lo.z + hi.z), place.position().z, 1e-3f);
        const Vector3 size = mesh->bounds().size();  // in the model's own axes
        EXPECT_NEAR(std::max({size.x, size.y, size.z}), slot->fitSize, 1e-3f);
    }
}

TEST_F(UserModelTest, DamagedModelFilesAreRefusedOrReadNeverCrash) {
    const std::vector<uint8_t> good = Ring();
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(20261224);
    int read = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bytes = good;
        const int kind = round % 3;
        if (kind == 0) {  // flipped bytes anywhere
            // One to eight hits; the XOR value is 1 to 255, so each hit changes its byte.
            for (int k = 0; k < 1 + round % 8; ++k)
                bytes[random() % bytes.size()] ^= uint8_t(1 + random() % 255);
        } else if (kind == 1) {  // cut short
            // The new size is anything from 0 to one less than the full size, so an empty file can
            // occur too.
            bytes.resize(random() % bytes.size());
        } else {  // the JSON chunk's numbers and lengths changed
            // Offset 12 is just past the GLB header, so the first chunk's length field can be hit
            // as well as its text. The writes reach offset 911 at most, which the sample must be
            // long enough to hold.
            for (int k = 0; k < 4; ++k)
                bytes[12 + random() % 900] = uint8_t("0123456789-e.:,]}"[random() % 17]);
        }
        std::string error;
        auto mesh = UserModel::Read(Write("fuzz.glb", bytes), &error);
        if (!mesh) {
            ++refused;
            EXPECT_FALSE(error.empty());
            continue;
        }
        ++read;
        std::string why;
        EXPECT_TRUE(mesh->IsValid(why)) << why;
        for (const Vector3& p : mesh->positions)
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        auto fitted = UserModel::Fitted(*mesh, 2);
        const Vector3 size = fitted->bounds().size();
        EXPECT_NEAR(std::max({size.x, size.y, size.z}), 2, 1e-3f);
    }
    // Both outcomes must occur, or the loop would have tested just one of the two paths.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0) << "some damage leaves a readable model";
}

}  // namespace
}  // namespace wb::test
