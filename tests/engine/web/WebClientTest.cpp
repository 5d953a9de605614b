// Web requests against a real HTTP server on 127.0.0.1: statuses, failures, limits, threading.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/web/WebClient.h"
#include "engine/web/TempDir.h"
#include "support/LocalHttpServer.h"

using keyhole_test::HttpReply;
using keyhole_test::LocalHttpServer;
using namespace std::chrono_literals;

namespace {

// Routes: /status/N, /big/N and /chunked/N (N bytes), /redirect/N (N hops to /arrived),
// /silent (never answers), /to-file?PATH (redirects to file://PATH).
HttpReply Route(const std::string& path) {
    // Reads the number after the prefix, so "/big/5000" gives 5000. std::stoi throws when no
    // digits follow, so tests must ask for well-formed paths.
    auto number = [&](const std::string& prefix) { return std::stoi(path.substr(prefix.size())); };
    if (path.rfind("/status/", 0) == 0) {
        const int status = number("/status/");
        // HTTP allows no body with a 204, so that reply is left empty and the status test expects
        // empty text for it.
        return {status, status == 204 ? "" : "body of " + std::to_string(status), {}, false, false};
    }
    if (path.rfind("/big/", 0) == 0)
        return {200, std::string(number("/big/"), 'x'), {}, false, false};
    if (path.rfind("/chunked/", 0) == 0) {
        // The fourth field is set only here, the fifth only for /silent; the other routes leave
        // both false.
        return {200, std::string(number("/chunked/"), 'y'), {}, true, false};
    }
    if (path.rfind("/redirect/", 0) == 0) {
        // Counts down one per hop: /redirect/2 leads to /redirect/1, which leads to /arrived, so
        // the number in the path is the number of redirects followed.
        const int left = number("/redirect/");
        const std::string next = left > 1 ? "/redirect/" + std::to_string(left - 1) : "/arrived";
        return {302, "", {{"Location", next}}, false, false};
    }
    if (path == "/arrived") return {200, "arrived", {}, false, false};
    if (path == "/silent") return {200, "", {}, false, true};
    if (path.rfind("/to-file?", 0) == 0) {
        return {302, "", {{"Location", "file://" + path.substr(9)}}, false, false};
    }
    return {404, "no route", {}, false, false};
}

// The body tests depend on the cap of 1000 bytes, and PollUntilDone depends on the total time-out
// staying well below its own ten seconds. Tests that need a request to stay open raise the
// time-outs on their own copy.
engine::WebClientOptions FastOptions() {
    engine::WebClientOptions options;
    options.connectTimeout = 1000ms;
    options.totalTimeout = 2000ms;
    options.maxBodyBytes = 1000;
    return options;
}

// What the engine loop does: poll every frame until the request is done (or give up).
bool PollUntilDone(engine::WebClient& client, const engine::WebRequest& request) {
    // The bound keeps a request that never completes from hanging the test run; the caller sees
    // false instead.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return request.IsDone();
}

// The server is declared before the client, so the client is destroyed first, while the server it
// may still be talking to exists.
class WebClientTest : public ::testing::Test {
protected:
    LocalHttpServer server{Route};
    engine::WebClient client{FastOptions()};

