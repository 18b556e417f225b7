// The bottle the player fills, on the bottle body (child 0 of the bottle root). Init looks
// up the bottle's parts and sets up the level's mode: the sand painting of the water-baby
// and sand levels (a mask and a colour texture painted one row at a time, and the inner
// sand body uncovered by the section box), the layered liquid of the liquid level, or the
// section box that reveals the Christmas ball. On every fixed step the root turns while
// `move` is set. Bottle layout: 0 body, 1 cork, 2 star overlay, 3 inner body, 4 extra part.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/resources/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

class CappedSectionBox;
class LiquidVolume;
class SectionSetUp;

class WishingBottle : public Component {
public:
    bool move = false;
    Ref<GameObject> inside;
    bool stop = false;

    static constexpr int kMaxLayersCount = 16;
    static constexpr int kSandEndRow = -29;  // sand mode: painting ends at this endY
    // Water-baby mode: painting ends when endY reaches 103, tested before a row is painted.
    // The last row painted is therefore 101 (rows -128 .. 101 of a 256-row mask, 230 of
    // them), not the row 102 and 231 rows an older summary of this rule gives; the end test
    // is what decides, and tests hold it to 101.
    static constexpr int kWaterBabyEndRow = 103;
    static constexpr float kLaterRowsAlpha = 0.6f;

    LiquidVolume* BottleLv() const { return bottleLv; }
    void SetBottleLv(LiquidVolume* lv);
    void SetCurrentCup(GameObject* cup) { currentCup = cup; }
    int LaysCount() const { return laysCount; }
    float LimitLevel() const { return limitLevel; }
    GameObject* Shining() const { return shining; }
    void SetIsSand(bool sand) { isSand = sand; }
    bool Enough() const { return enough; }
    float Rate() const { return rate; }
    void SetTempColor(const Color& c) { tempColor = c; }
    CappedSectionBox* CappedSection() const;

    void Init();
    // Opens the liquid layer that the next pour fills (liquid mode).
    void AddLayer();
    // Paints the next sand row, or ends the painting.
    void AddSand();
    void StopAddSand(const Color& tempc);
    // Starts the bottle's final show: tilt, spin, stand up, finish effects.
    void ShowShake();

    // Read access for tests and tools: the painted textures and the row cursor.
    const std::shared_ptr<Texture2D>& SandMask() const { return newTex; }
    const std::shared_ptr<Texture2D>& SandColors() const { return newTex2; }
    int StartY() const { return startY; }
    int EndY() const { return endY; }
    const Color& TempC() const { return tempC; }
    // The final show's turning has begun.
    bool IsShowTime() const { return isShowTime; }

    void FixedUpdate() override;

private:
    // Set-up of each mode.
    void InitSandMode();
    void InitLiquidMode();
    void InitChristmasMode();
    bool LoadSandTextures();
    void ConfigureLiquidRenderer();
    void StartPointLights();
    // Sand painting.
    void EndSandPainting();
    void ColourInside();
    void PaintRow();
    // Liquid layers.
    void RebuildLiquid();
    // Final show, after the bottle is finished.
    void ShowMove();
    void ShowBack();
    void CreatFinishParticle();

    Transform* Root() const;
    GameObject* Child(int index) const;

    Ref<GameObject> parent;
    Ref<LiquidVolume> bottleLv;
    Ref<GameObject> currentCup;
    float delayTime = 0;
    int laysCount = 0;
    float limitLevel = 0;
    Ref<GameObject> shining;
    bool isSand = false;
    std::shared_ptr<Texture2D> sand;
    std::shared_ptr<Texture2D> black;
    std::shared_ptr<Texture2D> white;
    Ref<GameObject> star;
    std::shared_ptr<Texture2D> newTex;
    std::shared_ptr<Texture2D> newTex2;
    int startY = 0;
    int endY = 0;
    Color co{0, 0, 0, 0};
    bool enough = false;
    float rate = 0;
    bool first = true;
    Color tempColor{0, 0, 0, 0};
    Ref<SectionSetUp> setUp;
    Ref<CappedSectionBox> cappedSection;
    Color tempC{0, 0, 0, 0};
    float roteSpeed = 240;
    float checkT = 0;
    bool isShowTime = false;
};

}  // namespace wb
