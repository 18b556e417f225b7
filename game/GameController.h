// The game controller of a level scene, reached by every other component through
// Instance(). On creation it reads the level to play; before the first tick it finds the
// scene's fixed objects, sets the level's mode (1 water babies, 2 liquid, 3 sand, 4
// Christmas ball), stages the pouring tool and gives the interface its gauge drain and the
// section box its rise per fixed step. On every fixed step it feeds the bottle while the
// player pours. It also places the chosen bottle and runs the end of filling, the
// decorating and the final show of a level. Its flags hand the flow between components.
// Each mode's own work is in a file of its own (GameControllerWaterBabyMode.cpp, ...Liquid...,
// ...Sand..., ...Christmas...); what the modes share is in the others.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

class CappedSectionBox;
class UIManager;
class WishingBottle;

class GameController : public Component {
public:
    Ref<GameObject> dust;      // the gold-dust effect, set in the scene
    Ref<GameObject> goldDust;  // the gold-dust bag, created in levels 1 and 2

    static constexpr float kSandRowInterval = 0.1f;
    static constexpr float kLiquidFullLevel = 0.98f;
    static constexpr float kSpinnerSpeed = 240;  // degrees per second
    static constexpr int kWaterBabyCount = 30;
    // How far the pouring tool slides in over the bottle at placement (levels 2 to 4).
    static constexpr float kToolSlide = 8;
    // The marker left on the bottle root at the end of level 3's filling; the section box
    // keeps to it from then on.
    static constexpr const char* kSectionMarker = "Pos";

    static GameController* Instance();
    GameObject* BigBottle() const { return bigBottle; }
    WishingBottle* GameBottle() const;
    void SetGameBottle(WishingBottle* bottle);
    bool IsAddLiquid() const { return isAddLiquid; }
    void SetIsAddLiquid(bool pouring) { isAddLiquid = pouring; }
    GameObject* MultipleParticle() const { return multipleParticle; }
    GameObject* CrossSectionBox() const { return crossSectionBox; }
    int Level() const { return level; }
    bool IsSand() const { return isSand; }
    bool IsChristmas() const { return isChristmas; }
    bool IsLiquid() const { return isLiquid; }
    bool IsWaterBaby() const { return isWaterBaby; }
    bool AllStop() const { return allStop; }
    GameObject* BallBreak() const { return ballBreak; }
    bool IsLastOne() const { return isLastOne; }
    void SetIsLastOne(bool usedUp) { isLastOne = usedUp; }
    void SetTempCo(const Color& c) { tempCo = c; }
    void SetCanGive(bool may) { canGive = may; }
    bool Yes() const { return yes; }
    void SetYes(bool broken) { yes = broken; }

    // Read access for the other game components and tests.
    GameObject* WaterTube() const { return waterTube; }
    GameObject* Bow() const { return bow; }
    GameObject* WaterBabyBag() const { return waterBabyBag; }
    GameObject* GoldDustBag() const { return goldDust; }
    GameObject* Tunnel() const { return tunnel; }
    GameObject* Toy() const { return toy; }
    const std::vector<Ref<GameObject>>& WaterBabys() const { return waterBabys; }
    int WaterBabyIndex() const { return waterBabyIndex; }
    bool CanGive() const { return canGive; }
    bool IsBiger() const { return isBiger; }
    float TempScale() const { return tempScale; }
    bool PartTwo() const { return partTwo; }
    bool NoIsFirst() const { return noIsFirst; }
    GameObject* Lamp() const { return lamp; }
    GameObject* Shield() const { return shield; }
    GameObject* Bg() const { return bg; }
    GameObject* Cork() const { return cork; }
    CappedSectionBox* Box() const;
    UIManager* Ui() const;
    float SandTime() const { return sandTime; }
    const Vector3& WaterTubePos() const { return waterTubePos; }

