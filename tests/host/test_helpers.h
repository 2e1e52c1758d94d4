#pragma once
// Small pieces the host tests share: a scratch folder, a file writer, a wait for web requests
// and a raw HTTP request for targets an HTTP client would tidy up before sending.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/web_transport.h"

namespace host_test {

/// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
  public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "host-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Polls `web` like the frame loop does until `request` is done or `limit` passes; true if done.
inline bool wait_done(platform::WebTransport& web, const platform::WebRequest& request,
                      std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!request.done && std::chrono::steady_clock::now() < deadline) {
        web.poll();
        if (!request.done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return request.done;
}

/// A loopback port that nothing listens on (bound and released; another process could take it
/// in between, which on a test machine does not happen in practice).
inline int unused_port() {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
    close(sock);
    return ntohs(addr.sin_port);
}

/// Sends `request_text` as is to 127.0.0.1:`port` and returns everything the server answers
/// until it closes the connection (or 5 s pass).
inline std::string raw_http(int port, const std::string& request_text) {
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    timeval timeout{5, 0};
    setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    std::string answer;
    if (connect(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        send(sock, request_text.data(), request_text.size(), 0) ==
            static_cast<ssize_t>(request_text.size())) {
        char buffer[4096];
        ssize_t n;
        while ((n = recv(sock, buffer, sizeof(buffer), 0)) > 0) answer.append(buffer, n);
    }
    close(sock);
    return answer;
}

/// The status code of a raw HTTP answer, 0 if there is none.
inline int raw_status(const std::string& answer) {
    if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) return 0;
    return std::atoi(answer.c_str() + 9);
}

}  // namespace host_test
