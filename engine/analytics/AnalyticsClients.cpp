/*
 * Turns calls of the app-events and attribution clients into EventLog rows, masking tokens before
 * they enter the parameters. Shared state lives in the current EngineContext, so each context has
 * its own initialised flag, queued completions and started service. Init only queues its outcome;
 * IsInitialized changes when ProcessPending runs the queue. The logging calls do not look at that
 * flag, so events sent before initialisation are stored too.
 */
#include "engine/analytics/AnalyticsClients.h"

#include "engine/core/EngineContext.h"
#include "engine/core/NumberText.h"
#include "engine/scene/GameObject.h"

namespace wb {
namespace {

struct AppEventsState : ContextState {
    bool initialized = false;
    bool failNext = false;
    std::vector<std::function<void()>> pending;  // completions due next frame
    Ref<AttributionService> service;
};
AppEventsState& A() {
    return EngineContext::Current().Get<AppEventsState>();
}

Ref<AttributionService>& ServiceRef() {
    return A().service;
}

const char* EnvironmentName(AttributionEnvironment e) {
    return e == AttributionEnvironment::Production ? "production" : "sandbox";
}

// Amounts are stored exactly as given (1234567.89, not 1.23457e+06).
std::string FormatNumber(double v) {
    return ShortestText(v);
}
std::string FormatNumber(float v) {
    return ShortestText(v);
}

}  // namespace

bool AppEvents::IsInitialized() {
    return A().initialized;
}

void AppEvents::Init(std::function<void()> onInitComplete) {
    // Read and reset at the call, not at completion, so the flag fails one Init even when several
    // are queued before the next ProcessPending.
    bool fail = A().failNext;
    A().failNext = false;
    A().pending.push_back([fail, done = std::move(onInitComplete)] {
        // Set before the callback runs, so the callback already sees the outcome. A failed Init
        // also clears the flag left by an earlier success.
        A().initialized = !fail;
        EventLog::Append("app_events", fail ? "init_failed" : "init", {});
        if (done) done();
    });
}

void AppEvents::ProcessPending() {
    // The queue is emptied before anything runs: a callback that calls Init adds to the new queue,
    // handled by the next ProcessPending, and cannot disturb this loop.
    auto due = std::move(A().pending);
    A().pending.clear();
    for (auto& fn : due)
        fn();
}

void AppEvents::ActivateApp() {
    EventLog::Append("app_events", "activate_app", {});
}

void AppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const EventParams& params) {
    EventParams p = params;
    if (valueToSum) p.Add("_valueToSum", FormatNumber(*valueToSum));
    EventLog::Append("app_events", name, p);
}

void AppEvents::LogPurchase(float amount, const std::string& currency, const EventParams& params) {
    EventParams p;
    // The amount goes in as text because entries hold only texts and integers. These two keys come
    // first in the row, ahead of the caller's.
    p.Add("amount", FormatNumber(amount)).Add("currency", currency);
    for (const auto& e : params.entries)
        p.entries.push_back(e);
    EventLog::Append("app_events", "purchase", p);
}

void AppEvents::SetFailNextInit(bool fail) {
    A().failNext = fail;
}

void AttributionService::StartService(const AttributionConfig& config) {
    config_ = config;
    started_ = true;
    // The service started last becomes the one Instance returns.
    ServiceRef() = this;
    EventParams p;
    p.Add("app_token", MaskToken(config.appToken))
        .Add("environment", EnvironmentName(config.environment))
        .Add("send_in_background", config.sendInBackground ? 1 : 0);
    EventLog::Append("attribution", "start", p);
}

AttributionService* AttributionService::Instance() {
    return ServiceRef().Get();
}

void AttributionService::TrackEvent(const AttributionEvent& event) {
    EventParams p;
    p.Add("event_token", MaskToken(event.token));
    if (event.revenue)
        p.Add("revenue", FormatNumber(event.revenue->first)).Add("currency", event.revenue->second);
    if (!event.transactionId.empty()) p.Add("transaction_id", event.transactionId);
    for (const auto& [k, v] : event.callbackParameters)
        p.Add(k, v);
    // Revenue decides the row's name as well: a pair of 4.99 and "EUR" is stored as revenue_event,
    // an event without one as event.
    EventLog::Append("attribution", event.revenue ? "revenue_event" : "event", p);
}

void AttributionPurchaseModule::StartModule(const AttributionConfig& config) {
    config_ = config;
    started_ = true;
    EventParams p;
    p.Add("app_token", MaskToken(config.appToken))
        .Add("environment", EnvironmentName(config.environment));
    EventLog::Append("attribution_purchase", "start", p);
}

}  // namespace wb
