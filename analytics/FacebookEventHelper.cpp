/*
 * Passes the game's events to the AppEvents client and sees to it that the client is asked to
 * initialise. Start either requests initialisation, leaving the app activation to InitCallback, or
 * activates at once when the client is already up. The named events each fill an EventParams and
 * meet in the two-argument TrackEvent, while purchases take their own path to LogPurchase. The one
 * piece of shared state is a flag held by the engine context.
 */
#include "analytics/FacebookEventHelper.h"

#include "engine/analytics/AnalyticsClients.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace wb {
namespace {

// Whether the service's initialisation was asked for in this run (the current context):
// it outlives the scene changes of the run, and a new run starts without it.
struct FacebookInitState : ContextState {
    bool facebookInitCalled = false;
};

// Gives a reference so that Start can set the same flag InitCalled reads. It belongs to the
// current context, so fetch it anew instead of keeping it.
bool& FacebookInitCalled() {
    return EngineContext::Current().Get<FacebookInitState>().facebookInitCalled;
}

}  // namespace

void FacebookEventHelper::Start() {
    if (FacebookInitCalled()) return;
    // This path leaves the flag unset: InitCalled stays false, and a later Start activates the app
    // again.
    if (AppEvents::IsInitialized()) {
        TrackAppActivateEvent();
        return;
    }
    AppEvents::Init(&FacebookEventHelper::InitCallback);
    FacebookInitCalled() = true;
}

// The callback carries no result, so the outcome is read from IsInitialized. The activation waits
// for this point because it needs an initialised client.
void FacebookEventHelper::InitCallback() {
    if (AppEvents::IsInitialized()) {
        Debug::Log(kInitSucceeded);
        AppEvents::ActivateApp();
    } else {
        Debug::Log(kInitFailed);
    }
}

void FacebookEventHelper::TrackAppActivateEvent() {
    if (AppEvents::IsInitialized()) AppEvents::ActivateApp();
}

void FacebookEventHelper::TrackEvent(const std::string& eventName) {
    TrackEvent(eventName, EventParams{});
}

void FacebookEventHelper::TrackEvent(const std::string& eventName, const EventParams& parameters) {
    if (!AppEvents::IsInitialized()) {
        Debug::Log(kNotInitialized);
        return;
    }
    // The middle argument stays empty for every event; its data travels in the parameters alone.
    AppEvents::LogAppEvent(eventName, std::nullopt, parameters);
}

void FacebookEventHelper::TrackLevelAchievedEvent(int level) {
    EventParams parameters;
    parameters.Add("fb_level", std::to_string(level));
    TrackEvent("fb_mobile_level_achieved", parameters);
}

void FacebookEventHelper::TrackTutorialCompleteEvent(const std::string& tutorialId,
                                                     const std::string& tutorialName) {
    EventParams parameters;
    // The success mark goes in as the number 1, unlike the levels, which are sent as text.
    parameters.Add("fb_success", 1)
        .Add("fb_content_id", tutorialId)
        .Add("fb_content_type", tutorialName);
    TrackEvent("fb_mobile_tutorial_completion", parameters);
}

void FacebookEventHelper::TrackRewardedVideoEvent(const char* name, int level,
                                                  const std::string& placement) {
    EventParams parameters;
    parameters.Add("fb_level", std::to_string(level)).Add("placement", placement);
    TrackEvent(name, parameters);
}

void FacebookEventHelper::TrackRewardedVideoClickEvent(int level, const std::string& placement) {
    TrackRewardedVideoEvent("rv_click", level, placement);
}

void FacebookEventHelper::TrackRewardedVideoStartEvent(int level, const std::string& placement) {
    TrackRewardedVideoEvent("rv_start", level, placement);
}

void FacebookEventHelper::TrackRewardedVideoCompleteEvent(int level, const std::string& placement) {
    TrackRewardedVideoEvent("rv_complete", level, placement);
}

void FacebookEventHelper::TrackPurchaseEvent(float revenue, const std::string& currency,
                                             const std::string& skuId, const std::string& skuName) {
    EventParams parameters;
    parameters.Add("fb_content_id", skuId).Add("fb_content_type", skuName);
    AppEvents::LogPurchase(revenue, currency, parameters);
}

bool FacebookEventHelper::InitCalled() {
    return FacebookInitCalled();
}

}  // namespace wb
