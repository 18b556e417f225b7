// The user interface's drawing as a part of the frame loop: it draws the canvases over the
// scene through RenderSystem's overlay pass, after the 3D view, into the same target, with
// the same copies of the textures.
//
//   auto render = CreateRenderSystem(ro, &error);
//   app.AddSystem(std::move(render));
//   ...
//   app.AddSystem(CreateUiRenderSystem());   // after the render system
//
// Adding it after the render system matters for shutting down: the application shuts its
// systems down in reverse order, so this one frees its GL objects while the render
// system's context still exists. With rendering off (no GL) it draws nothing and makes
// no GL calls. The GL objects are made on the first frame drawn.
#pragma once

#include <memory>

#include "engine/app/EngineSystem.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/ui/gl/UiRenderer.h"

namespace wb {

class UiRenderSystem : public EngineSystem {
public:
    explicit UiRenderSystem(UiRenderOptions options = {});
    ~UiRenderSystem() override;

    const char* Name() const override { return "UiRender"; }
    void Shutdown() override;

    // nullptr until the first frame has been drawn.
    UiRenderer* renderer() { return renderer_.get(); }

private:
    void DrawPass(const RenderSystem::OverlayTarget& target);
    UiRenderOptions options_;
    std::unique_ptr<UiRenderer> renderer_;
    int passId_ = 0;
};

std::unique_ptr<EngineSystem> CreateUiRenderSystem(UiRenderOptions options = {});

}  // namespace wb