    // Staging (level 1 water babies): drops the next water baby of the pouring colour.
    void UseWaterBaby();
    // Takes over the chosen bottle (its root) and brings the pouring tool over it.
    void InitWishingBottle(GameObject* wishingBottle);
    // Decorating.
    void AddTuble();
    // Timed sequence: the toy's pieces drop through the tunnel one after the other.
    Sequence ToyDown();
    void AddGoldDust();
    void AddCorkToBottle();
    // End of filling (levels 1, 3, 4) and the part change.
    void Part2Excessive();
    void ChangePart();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Reflect(ComponentTypeBuilder<GameController>& type);

private:
    // Set-up and the fixed step (GameController.cpp): what every level does, and which mode
    // the level plays.
    void CheckSave();
    void Init();
    void FindSceneObjects();
    void HangLampOnCamera();
    void SetUpMode();
    void SandRowStep(float dt);

    // Staging and placement that the modes share (GameControllerStaging.cpp,
    // GameControllerPlacement.cpp).
    void InitLiquidMode();
    void StageTube(const char* effectPrefab, bool liquidStream);
    void MountStreamInFunnel();
    void SetGoldDustBag();
    void SlideToolIn(float distance);
    void SwitchOnSectionCollider();

    // Level 1, water babies (GameControllerWaterBabyMode.cpp).
    void SetUpWaterBabyMode();
    void StageWaterBabyFunnel();
    void SetWaterBabyBag();
    Sequence CreatShperes();
    void Biger();
    void CreatBottleForWaterBaby();
    void PlaceInWaterBabyMode();
    void TurnSpinner(float dt);
    void WaterBabyPourStep(float dt);

    // Level 2, liquid (GameControllerLiquidMode.cpp).
    void SetUpLiquidMode();
    void PlaceInLiquidMode();
    void LiquidLevelUp();
    void LiquidPart2Excessive();

    // Level 3, sand (GameControllerSandMode.cpp).
    void SetUpSandMode();
    void PlaceInSandMode();
    void SandPourStep(float dt);
    void LeaveSectionMarker();

    // Level 4, the Christmas ball (GameControllerChristmasMode.cpp).
    void SetUpChristmasMode();
    void StageChristmasFunnel();
    void PlaceInChristmasMode();
    void StartChristmasOpening();

    // Part two and the end of a level, for every mode (GameControllerDecorating.cpp,
    // GameControllerFinishing.cpp).
    void ShowGoldDustCup();
    void Add();
    void ChangePartExtra();
    void PartTwoFun();
    void ShowBottle();
    // The bottle root's rotation in the final show, by mode.
    Vector3 ShowRotation() const;

    float delayTime = 0;
    bool partTwo = false;
    Ref<GameObject> tunnel;
    Ref<GameObject> toy;
    bool noIsFirst = false;
    Ref<GameObject> bigBottle;
    Ref<WishingBottle> gameBottle;
    Ref<GameObject> cork;
    Ref<GameObject> waterTube;
    Vector3 waterTubePos{18.5f, 0.21f, 29.67f};
    bool isAddLiquid = false;
    float liquidLevelUpSpeed = 0.05f;
    float sandTime = 0;
    Ref<CappedSectionBox> box;
    Ref<GameObject> multipleParticle;
    Ref<GameObject> crossSectionBox;
    Ref<UIManager> uiManager;
    int level = 1;
    bool isSand = false;
    bool isChristmas = false;
    bool isLiquid = false;
    bool isWaterBaby = false;
    bool allStop = false;
    Ref<GameObject> shield;
    Ref<GameObject> lamp;
    Ref<GameObject> ballBreak;
    Ref<GameObject> waterBabyBag;
    bool isLastOne = false;
    Color tempCo{0, 0, 0, 0};
    std::vector<Ref<GameObject>> waterBabys;
    float tempScale = 0.3f;
    bool isBiger = false;
    Ref<GameObject> bow;
    int waterBabyIndex = 0;
    bool canGive = true;
    bool yes = false;
    Ref<GameObject> bg;
};

}  // namespace wb
