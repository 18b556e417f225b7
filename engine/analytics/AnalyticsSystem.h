// Frame hook of the analytics clients: completes pending initialisations at the start of
// each frame, and registers the clients' components.
#pragma once

#include "engine/app/EngineSystem.h"

namespace wb {

class AnalyticsSystem : public EngineSystem {
public:
    const char* Name() const override { return "analytics"; }
    void BeginFrame() override;
};

void RegisterAnalyticsComponents();

}  // namespace wb