    // Returns a copy of the result, because the request handle is local and goes away here. A
    // request that did not finish is recorded as a failure, but the test carries on.
    engine::WebResult Fetch(const std::string& url) {
        auto request = client.Get(url);
        EXPECT_TRUE(PollUntilDone(client, *request)) << url;
        return request->Result();
    }
};

TEST_F(WebClientTest, ReportsStatusHttpErrorFlagAndBody) {
    struct Case {
        int status;
        bool httpError;
        std::string body;
    };
    for (const Case& c : {Case{200, false, "body of 200"}, Case{204, false, ""},
                          Case{404, true, "body of 404"}, Case{500, true, "body of 500"}}) {
        const auto result = Fetch(server.Url("/status/" + std::to_string(c.status)));
        EXPECT_EQ(result.statusCode, c.status);
        EXPECT_FALSE(result.isNetworkError) << result.error;
        // A 404 or 500 is a complete answer: it sets isHttpError, keeps its body and leaves the
        // error text empty, unlike a transfer that failed.
        EXPECT_EQ(result.isHttpError, c.httpError) << c.status;
        EXPECT_EQ(result.text, c.body);
        EXPECT_EQ(result.error, "");
    }
}

TEST_F(WebClientTest, CallbackRunsOnlyInsidePollOnTheCallingThread) {
    const auto mainThread = std::this_thread::get_id();
    // Raised only around the Poll call below, so a callback run at any other moment, or from
    // another thread, fails the checks inside it.
    bool insidePoll = false;
    int calls = 0;
    std::optional<engine::WebResult> seen;
    auto request = client.Get(server.Url("/status/200"), [&](const engine::WebResult& result) {
        EXPECT_TRUE(insidePoll);
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        ++calls;
        seen = result;
    });
    // The request counts as pending before the first Poll, and drops out once its callback has
    // run.
    EXPECT_EQ(client.PendingCount(), 1u);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        EXPECT_FALSE(request->IsDone());  // done only changes inside Poll
        std::this_thread::sleep_for(1ms);
        insidePoll = true;
        client.Poll();
        insidePoll = false;
    }
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(seen->text, request->Result().text);
    EXPECT_EQ(client.PendingCount(), 0u);
    // Further polls with nothing pending must not deliver the same result again.
    for (int i = 0; i < 5; ++i) client.Poll();
    EXPECT_EQ(calls, 1);
}

TEST_F(WebClientTest, ServerThatNeverAnswersTimesOut) {
    engine::WebClientOptions options = FastOptions();
    // Short enough to end the request long before PollUntilDone gives up. No status line ever
    // arrives, so the status code stays 0.
    options.totalTimeout = 300ms;
    engine::WebClient impatient(options);
    auto request = impatient.Get(server.Url("/silent"));
    ASSERT_TRUE(PollUntilDone(impatient, *request));
    const auto& result = request->Result();
    EXPECT_TRUE(result.isNetworkError);
    EXPECT_FALSE(result.isHttpError);
    EXPECT_EQ(result.statusCode, 0);
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
}

TEST_F(WebClientTest, BodyOverTheCapIsANetworkError) {
    // A declared length and a chunked body of unknown length are both held to the 1000 bytes.
    for (const std::string kind : {"/big/", "/chunked/"}) {
        // The limit is inclusive: exactly 1000 bytes still pass, while 5000 fail.
        const auto atCap = Fetch(server.Url(kind + "1000"));
        EXPECT_FALSE(atCap.isNetworkError) << kind << atCap.error;
        EXPECT_EQ(atCap.text.size(), 1000u);

        const auto over = Fetch(server.Url(kind + "5000"));
        EXPECT_TRUE(over.isNetworkError) << kind;
        // The part received before the limit was hit is not handed out as if it were a body.
        EXPECT_EQ(over.text, "");
        EXPECT_NE(over.error.find("larger than the limit of 1000 bytes"), std::string::npos)
            << over.error;
    }
}

TEST_F(WebClientTest, ClosedPortIsANetworkError) {
    const auto result =
        Fetch("http://127.0.0.1:" + std::to_string(keyhole_test::UnusedPort()) + "/");
    EXPECT_TRUE(result.isNetworkError);
    EXPECT_EQ(result.statusCode, 0);
    // The message has to name the host, so that a log line shows which server could not be
    // reached.
    EXPECT_NE(result.error.find("127.0.0.1"), std::string::npos) << result.error;
}

TEST_F(WebClientTest, RedirectsAreFollowedUpToTheLimit) {
    // Five hops end at /arrived and six fail, so the limit is five redirects. Going beyond it is a
    // network error, not a 302 passed to the caller.
    const auto within = Fetch(server.Url("/redirect/5"));
    EXPECT_FALSE(within.isNetworkError) << within.error;
    EXPECT_EQ(within.statusCode, 200);
    EXPECT_EQ(within.text, "arrived");

    const auto beyond = Fetch(server.Url("/redirect/6"));
    EXPECT_TRUE(beyond.isNetworkError);
    EXPECT_EQ(beyond.text, "");
}

TEST_F(WebClientTest, OnlyHttpAndHttpsAreFetched) {
    keyhole_test::TempDir dir;
    const std::string secret = (dir.Path() / "secret.txt").string();
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before anything tries to fetch it.
    std::ofstream(secret) << "local data";
    for (const std::string& url : {"file://" + secret, server.Url("/to-file?" + secret),
                                   "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/"}) {
        const auto result = Fetch(url);
        EXPECT_TRUE(result.isNetworkError) << url;
        EXPECT_EQ(result.text, "") << url;
    }
}

