// The check for a newer privacy policy against a real HTTP server on 127.0.0.1: pages dated
// after, on and before the date the device knows, dates that are not "dd.MM.yyyy", no date,
// server and network failures, hostile pages; and the page search and date reading themselves.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "PrivacyStart.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefsStore.h"
#include "support/LocalHttpServer.h"

using namespace privacytest;
using Code = PrivacySync::ResponseCode;
using keyhole_test::HttpReply;
using keyhole_test::Reply;
using keyhole_test::LocalHttpServer;

namespace {

constexpr const char* KEY = "PrivacyPolicy.LocalVersionDate";

// Puts dateLine on a line of its own. The search runs to the last closing tag of a line, so the
// paragraph that follows would spoil the date if it shared that line.
std::string Page(const std::string& dateLine) {
    return "<!doctype html>\n<html><body>\n<h1>Privacy policy</h1>\n" + dateLine +
           "\n<p>We keep your progress on your device.</p>\n</body></html>\n";
}

// Shared by two tests; AHugeLineOfAHostilePageIsSearchedWithoutHarm leaves storedBefore at nullptr
// and does not read it.
struct Case {
    const char* what;
    HttpReply reply;
    const char* storedBefore;      // nullptr: nothing stored yet
    std::optional<Code> expected;  // nothing: no handler is told
    const char* storedAfter;
};
}  // namespace

