// A page on another origin talks to the score server over fetch: the browser asks first (a
// preflight) and then lets the page read only answers that allow its origin.
#include <gtest/gtest.h>

#include <string>

#include "server/server_harness.h"

namespace {

// Starts a server process of its own for each test, with an empty data folder and a body limit of
// 4096 bytes that the last request of the second test exceeds on purpose.
class CrossOrigin : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<ServerProcess>(std::vector<std::string>{"--data", folder_.path() + "/data"},
                                                  std::vector<std::string>{"--max-body", "4096"},
                                                  folder_.path() + "/server.log");
        // A port of 0 means that the server did not come up; its log is printed, and the test body
        // is not run after a fatal failure here.
        ASSERT_NE(server_->port(), 0) << ReadFile(server_->log());
        client_ = server_->Client();
    }
    // A browser adds Origin by itself, but this client doesn't, so every request has to pass these
    // headers along.
    const httplib::Headers page_{{"Origin", "https://page.example"}};
    ScratchFolder folder_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<httplib::Client> client_;
};

// A failed ASSERT only leaves this helper, not the test that called it, so a caller that goes on
// to read the answer must check it again. Retry-After has to be exposed by name, since browsers
// hide most response headers from a page on another origin.
void ExpectPageMayRead(const httplib::Result& answer, int status) {
    ASSERT_TRUE(answer) << "no answer";
    EXPECT_EQ(answer->status, status);
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), "*") << "status " << answer->status;
    EXPECT_EQ(answer->get_header_value("Access-Control-Expose-Headers"), "Retry-After");
}

}  // namespace

TEST_F(CrossOrigin, APreflightOfARouteIsAnsweredWithWhatThePageMaySend) {
    httplib::Headers ask = page_;
    ask.emplace("Access-Control-Request-Method", "POST");
    ask.emplace("Access-Control-Request-Headers", "authorization,content-type");
    // Each path must offer both GET and POST, whichever of them the route itself serves.
    for (const char* path : {"/v1/runs", "/v1/players", "/v1/boards/leaderboard_total_coins"}) {
        httplib::Result answer = client_->Options(path, ask);
        ExpectPageMayRead(answer, 204);
        // Without an answer the helper has already recorded the failure, and reading headers from
        // it would crash.
        if (!answer) continue;
        const std::string methods = answer->get_header_value("Access-Control-Allow-Methods");
        EXPECT_NE(methods.find("POST"), std::string::npos) << path;
        EXPECT_NE(methods.find("GET"), std::string::npos) << path;
        const std::string headers = answer->get_header_value("Access-Control-Allow-Headers");
        EXPECT_NE(headers.find("Authorization"), std::string::npos) << path;
        EXPECT_NE(headers.find("Content-Type"), std::string::npos) << path;
        EXPECT_TRUE(answer->body.empty());
    }
    // Only the API is open to pages.
    httplib::Result elsewhere = client_->Options("/admin", ask);
    ASSERT_TRUE(elsewhere);
    EXPECT_NE(elsewhere->status, 204);
}

TEST_F(CrossOrigin, EveryAnswerLetsThePageReadItRefusalsAndTheLibrarysOwnIncluded) {
    ExpectPageMayRead(client_->Get("/v1/health", page_), 200);
    ExpectPageMayRead(client_->Get("/v1/boards/leaderboard_total_coins?top=3", page_), 200);
    ExpectPageMayRead(client_->Post("/v1/players", page_, "{\"name\": \"ann\"}", "application/json"), 201);
    // Well formed but unknown to the fresh server, so the small post below gets as far as the
    // token check and is refused with 401.
    httplib::Headers stranger = page_;
    stranger.emplace("Authorization", "Bearer 1.nottherealtoken");
    ExpectPageMayRead(client_->Post("/v1/runs", stranger, "x", "application/octet-stream"), 401);
    ExpectPageMayRead(client_->Get("/v1/nothing", page_), 404);
    // 8192 bytes is twice the limit. The same token got 401 with a small body, so 413 shows that
    // the size is judged first, and that this early refusal carries the headers too.
    ExpectPageMayRead(client_->Post("/v1/runs", stranger, std::string(8192, 'x'), "application/octet-stream"), 413);
}
