// The analytics helpers: the app-events service starts once per run and drops named events
// with "Facebook SDK Has Not Initialize!" until it is initialised; the attribution service
// starts with the app token and reports purchases under the purchase token, both settings
// with the build's placeholders as defaults, never written out in the clear.
#include <regex>

#include "analytics/AdjustEventHelper.h"
#include "analytics/AnalyticsTokens.h"
#include "analytics/FacebookEventHelper.h"
#include "engine/analytics/AnalyticsClients.h"
#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "tests/game/GameSceneTest.h"

namespace wb::test {
namespace {

// Drives the helpers and then reads back what they left behind: rows in the event log and lines in
// the debug log. Both build up over a test, so the counts include whatever earlier steps wrote.
class AnalyticsHelperTest : public GameSceneTest {
protected:
    // Adds the analytics services but no helper, so each test begins with the app-events service
    // not yet initialised.
    void SetUp() override { AddAnalytics(); }
    // Starts a helper on an object of its own; its start runs on the next frame, the
    // service's answer on the frame after.
    void StartHelper() {
        GameObject::Create("Helper")->AddComponent<FacebookEventHelper>();
        Steps(2);
    }
    // Reads the whole log again on each call and returns the parameters of the exactly matching
    // events in log order. An event that was never sent gives an empty list, which is how the
    // tests show that one was dropped.
    static std::vector<std::string> Rows(const std::string& name) {
        std::vector<std::string> params;
        for (const LoggedEvent& e : EventLog::ReadAll())
            if (e.name == name) params.push_back(e.params);
        return params;
    }
    // Joins both logs into one text, so a single search can show that a token appears in neither.
    static std::string Everything() {
        std::string all;
        for (const LoggedEvent& e : EventLog::ReadAll())
            all += e.name + " " + e.params + "\n";
        for (const std::string& line : Debug::Lines())
            all += line + "\n";
        return all;
    }
};

TEST_F(AnalyticsHelperTest, NamedEventsAreDroppedWithALogLineUntilTheServiceIsInitialised) {
    FacebookEventHelper::TrackLevelAchievedEvent(3);
    EXPECT_EQ(Debug::Count("Facebook SDK Has Not Initialize!"), 1);
    EXPECT_TRUE(Rows("fb_mobile_level_achieved").empty());
    FacebookEventHelper::TrackPurchaseEvent(0.99f, "USD", "sku1", "Gold");  // sent regardless
    EXPECT_EQ(
        Rows("purchase"),
        std::vector<std::string>{
            R"j({"amount":"0.99","currency":"USD","fb_content_id":"sku1","fb_content_type":"Gold"})j"});

    StartHelper();
    EXPECT_EQ(Debug::Count("Success to Initialize the Facebook SDK"), 1);
    EXPECT_EQ(Rows("activate_app").size(), 1u);
    FacebookEventHelper::TrackLevelAchievedEvent(3);
    // Exactly one row: the call made before initialisation was dropped for good, not held back and
    // sent later.
    EXPECT_EQ(Rows("fb_mobile_level_achieved"), std::vector<std::string>{R"j({"fb_level":"3"})j"});
}

TEST_F(AnalyticsHelperTest, TheServiceIsAskedToInitialiseOncePerRun) {
    StartHelper();
    StartHelper();  // asked already: nothing
    // The row count stays at one because the second helper finds that this run has already asked.
    // It must not activate the app a second time either.
    EXPECT_EQ(Rows("init").size(), 1u);
    EXPECT_EQ(Rows("activate_app").size(), 1u);
    EXPECT_TRUE(FacebookEventHelper::InitCalled());
}

TEST_F(AnalyticsHelperTest, AHelperFindingTheServiceStartedByOthersActivatesTheApp) {
    AppEvents::Init([] {});  // not through a helper: this run has not asked for it
    // Gives the service a frame to answer, so the helper finds it already initialised and goes
    // straight to activation.
    Steps(1);
    StartHelper();
    // This one row belongs to the direct call above; the helper added none.
    EXPECT_EQ(Rows("init").size(), 1u);
    EXPECT_EQ(Rows("activate_app").size(), 1u);
    // The flag records whether a helper asked, not whether the service is running, so it stays
    // false here.
    EXPECT_FALSE(FacebookEventHelper::InitCalled());
}

TEST_F(AnalyticsHelperTest, AFailedInitialisationIsLoggedAndNotRetried) {
    AppEvents::SetFailNextInit(true);
    StartHelper();
    // The second helper must not ask again, so the failure line and the init_failed row both stay
    // at one.
    StartHelper();
    EXPECT_EQ(Debug::Count("Failed to Initialize the Facebook SDK"), 1);
    EXPECT_EQ(Rows("init_failed").size(), 1u);
    // After a failure the service counts as not initialised, so named events are still dropped
    // with the same log line.
    FacebookEventHelper::TrackEvent("anything");
    EXPECT_EQ(Debug::Count("Facebook SDK Has Not Initialize!"), 1);
}

TEST_F(AnalyticsHelperTest, EachNamedEventCarriesItsParametersInOrder) {
    // Has to come first, or the named events below would be dropped.
    StartHelper();
    FacebookEventHelper::TrackTutorialCompleteEvent("t1", "Pouring");
    FacebookEventHelper::TrackRewardedVideoClickEvent(2, "shop");
    FacebookEventHelper::TrackRewardedVideoStartEvent(3, "end");
    FacebookEventHelper::TrackRewardedVideoCompleteEvent(4, "end");
    FacebookEventHelper::TrackEvent("plain");
    // The parameters are compared as exact text, so their order and types matter: fb_success is a
    // bare number while the id and type are quoted strings.
    EXPECT_EQ(Rows("fb_mobile_tutorial_completion"),
              std::vector<std::string>{
                  R"j({"fb_success":1,"fb_content_id":"t1","fb_content_type":"Pouring"})j"});
    EXPECT_EQ(Rows("rv_click"),
              std::vector<std::string>{R"j({"fb_level":"2","placement":"shop"})j"});
    EXPECT_EQ(Rows("rv_start"),
              std::vector<std::string>{R"j({"fb_level":"3","placement":"end"})j"});
    EXPECT_EQ(Rows("rv_complete"),
              std::vector<std::string>{R"j({"fb_level":"4","placement":"end"})j"});
    // An event without parameters is written with an empty object, not an empty string.
    EXPECT_EQ(Rows("plain"), std::vector<std::string>{"{}"});
}

TEST_F(AnalyticsHelperTest, TokensAreSettingsWithThePlaceholdersAsDefaults) {
    // Only the shape of the default is checked, so the test holds for another placeholder of the
    // same form. regex_match needs the whole string to fit, so a longer or shorter token fails.
    EXPECT_TRUE(std::regex_match(AnalyticsTokens::AppToken(), std::regex("[a-z0-9]{12}")));
    EXPECT_TRUE(
        std::regex_match(AdjustEventHelper::PURCHASE_EVENT_TOKEN(), std::regex("[A-Z_]{26}")));
    // Both getters have already been called above, so the new values show up only if the settings
    // are read on each call and not cached.
    Settings::SetString(AnalyticsTokens::kAppTokenKey, "realapptoken");
    Settings::SetString(AnalyticsTokens::kPurchaseEventTokenKey, "REAL_PURCHASE_TOKEN_ABCDEF");
    EXPECT_EQ(AnalyticsTokens::AppToken(), "realapptoken");
    EXPECT_EQ(AdjustEventHelper::PURCHASE_EVENT_TOKEN(), "REAL_PURCHASE_TOKEN_ABCDEF");
}

TEST_F(AnalyticsHelperTest, TheStartScreenStartsTheAttributionServiceWithTheAppToken) {
    // Stored before the scene opens, because the start screen reads the token as it starts the
    // service.
    Settings::SetString(AnalyticsTokens::kAppTokenKey, "realapptoken");
    Open(0);
    RunFor(0.4);
    // Tokens are logged as their first two characters and their length: "realapptoken" has 12
    // characters and becomes "re…(12)". Two start rows are expected, and only the first carries
    // the background-sending flag.
    EXPECT_EQ(Rows("start"),
              (std::vector<std::string>{
                  R"j({"app_token":"re…(12)","environment":"production","send_in_background":1})j",
                  R"j({"app_token":"re…(12)","environment":"production"})j"}));
    EXPECT_EQ(Everything().find("realapptoken"), std::string::npos);
}

TEST_F(AnalyticsHelperTest, AnEmptyAppTokenLeavesTheAttributionServiceUnstarted) {
    // The first argument is empty in both calls, so the second, the app token, decides whether the
    // two objects are created.
    AdjustEventHelper::Init("", "");
    EXPECT_EQ(GameObject::Find("Adjust"), nullptr);
    EXPECT_TRUE(Rows("start").empty());
    AdjustEventHelper::Init("", "wishbottle01");
    ASSERT_NE(GameObject::Find("Adjust"), nullptr);
    EXPECT_NE(GameObject::Find("AdjustPurchase"), nullptr);
}

TEST_F(AnalyticsHelperTest, PurchasesGoUnderThePurchaseTokenWithATransactionIdIfOneIsGiven) {
    // An empty transaction id leaves the key out of the event altogether, while the debug line
    // still ends with its empty label.
    AdjustEventHelper::trackPurchaseEvent(1.99, "EUR", "");
    AdjustEventHelper::trackPurchaseEvent(4.5, "USD", "T-42");
    EXPECT_EQ(Debug::Count("Adjust Track Purchase Event. Revenue : 1.99, Currency : EUR, "
                           "Transaction ID : "),
              1);
    // The amounts keep their shortest form, so 4.5 is not padded to 4.50, and the purchase token
    // shows only as two characters and its length of 26.
    EXPECT_EQ(
        Rows("revenue_event"),
        (std::vector<std::string>{
            R"j({"event_token":"PU…(26)","revenue":"1.99","currency":"EUR"})j",
            R"j({"event_token":"PU…(26)","revenue":"4.5","currency":"USD","transaction_id":"T-42"})j"}));
    // Searches for the full token in the events and the debug lines together, so a masked event
    // beside a plain log line would still fail.
    EXPECT_EQ(Everything().find(AdjustEventHelper::PURCHASE_EVENT_TOKEN()), std::string::npos);
    // The amount has nine significant digits; the usual six-digit stream format would turn it into
    // 1.23457e+06.
    AdjustEventHelper::trackPurchaseEvent(1234567.89, "JPY", "");  // every digit kept
    EXPECT_EQ(Debug::Count("Adjust Track Purchase Event. Revenue : 1234567.89, Currency : JPY, "
                           "Transaction ID : "),
              1);
    // The two earlier purchases are still in the log, so only the last row is compared.
    EXPECT_EQ(Rows("revenue_event").back(),
              R"j({"event_token":"PU…(26)","revenue":"1234567.89","currency":"JPY"})j");
    // The keys are passed as b then a and must come out that way, so a container that sorts them
    // would break this. The token is masked here too: six characters give "ab…(6)".
    AdjustEventHelper::sendAdjustEvent("abc123", {{"b", "2"}, {"a", "1"}});
    EXPECT_EQ(Rows("event"),
              std::vector<std::string>{R"j({"event_token":"ab…(6)","b":"2","a":"1"})j"});
}

}  // namespace
}  // namespace wb::test
