#pragma once
// A folder served over plain HTTP on 127.0.0.1, for testing ad configuration on the desktop.
// Guarantees: once start() returns true the port accepts connections; only regular files at or
// below the root (symlinks resolved) are ever read, so ".." segments, encoded or not, and links
// out of the root are refused; only GET (and HEAD) are answered; stop() returns after every
// server thread has ended. Each connection carries one request, so no idle keep-alive
// connection can hold stop() up.
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace host {

class StaticFileServer {
  public:
    /// Called once per request with one line, "<METHOD> <target> <status>" (e.g.
    /// "GET /config.xml 200"), on a server thread; calls never overlap.
    using RequestLogger = std::function<void(const std::string& line)>;

    /// Serves `root`; `port` 0 picks any free port. With `site_info_for_missing`, a missing file
    /// answers 200 with a placeholder page containing "site-info", as a shared host's default
    /// page does; otherwise 404. `logger` may be empty.
    StaticFileServer(std::filesystem::path root, int port, bool site_info_for_missing,
                     RequestLogger logger = {});
    /// Stops the server if it runs.
    ~StaticFileServer();

    StaticFileServer(const StaticFileServer&) = delete;
    StaticFileServer& operator=(const StaticFileServer&) = delete;

    /// Binds the port and starts serving in a background thread. False, with error() set, when
    /// the root is not a folder, the port is taken or not allowed, or it already runs.
    bool start();
    /// Before start(): requests for `url_path` (e.g. "/config/a.xml") answer with the file at
    /// `served_path` instead, looked up like any request, so it too must lie below the root.
    void serve_as(std::string url_path, std::string served_path);
    /// Stops accepting, ends the server threads and joins them; safe to call at any time.
    void stop();
    /// True between a successful start() and stop().
    bool running() const { return thread_.joinable(); }
    /// The bound port once started (the one picked when 0 was asked for), else 0.
    int port() const { return bound_port_; }
    /// Why the last start() failed; empty after a successful one.
    const std::string& error() const { return error_; }

    /// The Content-Type sent for `path`, by its extension (case-insensitive).
    static std::string content_type_for(const std::filesystem::path& path);

  private:
    void log(const std::string& method, const std::string& target, int status);

    std::filesystem::path root_;
    std::filesystem::path root_resolved_;
    std::map<std::string, std::string> served_as_;
    int requested_port_;
    bool site_info_for_missing_;
    RequestLogger logger_;
    std::mutex logger_mutex_;

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int bound_port_ = 0;
    std::string error_;
};

}  // namespace host
