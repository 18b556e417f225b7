/*
 * Hooks the clients into the engine: completions queued during one frame run in the next
 * BeginFrame, ahead of that frame's component updates.
 */
#include "engine/analytics/AnalyticsSystem.h"

#include "engine/analytics/AnalyticsClients.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

void AnalyticsSystem::BeginFrame() {
    AppEvents::ProcessPending();
}

void RegisterAnalyticsComponents() {
    RegisterComponent<AttributionService>("AttributionService");
    RegisterComponent<AttributionPurchaseModule>("AttributionPurchaseModule");
}

}  // namespace wb
