// Telling the player, once, that progress cannot be saved (a full disk, a read-only data
// folder, a settings file another program keeps locked): a notice across the top of the
// screen for a few seconds, in the scene's canvas, as soon as the settings report the
// problem (or when the first scene with a canvas opens, if it came before). Play goes on;
// only the saving is lost. The program keeps one across scene loads.
#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"

namespace wb {

class SaveNotice : public Component {
public:
    static constexpr const char* kPrefab = "Prefab/UI/SaveNotice";
    static constexpr float kSeconds = 6;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The line shown (or waiting for a canvas), empty while saving works.
    const std::string& Line() const { return line_; }
    bool Showing() const { return notice_ && notice_->activeSelf(); }

    static void Reflect(ComponentTypeBuilder<SaveNotice>&) {}

private:
    void Show();

    std::string line_;
    bool shown_ = false;
    Ref<GameObject> notice_;
    float left_ = 0;
};

}  // namespace wb
