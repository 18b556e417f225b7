// The analytics clients record what they send, in order, without tokens in the clear.
#include <gtest/gtest.h>

#include "engine/analytics/AnalyticsClients.h"
#include "engine/scene/GameObject.h"
#include "engine/settings/Settings.h"
#include "tests/support/SceneHarness.h"

namespace wb {
namespace {

// Sends events through two analytics services and reads them back from the event log as rows with
// a service, name, parameters and id. App events start in two steps: Init only queues the work,
// and ProcessPending completes it and calls back. The attribution service is a component on a
// scene object and is started with its configuration before it tracks anything.
class AnalyticsTest : public ::testing::Test {
protected:
    test::SceneHarness h;
};

TEST_F(AnalyticsTest, InitialisationCompletesNextFrameAndEventsKeepTheirOrder) {
    bool called = false;
    AppEvents::Init([&] { called = true; });
    EXPECT_FALSE(AppEvents::IsInitialized());
    AppEvents::ProcessPending();
    EXPECT_TRUE(called);
    EXPECT_TRUE(AppEvents::IsInitialized());
    AppEvents::LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                           EventParams().Add("fb_level", "3"));
    AppEvents::LogAppEvent("fb_mobile_tutorial_completion", std::nullopt,
                           EventParams().Add("fb_success", 1).Add("fb_content_id", "t1"));
    auto rows = EventLog::ReadAll();
    // Initialisation writes a row of its own, so two logged events make three rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "init");
    EXPECT_EQ(rows[1].service, "app_events");
    EXPECT_EQ(rows[1].name, "fb_mobile_level_achieved");
    EXPECT_EQ(rows[1].params, R"({"fb_level":"3"})");
    // Parameters keep the order in which they were added. Numbers stand bare, while strings are
    // quoted.
    EXPECT_EQ(rows[2].params, R"({"fb_success":1,"fb_content_id":"t1"})");
    EXPECT_LT(rows[1].id, rows[2].id);
}

TEST_F(AnalyticsTest, FailedInitialisationLeavesTheServiceDown) {
    // The failure has to be set up before Init. The null callback shows that a caller need not
    // pass one.
    AppEvents::SetFailNextInit(true);
    AppEvents::Init(nullptr);
    AppEvents::ProcessPending();
    EXPECT_FALSE(AppEvents::IsInitialized());
    EXPECT_EQ(EventLog::ReadAll().back().name, "init_failed");
}

TEST_F(AnalyticsTest, AttributionTokensAreMasked) {
    auto* service = GameObject::Create("Adjust")->AddComponent<AttributionService>();
    AttributionConfig config;
    config.appToken = "wishbottle01";
    service->StartService(config);
    AttributionEvent e;
    e.token = "PURCHASE_EVENT_TOKEN_VALUE";
    e.revenue = {{1.99, "EUR"}};
    AttributionService::TrackEvent(e);
    auto rows = EventLog::ReadAll();
    // One row comes from starting the service and one from the event. Both are searched for both
    // tokens, since either row could leak either of them.
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& r : rows) {
        EXPECT_EQ(r.params.find("wishbottle01"), std::string::npos);
        EXPECT_EQ(r.params.find("PURCHASE_EVENT_TOKEN_VALUE"), std::string::npos);
    }
    // The amount is written as a quoted string, not as a JSON number.
    EXPECT_NE(rows[1].params.find("\"revenue\":\"1.99\""), std::string::npos);
    EXPECT_EQ(rows[1].params.find("transaction_id"), std::string::npos) << "no id given, none sent";
}

}  // namespace
}  // namespace wb
