// The consent dialog over several starts of the game on one device, with the policy page served
// by a real HTTP server: the first start, the update announced once at the next, a player who
// quits without agreeing, and an agree button tapped twice.
#include <gtest/gtest.h>

#include <memory>

#include "PrivacyStart.h"
#include "engine/platform/PrefsStore.h"
#include "game/Services/PrivacyPolicyDialogController.h"
#include "support/LocalHttpServer.h"

using namespace privacytest;
using keyhole_test::HttpReply;
using keyhole_test::Reply;
using keyhole_test::LocalHttpServer;

namespace {

class PrivacyDialog : public ::testing::Test {
protected:
    // The maker's page, dated after the policy shipped with the game.
    LocalHttpServer server{[](const std::string&) {
        return Reply(200, "<html>\n<p>Last updated: 14.09.2021</p>\n</html>\n");
    }};
    Device device;

    std::unique_ptr<PrivacyStart> Start() {
        auto start = std::make_unique<PrivacyStart>(device, server.Url("/privacy"));
        start->RequestAgreement();
        return start;
    }
};
}  // namespace

TEST_F(PrivacyDialog, FirstStartShowsThePolicyThenTheUpdateOnceThenNothing) {
    {
        auto first = Start();
        EXPECT_TRUE(first->PolicyPageShown());
        EXPECT_FALSE(first->UpdatePageShown());
        EXPECT_EQ(first->continuations, 0);  // no advertising before the player agrees
        first->WaitForCheck();
        EXPECT_EQ(first->prefs().GetInt("PrivacyPolicy.Updated"), 1);
        EXPECT_EQ(first->prefs().GetString("PrivacyPolicy.LocalVersionDate"), "14.09.2021");
        first->dialog->Agree();
        EXPECT_EQ(first->continuations, 1);
        EXPECT_EQ(first->prefs().GetInt("PrivacyPolicy.UserAgree"), 1);
        first->Frames(40);  // the panel slides away
        EXPECT_FALSE(first->DialogShown());
    }
    {
        auto second = Start();
        EXPECT_TRUE(second->UpdatePageShown());
        EXPECT_FALSE(second->PolicyPageShown());
        EXPECT_EQ(second->prefs().GetInt("PrivacyPolicy.Updated"), 0);
        EXPECT_EQ(second->continuations, 0);
        second->WaitForCheck();  // the page has not changed since
        EXPECT_EQ(second->response, PrivacySync::ResponseCode::PrivacyNotChanged);
        second->dialog->Agree();
        EXPECT_EQ(second->continuations, 1);
    }
    {
        auto third = Start();
        EXPECT_FALSE(third->DialogShown());
        EXPECT_EQ(third->continuations, 1);  // at once, inside the request
        third->WaitForCheck();
        EXPECT_EQ(third->prefs().GetInt("PrivacyPolicy.Updated"), 0);
    }
}

TEST_F(PrivacyDialog, QuittingWithoutAgreeingShowsThePolicyAgainAndTheUpdateAfterThat) {
    {
        auto first = Start();
        first->WaitForCheck();  // found the update, and the player closes the game
        EXPECT_EQ(first->prefs().GetInt("PrivacyPolicy.Updated"), 1);
    }
    {
        auto second = Start();
        EXPECT_TRUE(second->PolicyPageShown());
        EXPECT_FALSE(second->UpdatePageShown());
        EXPECT_EQ(second->prefs().GetInt("PrivacyPolicy.Updated"), 1);  // kept for later
        second->WaitForCheck();
        second->dialog->Agree();
    }
    {
        auto third = Start();
        EXPECT_TRUE(third->UpdatePageShown());
        EXPECT_EQ(third->continuations, 0);
    }
}

TEST_F(PrivacyDialog, AgreeingTwiceStartsAdvertisingOnce) {
    auto first = Start();
    first->dialog->Agree();
    first->Frames(5);
    first->dialog->Agree();  // a second tap while the panel slides away
    EXPECT_EQ(first->continuations, 1);
}

TEST_F(PrivacyDialog, WithoutNetworkTheFirstStartStillAsksAndStoresTheShippedDate) {
    Device offline;
    auto first = std::make_unique<PrivacyStart>(
        offline, "http://127.0.0.1:" + std::to_string(keyhole_test::UnusedPort()) + "/privacy");
    first->RequestAgreement();
    EXPECT_TRUE(first->PolicyPageShown());
    first->WaitForCheck();
    EXPECT_EQ(first->response, PrivacySync::ResponseCode::NetworkError);
    EXPECT_EQ(first->prefs().GetString("PrivacyPolicy.LocalVersionDate"), "25.05.2018");
    EXPECT_FALSE(first->prefs().HasKey("PrivacyPolicy.Updated"));
    EXPECT_FALSE(first->prefs().HasKey("PrivacyPolicy.UserAgree"));
}
