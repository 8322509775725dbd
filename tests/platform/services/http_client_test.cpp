#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/services/http_client.h"
#include "services_fixture.h"
#include "support/driver_line.h"

namespace {
// A one-thread HTTP server on 127.0.0.1 and a free port: answers every request with one canned
// reply, or (silent) takes the connection and never answers. It stops when destroyed.
class LoopbackServer {
public:
    LoopbackServer(std::string reply, bool silent = false) : reply_(std::move(reply)), silent_(silent) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 8);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        thread_.join();
        close(fd_);
    }
    std::string Url(const std::string& path = "/api/ip") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }

    static std::string Reply(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) +
               " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void Serve() {
        std::vector<int> held;
        // Bounded: at most 50 connections, and it wakes every 20 ms to see whether to stop.
        for (int served = 0; !stop_ && served < 50;) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++served;
            char buf[4096];
            std::string request;
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd q{c, POLLIN, 0};
                if (poll(&q, 1, 1000) <= 0) break;
                ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            ++requests_;
            if (silent_) {
                held.push_back(c);
                continue;
            }
            send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            close(c);
        }
        for (int c : held) close(c);
    }

    std::string reply_;
    bool silent_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

class HttpTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        AppOptions::Current().headless = false;  // these requests go over the loopback network
    }
    // Frames until the request is answered; bounded so a broken client fails instead of hanging.
    static void TickUntilDone(const HttpRequest& r) {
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
    EXPECT_TRUE(Json::parse(r->body(), nullptr, false).is_discarded());
}

TEST_F(HttpTest, AServerThatNeverAnswersFailsAtTheTotalTimeOut) {
    LoopbackServer server("", true);
    HttpOptions quick;
    quick.totalTimeoutMs = 300;
    auto r = Http::Get(server.Url(), {}, quick);
    TickUntilDone(*r);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->status(), 0);
    EXPECT_FALSE(r->ok());
    EXPECT_FALSE(r->error().empty());
}

TEST_F(HttpTest, NoServerListeningIsAFailure) {
    int port;
    {
        LoopbackServer gone(LoopbackServer::Reply(200, ""));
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
        EXPECT_EQ(r->error().rfind("the service answered badly (", 0), 0u) << r->error();
    }
}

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
    for (int i = 0; i < 200 && Http::Pending() > 0; ++i) {
        TickFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(Http::Pending(), 0);
    EXPECT_FALSE(called);
}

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
    TickFrames(119);
    EXPECT_FALSE(r->isDone());
    TickFrames(1);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(error, "network down");
}
