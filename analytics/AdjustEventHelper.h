// Start of the attribution service and the events reported to it. The start screen starts
// the service once per run with the app's token.
#pragma once

#include <string>

namespace wb {

class AdjustEventHelper {
public:
    // Starts the service and its purchase module on objects "Adjust" and "AdjustPurchase";
    // an empty Google Play token leaves it unstarted. The iOS token is not used.
    static void Init(const std::string& iOSAppToken, const std::string& googlePlayAppToken);
};

}  // namespace wb
