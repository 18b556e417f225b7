// Level 1's staging: the bag drops 30 water babies, ten per material, in a diagonal scatter
// around its mouth; they grow to the last scale below 0.8, the bowl leaves and the level's
// bottle arrives. While pouring, the water babies are given one at a time, in turn.
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

class WaterBabyStagingTest : public GameSceneTest {
protected:
    void SetUp() override { OpenLevel(1); }
    const std::vector<Ref<GameObject>>& Babies() { return game().WaterBabys(); }
    void UntilAllThirtyAreOut() {
        ASSERT_TRUE(h.RunUntil([&] { return Babies().size() == 30u; }, 10.0));
    }
    static std::shared_ptr<Material> SharedMaterial(GameObject* o) {
        return o->GetComponent<MeshRenderer>()->sharedMaterial();
    }
};

TEST_F(WaterBabyStagingTest, TenWaterBabiesPerMaterialEachGlowingInItsColourButtonsColour) {
    UntilAllThirtyAreOut();
    for (int i = 0; i < 30; ++i) {
        std::string path = "Materials/Watterbaby" + std::to_string(i / 10 + 1);
        EXPECT_EQ(SharedMaterial(Babies()[i]), Resources::Load<Material>(path)) << i;
    }
    for (int k = 0; k < 3; ++k) {
        auto material = Resources::Load<Material>("Materials/Watterbaby" + std::to_string(k + 1));
        EXPECT_EQ(material->GetColor("_EmissionColor"), ui().rainbowColors[4 + k].ToColor());
        EXPECT_EQ(material->GetColor("_EmissionColor"), ui().colors[k]->color);
    }
    RunFor(10.0);  // growth, the bowl leaving and the bottle arriving make no more
    EXPECT_EQ(Babies().size(), 30u);
}

TEST_F(WaterBabyStagingTest, TheyLineUpOnADiagonalAroundTheBagsMouth) {
    ASSERT_TRUE(h.RunUntil([&] { return !Babies().empty(); }, 3.0));
    Vector3 mouth = game().WaterBabyBag()->transform().GetChild(0)->position();
    UntilAllThirtyAreOut();
    float lowest = 1, highest = -1;
    for (const auto& baby : Babies()) {
        Vector3 p = baby->transform().position();  // no physics here: they stay where put
        EXPECT_FLOAT_EQ(p.y, mouth.y);
        EXPECT_NEAR(p.x - mouth.x, p.z - mouth.z, 1e-5f);
        lowest = std::min(lowest, p.x - mouth.x);
        highest = std::max(highest, p.x - mouth.x);
        EXPECT_EQ(baby->transform().localScale(), Vector3(0.3f));
    }
    EXPECT_GE(lowest, -0.2f - 1e-5f);
    EXPECT_LE(highest, 0.2f + 1e-5f);
    EXPECT_LT(lowest, highest);
}

TEST_F(WaterBabyStagingTest, GrowthEndsAtTheLastScaleBelowPointEightThenTheBottleArrives) {
    ASSERT_TRUE(h.RunUntil([&] { return game().IsBiger(); }, 8.0));
    int steps = 0;
    while (game().IsBiger() && steps < 100) {
        Steps(1);
        ++steps;
    }
    EXPECT_EQ(steps, 63);  // 62 scaling steps, the 63rd ends the growth
    EXPECT_FLOAT_EQ(game().TempScale(), 0.8f);
    GameObject* bowl = game().Bow();
    for (const auto& baby : Babies()) {
        EXPECT_NEAR(baby->transform().localScale().x, 0.796f, 1e-4f);
        EXPECT_LT(baby->transform().localScale().x, 0.8f);
        EXPECT_EQ(baby->transform().parent(), &bowl->transform());
    }
    EXPECT_EQ(CountRoots("PartFinishParticle"), 1);

    // 2 s later the bowl leaves along z for 1 s; then the bottle comes and is placed at once.
    float bowlZ = bowl->transform().position().z;
    RunFor(2.5);
    EXPECT_LT(bowl->transform().position().z, bowlZ);
    EXPECT_EQ(game().GameBottle(), nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return game().GameBottle() != nullptr; }, 1.0));
    EXPECT_EQ(bowl->transform().position(), Vec3::zero);
    for (const auto& baby : Babies())
        EXPECT_FALSE(baby->GetComponent<Rigidbody>()->useGravity);
    GameObject* root = game().BigBottle();
    EXPECT_EQ(root->name, "WishingBottle4");
    EXPECT_EQ(root->transform().localScale(), Vector3(1.5f));
    EXPECT_FALSE(ui().selectColor->activeSelf());
    StageLevelOne();  // shown when the bottle's 1 s slide ends
    EXPECT_FLOAT_EQ(root->transform().position().z, 26.36972f);
}

TEST_F(WaterBabyStagingTest, WhilePouringTheyAreGivenOneAtATimeInTurnUpToTheOneBeforeTheLast) {
    StageLevelOne();
    game().SetIsAddLiquid(true);
    game().SetTempCo({1, 0, 0, 1});
    Vector3 drop = game().BigBottle()->transform().position() + Vector3(0, 12, 0);
    std::vector<int> given;
    for (int k = 0; k < 60; ++k) {
        int index = game().WaterBabyIndex();
        game().SetCanGive(true);
        game().UseWaterBaby();
        EXPECT_FALSE(game().CanGive());
        given.push_back(index);
        GameObject* w = Babies()[index];
        EXPECT_NEAR(glm::length(w->transform().position() - drop), 0, 1e-4f);
        EXPECT_TRUE(w->GetComponent<Rigidbody>()->useGravity);
        EXPECT_EQ(w->GetComponent<MeshRenderer>()->material()->GetColor("_EmissionColor"),
                  Color(1, 0, 0, 1));
        // Until it has broken (canGive), no other one goes.
        game().UseWaterBaby();
        EXPECT_EQ(game().WaterBabyIndex(), (index + 1) % 29);
    }
    for (int k = 0; k < 60; ++k)
        EXPECT_EQ(given[k], k % 29) << k;
    // Each has a copy of its material: the shared one keeps its colour.
    EXPECT_EQ(Resources::Load<Material>("Materials/Watterbaby1")->GetColor("_EmissionColor"),
              ui().rainbowColors[4].ToColor());

    game().SetIsLastOne(true);
    game().SetCanGive(true);
    int index = game().WaterBabyIndex();
    game().UseWaterBaby();
    EXPECT_TRUE(game().CanGive());
    EXPECT_EQ(game().WaterBabyIndex(), index);
}

// Before the bag has dropped any (or if a water baby was destroyed), there is none to give:
// nothing happens and the next one may still go.
TEST_F(WaterBabyStagingTest, WithNoWaterBabyToGiveNothingHappens) {
    ASSERT_TRUE(Babies().empty());
    GameObject* root = Instantiate(Resources::LoadPrefab("Prefab/Level1/WishingBottle4"));
    game().InitWishingBottle(root);
    game().SetIsAddLiquid(true);
    game().UseWaterBaby();
    EXPECT_TRUE(game().CanGive());
    EXPECT_EQ(game().WaterBabyIndex(), 0);
}

}  // namespace
}  // namespace wb::test
