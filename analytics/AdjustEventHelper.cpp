#include "analytics/AdjustEventHelper.h"

#include "engine/analytics/AnalyticsClients.h"
#include "engine/scene/GameObject.h"

namespace wb {

void AdjustEventHelper::Init(const std::string&, const std::string& googlePlayAppToken) {
    if (googlePlayAppToken.empty()) return;
    AttributionConfig config;
    config.appToken = googlePlayAppToken;
    config.environment = AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = AttributionLogLevel::Suppress;
    config.sendInBackground = true;
    GameObject::Create("Adjust")->AddComponent<AttributionService>()->StartService(config);

    AttributionConfig purchase;
    purchase.appToken = googlePlayAppToken;
    purchase.environment = AttributionEnvironment::Production;
    purchase.logLevel = AttributionLogLevel::Error;
    GameObject::Create("AdjustPurchase")
        ->AddComponent<AttributionPurchaseModule>()
        ->StartModule(purchase);
}

}  // namespace wb
