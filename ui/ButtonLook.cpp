/*
 * Greys the graphics under a button and gives them back their colours, using a list, kept per
 * engine context, of each greyed graphic and the colour it had before. Being in that list is what
 * makes a graphic greyed. SetAvailable clears out empty entries, collects the graphics of the
 * whole subtree and passes each to Grey or Restore; Available only looks in the list.
 */
#include "ui/ButtonLook.h"

#include <algorithm>
#include <vector>

#include "engine/core/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace wb {
namespace {

constexpr float kGreyMix = 0.55f;  // how far the colour goes towards grey
const Color kGrey{0.62f, 0.64f, 0.68f, 1};

struct Greyed {
    Ref<Graphic> graphic;
    Color own;
};
// The graphics greyed in the current context, with their own colours.
struct GreyedState : ContextState {
    std::vector<Greyed> greyed;
};
std::vector<Greyed>& GreyedGraphics() {
    return EngineContext::Current().Get<GreyedState>().greyed;
}

void Collect(GameObject& object, std::vector<Graphic*>& out) {
    for (Graphic* g : object.GetComponents<Graphic>())
        out.push_back(g);
    for (Transform* child : object.transform().children())
        Collect(*child->gameObject(), out);
}

std::vector<Greyed>::iterator Find(const Graphic* g) {
    auto& greyed = GreyedGraphics();
    return std::find_if(greyed.begin(), greyed.end(),
                        [g](const Greyed& e) { return e.graphic.Get() == g; });
}

void Grey(Graphic& g) {
    // Greying twice would save the grey as the graphic's own colour and lose the real one.
    if (Find(&g) != GreyedGraphics().end()) return;
    GreyedGraphics().push_back({&g, g.color});
    Color c = g.color;
    // A white, opaque graphic gets red 1 + (0.62 - 1) * 0.55 = 0.791 and alpha 0.45.
    g.color = Color(c.r + (kGrey.r - c.r) * kGreyMix, c.g + (kGrey.g - c.g) * kGreyMix,
                    c.b + (kGrey.b - c.b) * kGreyMix, c.a * ButtonLook::kGreyedAlpha);
}

void Restore(Graphic& g) {
    auto it = Find(&g);
    if (it == GreyedGraphics().end()) return;
    // A colour set while the graphic was greyed is overwritten here by the saved one.
    g.color = it->own;
    GreyedGraphics().erase(it);
}

}  // namespace

void ButtonLook::SetAvailable(GameObject* button, bool available) {
    if (!button) return;
    auto& greyed = GreyedGraphics();
    greyed.erase(
        std::remove_if(greyed.begin(), greyed.end(), [](const Greyed& e) { return !e.graphic; }),
        greyed.end());
    std::vector<Graphic*> graphics;
    Collect(*button, graphics);
    for (Graphic* g : graphics)
        available ? Restore(*g) : Grey(*g);
}

// Judges by a graphic on the button itself, not on its children; a null button or one without a
// graphic counts as available.
bool ButtonLook::Available(const GameObject* button) {
    const Graphic* g = button ? button->GetComponent<Graphic>() : nullptr;
    return !g || Find(g) == GreyedGraphics().end();
}

}  // namespace wb
