// The small server that hands out the page (tools/web/serve.mjs), run as a person runs it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "support/process.h"

namespace {
namespace fs = std::filesystem;

// The status of GET `path` from 127.0.0.1:port, sent as written; 0 when no answer came in time.
int PageStatus(int port, const std::string& path) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    // A refused connection returns 0, which no HTTP status equals, so the caller's comparison
    // fails and prints 0.
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return 0;
    }
    // The path goes into the request line untouched, so "/../secret.html" reaches the server with
    // its dots, where a usual client would resolve them first. "Connection: close" asks the server
    // to hang up after answering, which ends the read loop below without waiting out its timeout.
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    // With MSG_NOSIGNAL a peer that has already closed gives an error return instead of a SIGPIPE
    // that would end the test process.
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The 5000 ms bound one wait, not the whole answer; on a timeout, whatever arrived so far
        // is still searched for a status.
        if (poll(&p, 1, 5000) <= 0) break;  // a server that hangs on a request answers nothing
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        answer.append(buf, static_cast<size_t>(n));
    }
    close(fd);
    std::smatch m;
    if (!std::regex_search(answer, m, std::regex(R"(^HTTP/1\.1 (\d{3}))"))) return 0;
    return std::stoi(m[1].str());
}
}  // namespace

TEST(PageServer, ServesOnlyRegularFilesInsideItsFolderAndNoLinkOutOfIt) {
    if (!OnPath("node")) GTEST_SKIP() << "needs node (./test installs it)";
    const fs::path box = fs::temp_directory_path() / ("sidestrike-serve-" + std::to_string(getpid()));
    // A folder left behind under the same process id would make the symlink and mkfifo calls below
    // fail on names that exist.
    fs::remove_all(box);
    const fs::path site = box / "site";
    fs::create_directories(site);
    fs::create_directories(box / "outside");
    std::ofstream(site / "index.html") << "<p>page</p>";
    std::ofstream(site / "index.js") << "page()";
    std::ofstream(box / "secret.html") << "secret";
    std::ofstream(box / "outside" / "secret.js") << "secret";
    fs::create_symlink("index.js", site / "alias.js");         // a link that stays inside
    fs::create_symlink("../secret.html", site / "leak.html");  // a link out of the folder
    fs::create_symlink(box / "outside", site / "sub");         // a folder link out of it
    fs::create_symlink("/etc/hostname", site / "host.html");   // out, by an absolute path
    ASSERT_EQ(mkfifo((site / "pipe.js").c_str(), 0644), 0);    // would hang a reader
    fs::create_directories(site / "folder.js");

    const std::string log = (box / "serve.log").string();
    ChildProcess server({"node", std::string(SIDESTRIKE_SOURCE_DIR) + "/tools/web/serve.mjs", site.string(), "0"}, {},
                        log);
    int port = 0;
    const std::regex address(R"(http://127\.0\.0\.1:(\d+)/)");
    // The server is started with port 0, so the real port is read from the address it prints. Up
    // to 500 rounds of 20 ms give it about ten seconds, and the loop ends early if the process
    // does.
    for (int i = 0; i < 500 && port == 0 && server.running(); ++i) {
        std::smatch m;
        const std::string said = ReadFile(log);
        if (std::regex_search(said, m, address)) port = std::stoi(m[1].str());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(port, 0) << ReadFile(log);

    EXPECT_EQ(PageStatus(port, "/"), 200);
    EXPECT_EQ(PageStatus(port, "/index.js"), 200);
    EXPECT_EQ(PageStatus(port, "/alias.js"), 200) << "a link inside the folder is a file of it";
    for (const char* path : {"/leak.html", "/sub/secret.js", "/host.html", "/pipe.js", "/folder.js", "/../secret.html",
                             "/%2e%2e/secret.html"})
        EXPECT_EQ(PageStatus(port, path), 404) << path;
    // Asked last, so a server left stuck by the pipe or one of the refused paths would show here.
    EXPECT_EQ(PageStatus(port, "/index.html"), 200) << "still serving after all that";
    server.Stop();
    fs::remove_all(box);
}
