// A renderer's shared materials against its own copies, through Instantiate and primitives.
#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Shader.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Checks when renderers share one material and when each gets a copy, along with the queues,
// meshes and bounds that go with them. MakeRenderer puts the given material into a new object's
// renderer without copying it; calling material() or materials() is what replaces the slots with
// copies. The tests compare pointers to tell sharing from copying, and colours to show that
// changes do or do not pass between them. The fixture's material is made afresh for each test, so
// changes to it do not carry over.
class RendererMaterialTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterRenderComponents(); }
    MeshRenderer* MakeRenderer(std::shared_ptr<Material> m) {
        GameObject* o = GameObject::Create("Thing");
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(m));
        return r;
    }
    test::SceneHarness h;
    std::shared_ptr<Material> loaded = std::make_shared<Material>("Standard");
};

TEST_F(RendererMaterialTest, OwnCopyIsMadeOnceAndLeavesTheSharedOneAlone) {
    loaded->SetColor(Color(1, 0, 0));
    MeshRenderer* a = MakeRenderer(loaded);
    MeshRenderer* b = MakeRenderer(loaded);

    auto own = a->material();
    EXPECT_NE(own, loaded);
    EXPECT_EQ(a->material(), own);        // made once
    EXPECT_EQ(a->sharedMaterial(), own);  // and now the slot's material
    own->SetColor("_EmissionColor", Color(0, 1, 0));
    // Reading the property from the shared material shows that the write went to the copy alone;
    // the red set before copying is kept by both.
    EXPECT_EQ(loaded->GetColor("_EmissionColor"), Color(0, 0, 0, 0));
    EXPECT_EQ(own->color(), Color(1, 0, 0));

    // Changing the shared material reaches every renderer still using it.
    b->sharedMaterial()->SetColor(Color(0, 0, 1));
    EXPECT_EQ(loaded->color(), Color(0, 0, 1));
    EXPECT_EQ(a->material()->color(), Color(1, 0, 0));

    // Assigning a material replaces the copy; the next material() copies the new one.
    a->SetSharedMaterial(loaded);
    EXPECT_EQ(a->sharedMaterial(), loaded);
    // Assigning must also forget that a copy was made. Otherwise material() would hand out the
    // shared material itself, and edits through it would reach b.
    EXPECT_NE(a->material(), loaded);
}

TEST_F(RendererMaterialTest, InstantiatedCopiesShareUntilTheyAskForTheirOwn) {
    MeshRenderer* original = MakeRenderer(loaded);
    auto originalsOwn = original->material();
    GameObject* copy = Instantiate(original->gameObject());
    auto* r = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    // The clone's slot refers to the original's copy, but it must not count as the clone's own, or
    // the next material() call would return it and edits would reach the original.
    EXPECT_EQ(r->sharedMaterial(), originalsOwn);
    auto copysOwn = r->material();
    EXPECT_NE(copysOwn, originalsOwn);
    EXPECT_EQ(original->material(), originalsOwn);
}

TEST_F(RendererMaterialTest, MaterialsCopiesEverySlotAndQueuesComeFromShaders) {
    ShaderInfo glass;
    glass.name = "Test/Glass";
    glass.renderQueue = 3000;
    // Declared before the material that uses it, so its queue of 3000 can be looked up by name.
    Shader::Declare(glass);
    auto second = std::make_shared<Material>("Test/Glass");
    MeshRenderer* r = MakeRenderer(loaded);
    r->SetSharedMaterials({loaded, second});
    EXPECT_EQ(r->renderQueue(0), 2000);
    EXPECT_EQ(r->renderQueue(1), 3000);
    // A queue set on the material takes precedence over the one its shader declares.
    second->renderQueue = 2450;
    EXPECT_EQ(r->renderQueue(1), 2450);
    // Asking for the list copies both slots at once, and each copy keeps its source's shader.
    const auto& own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], loaded);
    EXPECT_NE(own[1], second);
    EXPECT_EQ(own[1]->shader(), "Test/Glass");
}

TEST_F(RendererMaterialTest, PrimitivesShareMeshAndMaterialAndTellListeners) {
    std::vector<std::string> told;
    int id = AddPrimitiveCreatedListener(
        [&](GameObject& o, PrimitiveType t) { told.push_back(o.name + ":" + PrimitiveName(t)); });
    GameObject* s1 = CreatePrimitive(PrimitiveType::Sphere);
    GameObject* s2 = CreatePrimitive(PrimitiveType::Sphere);
    // The listener holds a reference to a local list, so it must be removed before the test ends;
    // the cube made next shows that it is no longer called.
    RemovePrimitiveCreatedListener(id);
    CreatePrimitive(PrimitiveType::Cube);
    EXPECT_EQ(told, (std::vector<std::string>{"Sphere:Sphere", "Sphere:Sphere"}));
    EXPECT_EQ(s1->GetComponent<MeshFilter>()->sharedMesh,
              s2->GetComponent<MeshFilter>()->sharedMesh);
    EXPECT_EQ(s1->GetComponent<MeshRenderer>()->sharedMaterial(), DefaultMaterial());
    Bounds b = s1->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    s1->transform().SetPosition({3, 0, 0});
    s1->transform().SetLocalScale({2, 2, 2});
    // Bounds follow the transform: a half-size of 0.5 scaled by 2 becomes 1, centred on the new x
    // of 3.
    b = s1->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(b.center.x, 3, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1, 1e-5f);
}

}  // namespace
}  // namespace wb
