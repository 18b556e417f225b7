// Decoration choice: one decoration per level, attached to the bottle at its mode's place;
// the second decoration answers in the water-baby level only.
#include "engine/resources/Resources.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

using DecorationTest = GameSceneTest;

TEST_F(DecorationTest, LiquidLevelTakesTheFirstDecorationOnceAtItsPlace) {
    OpenLevel(2);
    ChooseAndPlace("Bottle3");
    Find("Canvas/SelectDecoration")->SetActive(true);  // as the cork's landing does
    GameObject* root = game().BigBottle();
    Click("Canvas/SelectDecoration/Decoration2");
    EXPECT_EQ(CountChildren(root, "Decoration2"), 0);
    Click("Canvas/SelectDecoration/Decoration1");
    Click("Canvas/SelectDecoration/Decoration1");
    ASSERT_EQ(CountChildren(root, "Decoration1"), 1);
    Transform* decoration = root->transform().Find("Decoration1");
    EXPECT_NEAR(glm::length(decoration->localPosition() - Vector3(0, 0.0571f, -0.0657f)), 0, 1e-5f);
}

TEST_F(DecorationTest, WaterBabyLevelTakesEitherDecorationButOnlyOne) {
    OpenLevel(1);
    GameObject* root = Instantiate(Resources::LoadPrefab("Prefab/Level1/WishingBottle4"));
    game().InitWishingBottle(root);
    Find("Canvas/SelectDecoration")->SetActive(true);
    Click("Canvas/SelectDecoration/Decoration2");
    Click("Canvas/SelectDecoration/Decoration1");
    EXPECT_EQ(CountChildren(root, "Decoration1"), 0);
    ASSERT_EQ(CountChildren(root, "Decoration2"), 1);
    Transform* decoration = root->transform().Find("Decoration2");
    EXPECT_NEAR(glm::length(decoration->localPosition() - Vector3(0, 1.45f, 0)), 0, 1e-5f);
    EXPECT_EQ(decoration->localScale(), Vector3(0.3f));
}

}  // namespace
}  // namespace wb::test
