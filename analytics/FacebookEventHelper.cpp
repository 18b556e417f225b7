#include "analytics/FacebookEventHelper.h"

#include "engine/analytics/AnalyticsClients.h"
#include "engine/core/Log.h"

namespace wb {

void FacebookEventHelper::TrackEvent(const std::string& eventName) {
    TrackEvent(eventName, EventParams{});
}

void FacebookEventHelper::TrackEvent(const std::string& eventName, const EventParams& parameters) {
    if (!AppEvents::IsInitialized()) {
        Debug::Log(kNotInitialized);
        return;
    }
    AppEvents::LogAppEvent(eventName, std::nullopt, parameters);
}

void FacebookEventHelper::TrackLevelAchievedEvent(int level) {
    EventParams parameters;
    parameters.Add("fb_level", std::to_string(level));
    TrackEvent("fb_mobile_level_achieved", parameters);
}

}  // namespace wb
