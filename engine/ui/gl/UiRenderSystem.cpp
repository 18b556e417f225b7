/*
 * Registers a callback with RenderSystem that creates the renderer on its first call and draws
 * with it on each one. Shutdown undoes both and may run twice, since the destructor calls it
 * again.
 */
#include "engine/ui/gl/UiRenderSystem.h"

#include "engine/render/gl/RenderSystem.h"

namespace wb {

UiRenderSystem::UiRenderSystem(UiRenderOptions options) : options_(std::move(options)) {
    passId_ = RenderSystem::AddOverlayPass(
        [this](const RenderSystem::OverlayTarget& target) { DrawPass(target); });
}

UiRenderSystem::~UiRenderSystem() {
    Shutdown();
}

void UiRenderSystem::DrawPass(const RenderSystem::OverlayTarget& target) {
    if (!renderer_) renderer_ = std::make_unique<UiRenderer>(options_);
    renderer_->Draw(target.width, target.height, target.textures);
}

void UiRenderSystem::Shutdown() {
    // The callback captures `this`, so it is unregistered before the renderer goes.
    if (passId_) RenderSystem::RemoveOverlayPass(passId_);
    passId_ = 0;
    renderer_.reset();
}

std::unique_ptr<EngineSystem> CreateUiRenderSystem(UiRenderOptions options) {
    return std::make_unique<UiRenderSystem>(std::move(options));
}

}  // namespace wb
