// The app-events service: its start (once per run, by the first FacebookEventHelper that
// starts in a scene) and the game's named events. Every named event goes through TrackEvent
// with parameters, which drops it with the log line "Facebook SDK Has Not Initialize!" while
// the service is not initialised; the purchase report is handed over regardless.
#pragma once

#include <string>

#include "engine/analytics/EventLog.h"
#include "engine/scene/ComponentRegistry.h"

namespace wb {

class FacebookEventHelper : public Component {
public:
    static constexpr const char* kNotInitialized = "Facebook SDK Has Not Initialize!";
    static constexpr const char* kInitSucceeded = "Success to Initialize the Facebook SDK";
    static constexpr const char* kInitFailed = "Failed to Initialize the Facebook SDK";

    // Asks the service to initialise unless that was asked already in this run; a service
    // that is already initialised gets an app activation instead.
    void Start() override;

    static void TrackAppActivateEvent();
    static void TrackEvent(const std::string& eventName);
    static void TrackEvent(const std::string& eventName, const EventParams& parameters);
    // "fb_mobile_level_achieved" with "fb_level" = the level as decimal text.
    static void TrackLevelAchievedEvent(int level);
    static void TrackTutorialCompleteEvent(const std::string& tutorialId,
                                           const std::string& tutorialName);
    static void TrackRewardedVideoClickEvent(int level, const std::string& placement);
    static void TrackRewardedVideoStartEvent(int level, const std::string& placement);
    static void TrackRewardedVideoCompleteEvent(int level, const std::string& placement);
    static void TrackPurchaseEvent(float revenue, const std::string& currency,
                                   const std::string& skuId, const std::string& skuName);

    // Whether initialisation was asked for in this run (an engine context: a new one starts
    // a new run).
    static bool InitCalled();

private:
    static void InitCallback();
    static void TrackRewardedVideoEvent(const char* name, int level, const std::string& placement);
};

}  // namespace wb
