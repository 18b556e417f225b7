/*
 * Looks up the two attribution tokens in the settings on each call, with values fixed at build
 * time as the fallback. Compilation stops when either macro is undefined.
 */
#include "analytics/AnalyticsTokens.h"

#include "engine/settings/Settings.h"

#ifndef WB_ADJUST_APP_TOKEN
#error "WB_ADJUST_APP_TOKEN (the attribution service's app token) is a build setting"
#endif
#ifndef WB_ADJUST_PURCHASE_EVENT_TOKEN
#error "WB_ADJUST_PURCHASE_EVENT_TOKEN (the purchase event token) is a build setting"
#endif

namespace wb {

// Defined here and only declared in the header, so files including it need no macros.
const char* const AnalyticsTokens::kAppTokenPlaceholder = WB_ADJUST_APP_TOKEN;
const char* const AnalyticsTokens::kPurchaseEventTokenPlaceholder = WB_ADJUST_PURCHASE_EVENT_TOKEN;

std::string AnalyticsTokens::AppToken() {
    return Settings::GetString(kAppTokenKey, kAppTokenPlaceholder);
}

std::string AnalyticsTokens::PurchaseEventToken() {
    return Settings::GetString(kPurchaseEventTokenKey, kPurchaseEventTokenPlaceholder);
}

}  // namespace wb
