// The sand painting of the water-baby and sand levels: a mask (white where sand lies) and a
// colour texture painted one row per AddSand, with centred, repeat-addressed coordinates, and
// the inner sand body that the section box uncovers while sand pours.
#include "bottle/CappedSectionBox.h"
#include "bottle/SectionSetUp.h"
#include "bottle/WishingBottle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/GameController.h"

namespace wb {
namespace {

constexpr const char* kSandTexture = "Sprits/Level1/Sand";
constexpr const char* kMaskTexture = "Sprits/Level1/Black";
constexpr const char* kColourTexture = "Sprits/White";
const Color kSandPresent{1, 1, 1, 1};
const Vector3 kSandModeScale{0.9f, 0.9f, 0.9f};
const Vector3 kInsideWaterBabyScale{1.05f, 1.05f, 1.05f};
const Vector3 kInsideSandScale{0.89f, 0.89f, 0.89f};

// A new texture of the same size and pixels, marked for upload.
std::shared_ptr<Texture2D> CopyOf(const Texture2D& source) {
    // Painting goes into this copy, so the texture it was read from keeps its own pixels.
    auto copy = std::make_shared<Texture2D>(source.width(), source.height());
    copy->mutableData() = source.data();
    copy->Apply();
    return copy;
}

// Null when the object or its MeshRenderer is missing; callers test the result before using it.
std::shared_ptr<Material> OwnMaterial(GameObject* object) {
    auto* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
    return renderer ? renderer->material() : nullptr;
}

}  // namespace

void WishingBottle::InitSandMode() {
    GameController* game = GameController::Instance();
    if (!game || !LoadSandTextures()) return;
    if (auto body = OwnMaterial(gameObject())) {
        // Body and overlay share newTex, so one painted row shows on both.
        body->SetTexture("_SecondTexture", newTex);
        body->SetTexture("_ThirdTexture", newTex2);
    }
    if (auto overlay = OwnMaterial(star)) overlay->SetTexture("_MainTexture", newTex);
    // Rows count from the centre: a mask 256 high gives startY -128 and endY -127, so the first
    // PaintRow fills row -128 alone.
    startY = -(black->height() / 2);
    endY = startY + 1;
    if (!game->IsWaterBaby()) {
        if (star) {
            star->SetActive(true);
            star->transform().SetLocalScale(kSandModeScale);
        }
        transform().SetLocalScale(kSandModeScale);
    }
    if (GameObject* boxObject = game->CrossSectionBox()) {
        setUp = boxObject->GetComponent<SectionSetUp>();
        cappedSection = boxObject->GetComponent<CappedSectionBox>();
    }
    inside = Child(3);
    if (!inside) return;
    if (cappedSection) cappedSection->Init(inside);
    inside->SetActive(false);
    inside->transform().SetLocalScale(game->IsWaterBaby() ? kInsideWaterBabyScale
                                                          : kInsideSandScale);
}

bool WishingBottle::LoadSandTextures() {
    sand = Resources::LoadFresh<Texture2D>(kSandTexture);
    black = Resources::LoadFresh<Texture2D>(kMaskTexture);
    white = Resources::LoadFresh<Texture2D>(kColourTexture);
    star = Child(2);
    // Only the mask and colour textures are required; without either, InitSandMode stops before it
    // touches a material.
    if (!black || !white) return false;
    newTex = CopyOf(*black);
    newTex2 = CopyOf(*white);
    return true;
}

// A call that paints fills the half-open band from startY to endY, then moves the band on by one:
// -128 to -127, next -127 to -126. InitSandMode has to set the band and the textures first.
void WishingBottle::AddSand() {
    GameController* game = GameController::Instance();
    if (!game) return;
    if (game->IsWaterBaby()) tempC = tempColor;
    bool sandEnds = game->IsSand() || (game->IsWaterBaby() && endY >= kWaterBabyEndRow);
    // Water-baby mode has to pass both limits, so the larger of kSandEndRow and kWaterBabyEndRow
    // decides; sand mode needs kSandEndRow alone. With neither mode active, this test does not end
    // the painting.
    if (endY >= kSandEndRow && sandEnds) {
        EndSandPainting();
        return;
    }
    if (!newTex || !newTex2) return;
    ColourInside();
    if (!stop && cappedSection) cappedSection->SetDragging(true);
    PaintRow();
    first = false;
    startY = endY;
    endY = endY + 1;
    // Both uploads wait until the whole row is written, instead of following each pixel.
    newTex->Apply();
    newTex2->Apply();
    // Set after PaintRow, so the row just painted kept the alpha tempColor came with; later rows
    // take kLaterRowsAlpha unless tempColor is replaced in between.
    tempColor.a = kLaterRowsAlpha;
}

void WishingBottle::EndSandPainting() {
    if (GameController* game = GameController::Instance()) game->Part2Excessive();
    if (cappedSection) {
        cappedSection->SetDragging(false);
        cappedSection->Add();
    }
    enough = true;
}

void WishingBottle::ColourInside() {
    auto material = OwnMaterial(inside);
    if (!material) return;
    material->SetColor("_SectionColor", tempC);
    material->SetColor("_EmissionColor", tempC);
}

void WishingBottle::PaintRow() {
    // A width of 256 runs x from -128 to 127; the negative coordinates rely on the repeat
    // addressing.
    int halfWidth = black->width() / 2;
    for (int x = -halfWidth; x < halfWidth; ++x)
        for (int y = startY; y < endY; ++y) {
            newTex->SetPixel(x, y, kSandPresent);
            newTex2->SetPixel(x, y, tempColor);
            co = tempColor;
        }
}

// Leaves startY and endY alone, so the next AddSand carries on at the following row.
void WishingBottle::StopAddSand(const Color& tempc) {
    if (cappedSection) cappedSection->SetDragging(false);
    tempC = tempc;
}

}  // namespace wb
