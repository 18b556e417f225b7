// The attribution service's tokens: the app token and the event token under which
// purchases are reported. Each is a setting, so the real tokens can be put in the settings
// database of a build; without one the build's placeholder is used. Tokens are never
// written to the log (the service's client masks them in what it records).
#pragma once

#include <string>

namespace wb {

class AnalyticsTokens {
public:
    static constexpr const char* kAppTokenKey = "adjustAppToken";
    static constexpr const char* kPurchaseEventTokenKey = "adjustPurchaseEventToken";
    // The build's placeholders: 12 lower-case letters and digits; 26 capital letters and
    // underscores.
    static const char* const kAppTokenPlaceholder;
    static const char* const kPurchaseEventTokenPlaceholder;

    static std::string AppToken();
    static std::string PurchaseEventToken();
};

}  // namespace wb
