/*
 * Tests the HTTP client both over a real loopback connection and headless, where scripted answers
 * replace the network. A test starts a request, ticks game frames and only then looks at status,
 * body, error and callback, because results are handed over at a frame and not inside the call
 * that asked. Loopback tests also sleep between frames to give the connection real time, while
 * headless ones count frames alone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/services/http_client.h"
#include "services_fixture.h"
#include "support/driver_line.h"
#include "support/loopback_server.h"

namespace {
class HttpTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        AppOptions::Current().headless = false;  // these requests go over the loopback network
    }
    // Frames until the request is answered; bounded so a broken client fails instead of hanging.
    static void TickUntilDone(const HttpRequest& r) {
        // Up to 3000 rounds of at least 2 ms, so about six seconds or more before it gives up. It
        // returns without a word in that case, so the caller has to check isDone itself.
        for (int i = 0; i < 3000 && !r.isDone(); ++i) {
            TickFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};
using HeadlessHttp = ServicesFixture;
}  // namespace

TEST_F(HttpTest, AnAnswerArrivesWithStatusAndBodyOnTheGameThreadAtAFrame) {
    LoopbackServer server(LoopbackServer::Reply(200, R"({"datetime":"2021-03-05T18:42:07.123+07:00"})"));
    bool called = false;
    // A default id belongs to no running thread, so the comparison below also fails if the
    // callback never ran.
    std::thread::id where;
    auto r = Http::Get(server.Url(), [&](const HttpRequest& done) {
        called = true;
        where = std::this_thread::get_id();
        EXPECT_TRUE(done.ok());
    });
    EXPECT_FALSE(called);  // never inside the call that asked
    EXPECT_FALSE(r->isDone());
    TickUntilDone(*r);
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(called);
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->body(), R"({"datetime":"2021-03-05T18:42:07.123+07:00"})");
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(server.requests(), 1);
}

// A 500 still delivers its status and body; only ok() turns false, so callers can read what the
// server said.
TEST_F(HttpTest, AnErrorStatusIsAnAnswerThatIsNotOk) {
    LoopbackServer server(LoopbackServer::Reply(500, "oops"));
    auto r = Http::Get(server.Url());
    TickUntilDone(*r);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->status(), 500);
    EXPECT_EQ(r->body(), "oops");
    EXPECT_FALSE(r->ok());
}

TEST_F(HttpTest, ABodyThatIsNotJsonArrivesExactlyAsSentForTheReaderToJudge) {
    const std::string garbage = "<html>not {json\r\n at all";
    LoopbackServer server(LoopbackServer::Reply(200, garbage));
    auto r = Http::Get(server.Url());
    TickUntilDone(*r);
    ASSERT_TRUE(r->ok());
    EXPECT_EQ(r->body(), garbage);
    // With exceptions switched off, the JSON library reports bad text as a discarded value instead
    // of throwing.
    EXPECT_TRUE(Json::parse(r->body(), nullptr, false).is_discarded());
}

TEST_F(HttpTest, AServerThatNeverAnswersFailsAtTheTotalTimeOut) {
    LoopbackServer server("", true);
    HttpOptions quick;
    // Far below the six seconds of TickUntilDone, so it is the client's own limit that ends the
    // wait.
    quick.totalTimeoutMs = 300;
    auto r = Http::Get(server.Url(), {}, quick);
    TickUntilDone(*r);
    ASSERT_TRUE(r->isDone());
    // Zero means that no HTTP status ever arrived.
    EXPECT_EQ(r->status(), 0);
    EXPECT_FALSE(r->ok());
    EXPECT_FALSE(r->error().empty());
}

TEST_F(HttpTest, NoServerListeningIsAFailure) {
    int port;
    {
        // Borrows a port the system has just handed out; the server goes at the end of the block,
        // leaving nothing listening there.
        LoopbackServer gone(LoopbackServer::Reply(200, ""));
        // Cuts off the scheme and host, and stoi then reads the port digits.
        port = std::stoi(gone.Url("").substr(std::string("http://127.0.0.1:").size()));
    }
    auto r = Http::Get("http://127.0.0.1:" + std::to_string(port) + "/api/ip");
    TickUntilDone(*r);
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->ok());
    EXPECT_FALSE(r->error().empty());
}

TEST_F(HttpTest, AnAnswerLongerThanTheLimitFails) {
    LoopbackServer server(LoopbackServer::Reply(200, std::string(5000, 'x')));
    HttpOptions small;
    // The reply carries 5000 bytes. Going over the limit fails the whole request, and none of the
    // text is exposed as a body.
    small.maxBodyBytes = 1000;
    auto r = Http::Get(server.Url(), {}, small);
    TickUntilDone(*r);
    EXPECT_FALSE(r->ok());
    EXPECT_EQ(r->error(), "answer too long");
    EXPECT_EQ(r->body(), "");
}

TEST_F(HttpTest, AServiceThatAnswersBadlyIsNamedAsSuch) {
    struct Case {
        const char* why;
        std::string reply;
    };
    // The second case promises 100 bytes and sends 12 before closing; the last one redirects to
    // the same server, which gives the same reply again, so following it never reaches an answer.
    const std::vector<Case> cases = {
        {"garbage", "this is not HTTP at all\r\n\r\n"},
        {"closed mid-body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n{\"datetime\":"},
        {"nothing", ""},
        {"redirect to itself", "HTTP/1.1 302 Found\r\nLocation: /api/ip\r\nContent-Length: 0\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        LoopbackServer server(c.reply);
        auto r = Http::Get(server.Url());
        TickUntilDone(*r);
        ASSERT_TRUE(r->isDone());
        EXPECT_FALSE(r->ok());
        EXPECT_EQ(r->body(), "");
        // Only the start is compared, since the part in brackets depends on the cause.
        EXPECT_EQ(r->error().rfind("the service answered badly (", 0), 0u) << r->error();
    }
}

// A refused address still yields a request that finishes within two frames, so callers handle it
// like any other failure.
TEST_F(HttpTest, OnlyHttpAndHttpsUrlsAreFetched) {
    for (const char* bad : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "http:///nohost", "", "http://a b",
                            "javascript:alert(1)"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Http::IsValidUrl(bad));
        auto r = Http::Get(bad);
        TickFrames(2);
        ASSERT_TRUE(r->isDone());
        EXPECT_FALSE(r->ok());
        EXPECT_EQ(r->error(), "only http and https URLs are fetched");
    }
    EXPECT_TRUE(Http::IsValidUrl("https://worldtime.example/api/ip"));
    EXPECT_TRUE(Http::IsValidUrl("http://127.0.0.1:8080/api/ip"));
}

TEST_F(HttpTest, ACancelledRequestNeverCallsBack) {
    LoopbackServer server(LoopbackServer::Reply(200, "{}"));
    bool called = false;
    auto r = Http::Get(server.Url(), [&](const HttpRequest&) { called = true; });
    r->Cancel();
    // Waits for the client to drop the request, not for an answer, so that a late callback would
    // have had its chance to run.
    for (int i = 0; i < 200 && Http::Pending() > 0; ++i) {
        TickFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(Http::Pending(), 0);
    EXPECT_FALSE(called);
}

// The three driver lines queue up three answers, and the requests below take them in the same
// order, each at the next frame.
TEST_F(HeadlessHttp, TheDriversNetCommandAnswersTheNextRequests) {
    EXPECT_EQ(RunDriverLine(R"(net {"datetime":"2021-03-05T18:42:07"})"), "");
    EXPECT_EQ(RunDriverLine("net status 500"), "");
    EXPECT_EQ(RunDriverLine("net down"), "");
    struct Expect {
        int status;
        const char* body;
        const char* error;
    } expected[] = {{200, R"({"datetime":"2021-03-05T18:42:07"})", ""}, {500, "", ""}, {0, "", "network down"}};
    for (const auto& e : expected) {
        auto r = Http::Get("https://worldtime.example/api/ip");
        EXPECT_FALSE(r->isDone());
        TickFrames(1);
        ASSERT_TRUE(r->isDone());
        EXPECT_EQ(r->status(), e.status);
        EXPECT_EQ(r->body(), e.body);
        EXPECT_EQ(r->error(), e.error);
    }
}

TEST_F(HeadlessHttp, AWaitingRequestTakesAnAnswerGivenLater) {
    auto r = Http::Get("https://worldtime.example/api/ip");
    // Thirty frames without an answer must neither finish the request nor fail it.
    TickFrames(30);
    EXPECT_FALSE(r->isDone());
    Http::AnswerNextWithBody("{}");
    TickFrames(1);
    ASSERT_TRUE(r->isDone());
    EXPECT_TRUE(r->ok());
}

TEST_F(HeadlessHttp, ARequestNobodyAnswersFailsAsNetworkDownAfterItsTimeOut) {
    HttpOptions o;
    o.totalTimeoutMs = 2000;
    std::string error;
    auto r = Http::Get(
        "https://worldtime.example/api/ip", [&](const HttpRequest& d) { error = d.error(); }, o);
    // Headless time runs by frames: 2000 ms at 60 frames a second is 120 frames, so the request is
    // still open after 119 and fails on the next.
    TickFrames(119);
    EXPECT_FALSE(r->isDone());
    TickFrames(1);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(error, "network down");
}

TEST_F(HttpTest, APostCarriesItsHeadersAndBodyAndTheAnswersRetryAfterIsRead) {
    LoopbackServer server("HTTP/1.1 429 X\r\nRetry-After: 7\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    // The explicit length of 10 keeps the zero byte in the middle, where a plain C string would
    // end after "run".
    const std::string body("run\0bytes\xff", 10);
    HttpCall call;
    call.method = "POST";
    call.url = server.Url("/v1/runs");
    call.headers = {{"Authorization", "Bearer 3.secret"}, {"Content-Type", "application/octet-stream"}};
    call.body = body;
    auto r = Http::Send(call);
    TickUntilDone(*r);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->status(), 429);
    EXPECT_EQ(r->retryAfter(), 7);
    const std::string request = server.lastRequest();
    EXPECT_EQ(request.rfind("POST /v1/runs HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Authorization: Bearer 3.secret\r\n"), std::string::npos);
    // An Expect header would ask the server for a go-ahead before the body is sent.
    EXPECT_EQ(request.find("Expect:"), std::string::npos);
    // Guards the subtraction below, which would wrap around if the request were shorter than the
    // body.
    ASSERT_GE(request.size(), body.size());
    EXPECT_EQ(request.substr(request.size() - body.size()), body);

    LoopbackServer plain(LoopbackServer::Reply(200, "{}"));
    auto g = Http::Get(plain.Url());
    TickUntilDone(*g);
    // Without a Retry-After header the value is -1, which keeps it apart from a wait of zero
    // seconds.
    EXPECT_EQ(g->retryAfter(), -1);
}

TEST_F(HeadlessHttp, ARequestForTheNetworkGoesThereWhileTheNetCommandStillAnswersTheRest) {
    LoopbackServer server(LoopbackServer::Reply(200, "from the server"));
    // Queued before either request exists, so the network request, sent first, would take it if it
    // looked at scripted answers.
    Http::AnswerNextWithBody("from the script");
    HttpOptions network;
    network.headlessNetwork = true;
    HttpCall call;
    call.url = server.Url();
    auto real = Http::Send(call, {}, network);
    auto scripted = Http::Get("https://worldtime.example/api/ip");
    for (int i = 0; i < 3000 && !real->isDone(); ++i) {
        TickFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(real->isDone());
    EXPECT_EQ(real->body(), "from the server");
    ASSERT_TRUE(scripted->isDone());
    EXPECT_EQ(scripted->body(), "from the script");
}
