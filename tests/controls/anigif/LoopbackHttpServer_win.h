// A small HTTP server on 127.0.0.1, in a thread of the test program, for the
// download tests: each connection gets one answer by the request's path
// (404 for a path it does not know) and is closed. Nothing beyond the
// loopback address is listened on or reached.
#pragma once
#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <thread>

// The constructor starts one thread that serves connections one after the other until Stop. The
// answers are fixed before that thread starts and don't change afterwards, so they are read
// without a lock; the request count is atomic because the test reads it while the thread runs.
// Copying is off because the object owns a socket and a thread.
class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    explicit LoopbackHttpServer(std::map<std::string, Answer> answers) : answers_(std::move(answers)) {
        WSADATA data{};
        started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = 0;  // any free port
        int size = sizeof(at);
        // If a step fails, the constructor returns with port_ still 0 and no thread, which
        // Listening reports as false. getsockname comes after bind because it overwrites the
        // requested port 0 with the one the system chose.
        if (listener_ == INVALID_SOCKET || bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof(at)) != 0 ||
            listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0)
            return;
        port_ = ntohs(at.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Stops answering: the port refuses connections from now on.
    void Stop() {
        stop_ = true;
        if (listener_ != INVALID_SOCKET) closesocket(listener_);
        listener_ = INVALID_SOCKET;
        // Joined before WSACleanup, because the thread uses sockets until it ends. A second call,
        // such as the destructor's after an explicit Stop, finds nothing left to release.
        if (thread_.joinable()) thread_.join();
        if (started_) WSACleanup();
        started_ = false;
    }

    // Tells whether the start succeeded. The port is kept after Stop, so this stays true and Url
    // still names the closed port.
    bool Listening() const { return port_ != 0; }
    std::u16string Url(std::string_view path) const {
        const std::string url = "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
        // Widens byte by byte, which is right for ASCII paths.
        return std::u16string(url.begin(), url.end());
    }
    int Requests() const { return requests_; }

private:
    void Serve() {
        while (!stop_) {
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(listener_, &ready);
            // Waits at most 50 ms for a connection, so that stop_ is looked at again even when no
            // client comes.
            timeval wait{0, 50000};
            if (select(0, &ready, nullptr, nullptr, &wait) <= 0) continue;
            SOCKET client = accept(listener_, nullptr, nullptr);
            if (client == INVALID_SOCKET) continue;
            Reply(client);
            closesocket(client);
        }
    }

    void Reply(SOCKET client) {
        std::string request;
        char chunk[1024];
        // A request may arrive in pieces. The search runs over all the text so far, so a blank
        // line split between two reads is still found.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int got = recv(client, chunk, sizeof(chunk), 0);
            if (got <= 0) return;
            request.append(chunk, static_cast<size_t>(got));
        }
        // Counted before the answer is sent, so a client that has its answer is already included.
        // Requests answered with 404 count too; connections that end before the blank line don't.
        ++requests_;
        // "GET /path HTTP/1.1"
        const size_t start = request.find(' ') + 1, end = request.find(' ', start);
        // For "GET /a HTTP/1.1" start is 4 and end is 6, which gives "/a". The path must equal a
        // key of the map exactly, including any query.
        const std::string path = request.substr(start, end - start);
        const auto found = answers_.find(path);
        const Answer answer = found != answers_.end() ? found->second : Answer{404, "not found"};
        std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + (answer.status == 200 ? " OK" : " Not Found") +
                            "\r\nContent-Type: " + (answer.status == 200 ? "image/gif" : "text/plain") +
                            "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + answer.body;
        for (size_t sent = 0; sent < reply.size();) {
            // send may take only part of the data, so the loop goes on from the first unsent byte.
            const int n = send(client, reply.data() + sent, static_cast<int>(reply.size() - sent), 0);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        // Marks the end of the answer for the client before Serve closes the socket.
        shutdown(client, SD_SEND);
    }

    std::map<std::string, Answer> answers_;
    bool started_ = false;
    SOCKET listener_ = INVALID_SOCKET;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};