TEST(PrivacySync, EachKindOfAnswerGivesItsCodeAndMovesTheStoredDateOnlyForward) {
    // This is 524288 bytes. The size-cap case joins four copies and one more byte, 2097153 in all,
    // which is one past 2 MiB.
    const std::string huge(2 * 1024 * 1024 / 4, 'x');  // over the client's cap, once doubled
    // The case with bytes that are no text passes its length, 37 (3 + 31 + 3), because the literal
    // holds zero bytes and would otherwise end after the first two. In the case of two paragraphs
    // the search returns "01.06.2020</p><p>Contact us", which is no date, so no handler is told.
    const Case cases[] = {
        {"a newer page on a fresh device", Reply(200, Page("<p>Last updated: 01.06.2020</p>")),
         nullptr, Code::PrivacyUpdated, "01.06.2020"},
        {"a newer page", Reply(200, Page("<p>Last updated: 26.05.2018</p>")), "25.05.2018",
         Code::PrivacyUpdated, "26.05.2018"},
        {"the same date", Reply(200, Page("<p>Last updated: 01.06.2020</p>")), "01.06.2020",
         Code::PrivacyNotChanged, "01.06.2020"},
        {"an older page", Reply(200, Page("<p>Last updated: 01.01.2019</p>")), "01.06.2020",
         Code::PrivacyNotChanged, "01.06.2020"},
        {"a page older than the shipped policy",
         Reply(200, Page("<p>Last updated: 01.01.2017</p>")), nullptr, Code::PrivacyNotChanged,
         "25.05.2018"},
        {"a one-digit day", Reply(200, Page("<p>Last updated: 1.06.2020</p>")), nullptr,
         std::nullopt, "25.05.2018"},
        {"a one-digit month", Reply(200, Page("<p>Last updated: 01.6.2020</p>")), "25.05.2018",
         std::nullopt, "25.05.2018"},
        {"no such day", Reply(200, Page("<p>Last updated: 31.02.2021</p>")), nullptr, std::nullopt,
         "25.05.2018"},
        {"two paragraphs on the date's line",
         Reply(200, Page("<p>Last updated: 01.06.2020</p><p>Contact us</p>")), nullptr,
         std::nullopt, "25.05.2018"},
        {"no date at all", Reply(200, Page("<p>Updated recently</p>")), nullptr,
         Code::VersionNotFound, "25.05.2018"},
        // The date is searched in the bytes, whatever the page's encoding.
        {"a page in Latin-1",
         Reply(200, Page("<p>Caf\xe9 Keyhole</p>\n<p>Last updated: 01.06.2020</p>")), nullptr,
         Code::PrivacyUpdated, "01.06.2020"},
        {"a page with bytes that are no text at all",
         Reply(200, std::string("\xff\xfe\0<p>Last updated: 02.06.2020</p>\0\x01\x02", 37)),
         nullptr, Code::PrivacyUpdated, "02.06.2020"},
        {"a server error with a dated body", Reply(500, Page("<p>Last updated: 01.06.2020</p>")),
         nullptr, Code::NetworkError, "25.05.2018"},
        {"another success status", Reply(204, ""), nullptr, Code::NetworkError, "25.05.2018"},
        {"a body over the size cap", Reply(200, huge + huge + huge + huge + "x"), nullptr,
         Code::NetworkError, "25.05.2018"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A server for each case makes the request count below start from zero. The lambda may
        // hold c by reference because cases outlives the server.
        LocalHttpServer server([&c](const std::string&) { return c.reply; });
        Device device;
        {
            PrivacyStart start(device, server.Url("/privacy"));
            // Storing the date after construction is early enough: no frame has run yet, and the
            // check starts only during the frames of WaitForCheck.
            if (c.storedBefore) start.prefs().SetString(KEY, c.storedBefore);
            // Saved here so that the last expectation speaks of the check's own writes and not of
            // this test's.
            start.prefs().Save();
            start.WaitForCheck();
            EXPECT_EQ(server.RequestCount(), 1);
            // Both sides are optionals, so an expected nullopt demands that no code arrived at
            // all.
            EXPECT_EQ(start.response, c.expected);
            EXPECT_EQ(start.prefs().GetString(KEY), c.storedAfter);
            EXPECT_FALSE(start.prefs().HasPendingChanges());  // whatever was stored is saved
        }
    }
}

// The device starts with no stored date, so the value found afterwards was written by the check
// although its request failed.
TEST(PrivacySync, NoServerListeningIsANetworkErrorAndTheShippedDateIsStored) {
    Device device;
    PrivacyStart start(device,
                       "http://127.0.0.1:" + std::to_string(keyhole_test::UnusedPort()) + "/p");
    start.WaitForCheck();
    EXPECT_EQ(start.response, Code::NetworkError);
    EXPECT_EQ(start.prefs().GetString(KEY), "25.05.2018");
}

TEST(PrivacySync, AStoredDateThatCannotBeReadStopsTheCheckBeforeAnyRequest) {
    LocalHttpServer server(
        [](const std::string&) { return Reply(200, Page("<p>Last updated: 01.06.2020</p>")); });
    Device device;
    PrivacyStart start(device, server.Url("/privacy"));
    // A real day, but in an order ParseDate refuses. With no request pending, WaitForCheck returns
    // without a response, and the stored text must be left as it was.
    start.prefs().SetString(KEY, "2020-06-01");
    start.prefs().Save();
    start.WaitForCheck();
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_FALSE(start.response);
    EXPECT_EQ(start.prefs().GetString(KEY), "2020-06-01");
}

TEST(PrivacySync, AHugeLineOfAHostilePageIsSearchedWithoutHarm) {
    // At 819200 bytes the line is long, yet the page must still get past the size cap: none of
    // these cases expects NetworkError.
    const std::string tail(800 * 1024, 'a');
    // In the first case the search succeeds but returns the date with the whole tail attached,
    // which cannot be read as a date, so no handler is told. The second shows that a long line
    // without a match does not stop the search from reaching the next.
    const Case cases[] = {
        {"an opening with the rest of a huge line",
         Reply(200, "<p>Last updated: 01.06.2020" + tail + "</p>\n"), nullptr, std::nullopt,
         "25.05.2018"},
        {"a huge line without the paragraph, the date on the next",
         Reply(200, tail + "\n<p>Last updated: 01.06.2020</p>\n"), nullptr, Code::PrivacyUpdated,
         "01.06.2020"},
        {"many openings on one huge line",
         Reply(200,
               [] {
                   // Each opening is 21 bytes, so the loop stops after 29258 copies, at 614418
                   // bytes. The greedy search takes everything from the first opening to the last
                   // closing tag, and that is no date.
                   std::string s;
                   while (s.size() < 600 * 1024) s += "<p>Last updated: </p>";
                   return s;
               }()),
         nullptr, std::nullopt, "25.05.2018"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalHttpServer server([&c](const std::string&) { return c.reply; });
        Device device;
        PrivacyStart start(device, server.Url("/privacy"));
        start.WaitForCheck();
        EXPECT_EQ(start.response, c.expected);
        EXPECT_EQ(start.prefs().GetString(KEY), c.storedAfter);
    }
}

TEST(PrivacySync, ThePageSearchFollowsThePatternLineByLine) {
    struct Search {
        const char* page;
        std::optional<std::string> found;
    };
    // The first line with a full match wins, so 02.02.2002 is returned and 03.03.2003 is not. An
    // opening with no closing tag on its own line is passed over, and the search goes on to the
    // next line.
    const Search searches[] = {
        {"<p>Last updated: 01.06.2020</p>", "01.06.2020"},
        {"x <p>Last updated: 1</p> y </p>", "1</p> y "},  // greedy to the line's last closing
        {"<p>Last updated: </p>", std::nullopt},          // the group needs a character
        {"<p>Last updated: </p></p>", "</p>"},
        {"<p>Last updated: 01.06.2020\n</p>", std::nullopt},  // "." does not cross a line end
        {"<p>Last updated: 01.06.2020\r</p>", std::nullopt},
        {"<p>last updated: 01.06.2020</p>", std::nullopt},  // case matters
        {"<p>Last updated: 02.02.2002</p>\n<p>Last updated: 03.03.2003</p>", "02.02.2002"},
        {"<p>Last updated: \n<p>Last updated: 03.03.2003</p>", "03.03.2003"},
        {"", std::nullopt},
    };
    for (const Search& s : searches) EXPECT_EQ(PrivacySync::FindVersion(s.page), s.found) << s.page;
}

// Checks the calendar as well as the shape: 29.02.2020 is accepted, while 29.02.2019 is refused
// because 2019 is no leap year.
TEST(PrivacySync, DatesAreReadOnlyInTheExactDayMonthYearForm) {
    using namespace std::chrono;
    EXPECT_EQ(PrivacySync::ParseDate("25.05.2018"), year_month_day(year{2018}, May, day{25}));
    EXPECT_EQ(PrivacySync::ParseDate("29.02.2020"), year_month_day(year{2020}, February, day{29}));
    // The last entry starts with full-width digits, several bytes each in UTF-8, which must not
    // count as the digits 0 to 9.
    for (const char* bad :
         {"5.05.2018", "25.5.2018", "25.05.18", "25/05/2018", " 25.05.2018", "25.05.2018 ",
          "29.02.2019", "00.05.2018", "25.13.2018", "", "25.05.20189", "２５.05.2018"})
        EXPECT_FALSE(PrivacySync::ParseDate(bad)) << bad;
    // Day and month are padded to two digits, as ParseDate requires, so a formatted date can be
    // read back.
    EXPECT_EQ(PrivacySync::FormatDate(year_month_day(year{2018}, May, day{5})), "05.05.2018");
}

TEST(PrivacySync, AnEmptyHandlerIsRefusedWithItsMessage) {
    Device device;
    // The empty address unsets the environment variable. No frame is run, so the check never
    // starts and no request is made.
    PrivacyStart start(device, "");
    start.sync->OnResponse({});
    bool named = false;
    // The refusal is visible only as a log line, which the sink of PrivacyStart has copied into
    // log.
    for (const auto& line : start.log)
        named = named || line.find("Handler can't be null.") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST(PrivacySync, WithoutAnyWebClientTheCheckIsANetworkError) {
    Device device;
    PrivacyStart start(device, "http://127.0.0.1:1/never");
    // Replaces the client set by the constructor before any frame has run. Nothing is then pending
    // in start.web, so WaitForCheck skips its loop and the code must arrive within its six fixed
    // frames.
    start.scene.System<engine::Platform>().SetWeb(nullptr);
    start.WaitForCheck();
    EXPECT_EQ(start.response, Code::NetworkError);
}

// Ties the page in docs to the date built into the game: changing one without the other fails
// here.
TEST(PrivacySync, ThePublishedPageCarriesTheShippedDateInTheFormTheGameReads) {
    std::ifstream in(std::string(KEYHOLE_SOURCE_DIR) + "/docs/privacy-policy.html",
                     std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream page;
    page << in.rdbuf();
    const auto found = PrivacySync::FindVersion(page.str());
    ASSERT_TRUE(found);
    // A date that cannot be read gives an empty optional, which never equals the shipped date, so
    // a wrong form fails as well as a wrong day.
    EXPECT_EQ(PrivacySync::ParseDate(*found), PrivacySync::INTEGRATED_PRIVACY_DATE);
}
