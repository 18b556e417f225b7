// The interface controller of a level scene, on the same object as the game controller. It
// holds the panels and buttons, the catalogue of bottles and Christmas balls, the colour
// palette and the player's choices. Each colour button is also the fill gauge of its colour:
// on every fixed step the gauge of the pouring colour drains by `speed`, and when it is at
// 0.1 or less the pour ends and the other colours answer again. Its public operations are
// bound to the scene's buttons.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/Color32.h"

namespace wb {

class Image;

class UIManager : public Component {
public:
    Ref<GameObject> selectDecoration;
    std::vector<Ref<Image>> bottles;  // each has its selected marker as child 2
    std::vector<Ref<Image>> colors;   // buttons and fill gauges of the three colours
    Ref<GameObject> selectBottle;
    Ref<Image> nextStep;
    Ref<GameObject> selectColor;
    Ref<Image> nextLevel;
    std::vector<Color32> rainbowColors = {
        {255, 10, 67, 255},  {255, 152, 47, 255}, {254, 255, 48, 255}, {107, 255, 43, 255},
        {97, 240, 255, 255}, {61, 129, 255, 255}, {118, 91, 255, 255},
    };

    static constexpr float kUsedUp = 0.1f;
    static constexpr float kPourDelay = 1.6f;
    static constexpr float kChoiceGuard = 1.1f;
    static constexpr float kBottleSlide = 10;
    static constexpr float kBottleSlideTime = 1;
    static constexpr float kLiquidStreamShortening = 0.0008f;
    static constexpr const char* kPourSequence = "AddLiquidDelay";

    // Set-up for the current level (called by the game controller's staging).
    void Init();
    void SetSpeed(float drainPerStep) { speed = drainPerStep; }

    void NextStep();
    void NextLevel();
    void Bottle1();
    void Bottle2();
    void Bottle3();
    void Color1();
    void Color2();
    void Color3();
    void Decoration1();
    void Decoration2();

    // Read access for tests and tools.
    float Speed() const { return speed; }
    float CTime() const { return cTime; }
    bool ButtonLock() const { return buttonLock; }
    bool Select() const { return select; }
    GameObject* CurrentBottle() const { return currentBottle; }
    GameObject* LastBottle() const { return lastBottle; }
    Image* CurrentColorImage() const;
    const std::array<std::string, 3>& TempNames() const { return tempNames; }

    void FixedUpdate() override;

    static void Reflect(ComponentTypeBuilder<UIManager>& type);

private:
    void ShowWhichButtonsAnswer(int level);
    // Gauge drain.
    void EndPour();
    // Bottle choice.
    void ChooseBottle(int button, bool answers);
    void CreatWishingBottle(int index);
    void SendAway(GameObject* bottle);
    // Colour choice and pouring.
    void PressColor(int button, bool& used, bool setsFoam);
    void PourLiquid(int button, bool setsFoam);
    void PourSandOrWaterBabies(int button);
    Sequence AddLiquidDelay();
    void ChangeColorForLiquidLevel();
    void ExtraFunctionForWaterBabyAndSand(Color c);
    Color ButtonColor(int button) const;
    // Decoration choice.
    // Makes `decoration` a child of the bottle root, keeping its world placement.
    void AttachDecoration(GameObject* decoration);
    void StartPartChangeSoon();

    Ref<Image> currentBottleImage;
    std::array<Vector3, 3> wishingBottlePoss{
        {{18.5f, -8.4f, 26.36972f}, {18.5f, -9.77f, 26.36972f}, {18.5f, -7.8f, 26.36972f}}};
    std::array<Vector3, 3> christmasBallPoss{
        {{18.5f, -9.66f, 26.36972f}, {18.5f, -10.8f, 26.36972f}, {18.5f, -10.8f, 26.36972f}}};
    std::array<Vector3, 3> tempPoss{};
    std::array<std::string, 3> bottleNames{"WishingBottle1", "WishingBottle2", "WishingBottle3"};
    std::array<std::string, 3> ChristmasBallNames{"ChristmasBall1", "ChristmasBall1",
                                                  "ChristmasBall1"};
    std::array<std::string, 3> tempNames{};
    Ref<GameObject> currentBottle;
    Ref<GameObject> lastBottle;
    Ref<Image> currentColorImage;
    bool select = true;
    float speed = 0;
    bool c1 = false, c2 = false, c3 = false;
    bool selectedDecoration = false;
    bool buttonLock = false;
    float cTime = 2.8f;
    float delayTime = 0;
};

}  // namespace wb
