/*
 * Reports purchases and named events to the attribution service and, given a Google Play token,
 * starts that service. Init puts the service and its purchase module on two scene objects, each
 * with its own configuration. The event methods each fill an AttributionEvent and pass it to the
 * static AttributionService::TrackEvent. No state is kept here.
 */
#include "analytics/AdjustEventHelper.h"

#include "analytics/AnalyticsTokens.h"
#include "engine/analytics/AnalyticsClients.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/GameObject.h"

namespace wb {

// Call it once per run: each call with a token creates both objects again.
void AdjustEventHelper::Init(const std::string&, const std::string& googlePlayAppToken) {
    if (googlePlayAppToken.empty()) return;
    AttributionConfig config;
    config.appToken = googlePlayAppToken;
    config.environment = AttributionEnvironment::Production;
    // The Suppress level is set together with the flag that allows it. The purchase module below
    // has a separate configuration and logs at Error level.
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

std::string AdjustEventHelper::PURCHASE_EVENT_TOKEN() {
    return AnalyticsTokens::PurchaseEventToken();
}

void AdjustEventHelper::trackPurchaseEvent(double revenue, const std::string& currencyCode,
                                           const std::string& transactionId) {
    // The revenue as given, every digit of it (a stream's default form keeps six).
    Debug::Log("Adjust Track Purchase Event. Revenue : " + ShortestText(revenue) +
               ", Currency : " + currencyCode + ", Transaction ID : " + transactionId);
    AttributionEvent event;
    event.token = PURCHASE_EVENT_TOKEN();
    event.revenue = std::make_pair(revenue, currencyCode);
    // An empty id leaves the field as AttributionEvent sets it up, so the event carries no blank
    // transaction id.
    if (!transactionId.empty()) event.transactionId = transactionId;
    AttributionService::TrackEvent(event);
}

void AdjustEventHelper::sendAdjustEvent(const std::string& eventToken) {
    // The empty list selects the overload below, so both forms build the event in one place.
    sendAdjustEvent(eventToken, {});
}

void AdjustEventHelper::sendAdjustEvent(const std::string& eventToken, const ParamList& paramList) {
    AttributionEvent event;
    event.token = eventToken;
    event.callbackParameters = paramList;
    AttributionService::TrackEvent(event);
}

}  // namespace wb
