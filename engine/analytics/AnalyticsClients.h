// The analytics services' client side: an app-events service (initialise, activation,
// named events with parameters, purchases) and an attribution service (start with a
// configuration, events with callback parameters, revenue and transaction ids, and its
// purchase module). Nothing leaves the machine: each client records what it would send in
// the EventLog. Tokens are never written to the log in the clear.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/analytics/EventLog.h"
#include "engine/scene/Component.h"

namespace wb {

class AppEvents {
public:
    static bool IsInitialized();
    // Starts initialisation; `onInitComplete` runs at the start of the next frame (or at
    // the next ProcessPending), when the service reports itself initialised or failed.
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                            const EventParams& params);
    static void LogPurchase(float amount, const std::string& currency, const EventParams& params);
    // Runs completed initialisations (the analytics system calls it every frame).
    static void ProcessPending();
    // Makes the next initialisation fail (tests).
    static void SetFailNextInit(bool fail);
};

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
};

struct AttributionEvent {
    std::string token;
    std::optional<std::pair<double, std::string>> revenue;  // amount, currency
    std::string transactionId;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
};

// The attribution service's component; Start() begins a session with the configuration.
class AttributionService : public Component {
public:
    void StartService(const AttributionConfig& config);
    bool started() const { return started_; }
    const AttributionConfig& config() const { return config_; }
    // Sends an event (the service does not check that it was started).
    static void TrackEvent(const AttributionEvent& event);
    static AttributionService* Instance();

private:
    AttributionConfig config_;
    bool started_ = false;
};

// The purchase module's component.
class AttributionPurchaseModule : public Component {
public:
    void StartModule(const AttributionConfig& config);
    bool started() const { return started_; }
    const AttributionConfig& config() const { return config_; }

private:
    AttributionConfig config_;
    bool started_ = false;
};

}  // namespace wb
