/*
 * The constructor opens the listening socket and starts a thread running Serve, which takes
 * connections one after another, reads each request, records it and then answers or holds it. The
 * test's thread meanwhile reads what was recorded: the count is atomic and the text is guarded by
 * a mutex, as both threads touch them. Destruction raises a stop flag that Serve checks between
 * connections.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
        // Port 0 lets the kernel pick a free port; getsockname below reads back which one, for
        // Url.
        a.sin_port = 0;
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 8);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started last, when the socket is listening and every member is constructed, since Serve
        // uses them at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        // Join before close, so Serve can't poll or accept on a closed descriptor.
        thread_.join();
        close(fd_);
    }
    std::string Url(const std::string& path = "/api/ip") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int requests() const { return requests_; }
    // The last request as it came: its head and, when it says how long, its body.
    std::string lastRequest() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return last_;
    }

    // Builds a reply for the constructor; the length counts the body's bytes, and "Connection:
    // close" matches Serve closing after one answer.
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
            // The head may arrive in pieces. A second without data, or the client closing, ends
            // the wait, and what came is still recorded.
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd q{c, POLLIN, 0};
                if (poll(&q, 1, 1000) <= 0) break;
                ssize_t n = recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<size_t>(n));
            }
            const size_t head = request.find("\r\n\r\n");
            const size_t length = request.find("Content-Length: ");
            if (head != std::string::npos && length != std::string::npos && length < head) {
                // Skips the 4-byte blank line and the 16 characters of "Content-Length: "; a head
                // ending at 60 with length 5 gives 69.
                const size_t want = head + 4 + std::strtoul(request.c_str() + length + 16, nullptr, 10);
                while (request.size() < want) {
                    pollfd q{c, POLLIN, 0};
                    if (poll(&q, 1, 1000) <= 0) break;
                    ssize_t n = recv(c, buf, sizeof buf, 0);
                    if (n <= 0) break;
                    request.append(buf, static_cast<size_t>(n));
                }
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                last_ = request;
            }
            // Counted after the text is stored and before the reply, so a client holding its
            // answer finds both up to date.
            ++requests_;
            if (silent_) {
                // Kept open until Serve ends, because closing it would show the client an end of
                // stream instead of silence.
                held.push_back(c);
                continue;
            }
            // MSG_NOSIGNAL keeps a client that has already hung up from killing the test process
            // with SIGPIPE.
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
    mutable std::mutex mutex_;
    std::string last_;
};
