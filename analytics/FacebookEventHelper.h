// The app-events service's named events. Every named event goes through TrackEvent with
// parameters, which drops it with the log line "Facebook SDK Has Not Initialize!" while the
// service is not initialised.
#pragma once

#include <string>

#include "engine/analytics/EventLog.h"

namespace wb {

class FacebookEventHelper {
public:
    static constexpr const char* kNotInitialized = "Facebook SDK Has Not Initialize!";

    static void TrackEvent(const std::string& eventName);
    static void TrackEvent(const std::string& eventName, const EventParams& parameters);
    // "fb_mobile_level_achieved" with "fb_level" = the level as decimal text.
    static void TrackLevelAchievedEvent(int level);
};

}  // namespace wb
