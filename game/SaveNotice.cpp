/*
 * Stores the problem text the settings report, then shows it from Update once a canvas is
 * available. Show returns early without one, leaving shown_ false, so Update tries again on the
 * next frame. Once shown_ is set, a later problem replaces line_ but brings up no second notice.
 */
#include "game/SaveNotice.h"

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Graphic.h"

namespace wb {

void SaveNotice::Awake() {
    Ref<SaveNotice> self(this);
    Settings::SetSaveProblemListener([self](const std::string& problem) {
        if (self) self->line_ = problem;
    });
}

void SaveNotice::OnDestroy() {
    Settings::SetSaveProblemListener(nullptr);
}

// "Progress cannot be saved: <reason>" on two lines: the news, then why.
void SaveNotice::Show() {
    GameObject* canvas = GameObject::Find("Canvas");
    GameObject* prefab = canvas ? Resources::LoadPrefab(kPrefab) : nullptr;
    if (!prefab) return;  // no canvas yet: the next scene's
    notice_ = Instantiate(prefab, &canvas->transform());
    std::string text = line_;
    // The split is at the first ": ", so "Not saved: a: b" becomes "Not saved:" over "a: b". This
    // edits a copy, so Line() keeps the one-line form.
    if (size_t colon = text.find(": "); colon != std::string::npos) text.replace(colon, 2, ":\n");
    if (Transform* t = notice_->transform().Find("Text"))
        if (auto* label = t->gameObject()->GetComponent<Text>()) label->text = text;
    shown_ = true;
    left_ = kSeconds;
}

void SaveNotice::Update() {
    if (!line_.empty() && !shown_) Show();
    // Counts down in unscaled time, so a changed time scale does not alter how long the notice
    // stays.
    if (left_ > 0 && (left_ -= Time::unscaledDeltaTime) <= 0 && notice_) notice_->SetActive(false);
}

}  // namespace wb