TEST_F(WebClientTest, SilentServerDoesNotHoldUpOtherRequests) {
    engine::WebClientOptions options = FastOptions();
    // Longer than the ten seconds PollUntilDone allows, so the silent request cannot time out by
    // itself before the check that it is still open.
    options.totalTimeout = 30s;
    engine::WebClient patient(options);
    auto stuck = patient.Get(server.Url("/silent"));
    auto quick = patient.Get(server.Url("/status/200"));
    ASSERT_TRUE(PollUntilDone(patient, *quick));
    EXPECT_EQ(quick->Result().text, "body of 200");
    EXPECT_FALSE(stuck->IsDone());
}

TEST_F(WebClientTest, CancelledRequestIsDoneWithoutItsCallback) {
    engine::WebClientOptions options = FastOptions();
    options.totalTimeout = 30s;
    engine::WebClient patient(options);
    int calls = 0;
    auto request = patient.Get(server.Url("/silent"), [&](const engine::WebResult&) { ++calls; });
    while (server.RequestCount() == 0) std::this_thread::sleep_for(1ms);
    // The loop above waits until the server has seen the request, so this cancels a transfer under
    // way and not one still waiting to be sent.
    request->Cancel();
    ASSERT_TRUE(PollUntilDone(patient, *request));
    EXPECT_TRUE(request->Result().isNetworkError);
    EXPECT_NE(request->Result().error.find("cancelled"), std::string::npos);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(patient.PendingCount(), 0u);
}

TEST_F(WebClientTest, DestroyingTheClientAbortsRunningRequests) {
    engine::WebClientOptions options = FastOptions();
    options.connectTimeout = 30s;
    options.totalTimeout = 60s;
    // The optional lets the test destroy the client at a chosen moment, while the shared pointers
    // keep the requests readable afterwards.
    std::optional<engine::WebClient> patient(std::in_place, options);
    int calls = 0;
    std::shared_ptr<engine::WebRequest> running[3];
    for (auto& request : running) {
        request = patient->Get(server.Url("/silent"), [&](const engine::WebResult&) { ++calls; });
    }
    while (server.RequestCount() < 3) std::this_thread::sleep_for(1ms);

    const auto start = std::chrono::steady_clock::now();
    patient.reset();
    // Not a speed check: without the abort this would wait out the 60 s transfer time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    for (const auto& request : running) {
        // No client is left to poll, so its destructor must itself have marked every request done
        // and stored the error, without running the callbacks.
        EXPECT_TRUE(request->IsDone());
        EXPECT_TRUE(request->Result().isNetworkError);
        EXPECT_NE(request->Result().error.find("shut down"), std::string::npos);
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace

// The worker opens curl itself once it runs: what is asked of a client just made is sent when
// it is ready, and a client dropped before then neither hangs nor loses a request.
TEST(WebClientStart, RequestsBeforeTheWorkerHasCurlAreSentAndShutdownDoesNotWait) {
    LocalHttpServer server{Route};
    // Whether a request or a shutdown comes before the worker is ready depends on thread timing,
    // so both halves repeat to give either order a chance.
    for (int round = 0; round < 20; ++round) {
        engine::WebClient fresh(FastOptions());
        auto request = fresh.Get(server.Url("/status/200"));
        ASSERT_TRUE(PollUntilDone(fresh, *request)) << "round " << round;
        EXPECT_EQ(request->Result().statusCode, 200);
        EXPECT_EQ(request->Result().text, "body of 200");
    }
    for (int round = 0; round < 20; ++round) {
        std::shared_ptr<engine::WebRequest> request;
        const auto start = std::chrono::steady_clock::now();
        {
            engine::WebClient dropped(FastOptions());
            // Odd rounds drop the client with a request outstanding, even rounds with none, since
            // a worker with nothing to do must also notice the shutdown.
            if (round % 2) request = dropped.Get(server.Url("/silent"));
        }
        // Not a speed check: a worker that missed the shutdown would sleep out its 60 s wait.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "round " << round;
        if (request) {
            EXPECT_TRUE(request->IsDone()) << "round " << round;
        }
    }
}
