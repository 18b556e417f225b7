#include "engine/ui/gl/UiRenderSystem.h"

#include "engine/render/gl/RenderSystem.h"

namespace wb {

UiRenderSystem::UiRenderSystem(UiRenderOptions options) : options_(std::move(options)) {
    passId_ = RenderSystem::AddOverlayPass([this](int w, int h) { DrawPass(w, h); });
}

UiRenderSystem::~UiRenderSystem() {
    Shutdown();
}

void UiRenderSystem::DrawPass(int width, int height) {
    if (!renderer_) renderer_ = std::make_unique<UiRenderer>(options_);
    renderer_->Draw(width, height);
}

void UiRenderSystem::Shutdown() {
    if (passId_) RenderSystem::RemoveOverlayPass(passId_);
    passId_ = 0;
    renderer_.reset();
}

std::unique_ptr<EngineSystem> CreateUiRenderSystem(UiRenderOptions options) {
    return std::make_unique<UiRenderSystem>(std::move(options));
}

}  // namespace wb
