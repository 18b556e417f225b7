// Start of the attribution service and the events reported to it. The start screen starts
// the service once per run with the app's token; the event operations are ready for use and
// do not check that the service was started.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace wb {

class AdjustEventHelper {
public:
    using ParamList = std::vector<std::pair<std::string, std::string>>;

    // Starts the service and its purchase module on objects "Adjust" and "AdjustPurchase";
    // an empty Google Play token leaves it unstarted. The iOS token is not used.
    static void Init(const std::string& iOSAppToken, const std::string& googlePlayAppToken);
    // A revenue event under the purchase event token, with the transaction id if one is given.
    static void trackPurchaseEvent(double revenue, const std::string& currencyCode,
                                   const std::string& transactionId);
    static void sendAdjustEvent(const std::string& eventToken);
    // One callback parameter per entry, in the list's order.
    static void sendAdjustEvent(const std::string& eventToken, const ParamList& paramList);
    // The purchase event token (a setting; see AnalyticsTokens).
    static std::string PURCHASE_EVENT_TOKEN();
};

}  // namespace wb
