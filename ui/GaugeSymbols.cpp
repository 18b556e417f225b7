/*
 * Finds or builds a child image on each gauge and loads the sprite of its palette entry into it,
 * so a second call swaps the sprite instead of adding another child.
 */
#include "ui/GaugeSymbols.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace wb::GaugeSymbols {
namespace {

const Vector2 kSize{60, 60};
const Vector2 kOffset{0, 42};  // from the gauge's bottom edge to the symbol's centre

Image* SymbolOf(GameObject& gauge) {
    Transform* child = gauge.transform().Find(kChild);
    // A child of that name without an Image gives null, and Attach then leaves the gauge alone.
    if (child) return child->gameObject()->GetComponent<Image>();
    GameObject* object = GameObject::Create(kChild);
    object->transform().SetParent(&gauge.transform(), false);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->sizeDelta = kSize;
    rect->anchoredPosition = kOffset;
    auto* image = object->AddComponent<Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

}  // namespace

void Attach(const std::vector<Ref<Image>>& gauges, int firstEntry) {
    for (size_t i = 0; i < gauges.size(); ++i) {
        const int entry = firstEntry + static_cast<int>(i);
        // With firstEntry 4, gauges 0 to 2 take entries 4 to 6; a gauge 3 would need entry 7 of
        // seven and is passed over.
        if (!gauges[i] || entry < 0 || entry >= kCount) continue;
        if (Image* symbol = SymbolOf(*gauges[i]->gameObject()))
            symbol->sprite = Resources::Load<Sprite>(kSprites[entry]);
    }
}

}  // namespace wb::GaugeSymbols
