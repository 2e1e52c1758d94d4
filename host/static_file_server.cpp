#include "host/static_file_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "host/local_paths.h"

namespace fs = std::filesystem;

namespace host {

namespace {

constexpr const char* kHost = "127.0.0.1";

// What a shared host shows for an address with nothing uploaded; the game's config loader must
// be able to tell it from a real file, which is why it is reproduced here.
constexpr const char* kSiteInfoPage =
    "<!DOCTYPE html>\n"
    "<html><head><meta charset=\"utf-8\"><title>site-info</title></head>\n"
    "<body><h1>site-info</h1><p>Nothing has been published at this address yet.</p></body>"
    "</html>\n";

enum class Lookup { Found, Missing, Forbidden };

struct Resolved {
    Lookup lookup = Lookup::Missing;
    fs::path file;
};

bool is_within(const fs::path& p, const fs::path& root) {
    const fs::path rel = p.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// `url_path` is already percent-decoded by the server, so "%2e%2e" arrives here as "..".
Resolved resolve(const fs::path& root, std::string_view url_path) {
    if (url_path.empty() || url_path.front() != '/') return {Lookup::Forbidden, {}};
    fs::path relative;
    std::size_t start = 1;
    while (start <= url_path.size()) {
        std::size_t end = url_path.find('/', start);
        if (end == std::string_view::npos) end = url_path.size();
        const std::string_view segment = url_path.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") return {Lookup::Forbidden, {}};
        // A NUL would cut the name short in the system call; a backslash is a separator to
        // some clients and has no business in our file names.
        if (segment.find('\0') != std::string_view::npos ||
            segment.find('\\') != std::string_view::npos) {
            return {Lookup::Forbidden, {}};
        }
        relative /= fs::path(std::string(segment));
    }
    if (relative.empty()) return {Lookup::Missing, {}};
    std::error_code ec;
    const fs::path real = fs::canonical(root / relative, ec);
    if (ec) return {Lookup::Missing, {}};
    // A symlink inside the root may point anywhere; only what it resolves to counts.
    if (!is_within(real, root)) return {Lookup::Forbidden, {}};
    if (!fs::is_regular_file(real, ec)) return {Lookup::Missing, {}};
    return {Lookup::Found, real};
}

std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

}  // namespace

StaticFileServer::StaticFileServer(fs::path root, int port, bool site_info_for_missing,
                                   RequestLogger logger)
    : root_(std::move(root)),
      requested_port_(port),
      site_info_for_missing_(site_info_for_missing),
      logger_(std::move(logger)) {}

StaticFileServer::~StaticFileServer() {
    stop();
}

void StaticFileServer::serve_as(std::string url_path, std::string served_path) {
    served_as_[std::move(url_path)] = std::move(served_path);
}

std::string StaticFileServer::content_type_for(const fs::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".xml") return "application/xml";
    if (ext == ".txt") return "text/plain";
    if (ext == ".json") return "application/json";
    if (ext == ".html" || ext == ".htm") return "text/html";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".gif") return "image/gif";
    return "application/octet-stream";
}

void StaticFileServer::log(const std::string& method, const std::string& target, int status) {
    if (!logger_) return;
    const std::string line =
        printable(method) + " " + printable(target) + " " + std::to_string(status);
    std::lock_guard<std::mutex> lock(logger_mutex_);
    logger_(line);
}

bool StaticFileServer::start() {
    error_.clear();
    if (running()) {
        error_ = "the server is already running on port " + std::to_string(bound_port_);
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(root_, ec)) {
        error_ = "not a folder: " + root_.string();
        return false;
    }
    root_resolved_ = fs::canonical(root_, ec);
    if (ec) {
        error_ = "cannot resolve " + root_.string() + ": " + ec.message();
        return false;
    }

    auto server = std::make_unique<httplib::Server>();
    // httplib's default sets SO_REUSEPORT on Linux, which lets a second server bind a port that
    // is in use and silently share its connections; SO_REUSEADDR alone still allows a quick
    // restart over TIME_WAIT but refuses a port someone listens on.
    server->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // httplib's default pool is a thread per core; a server of a few small files for one game
    // needs two, and each idle thread would still hold its stack and allocator arena.
    server->new_task_queue = [] { return new httplib::ThreadPool(2); };
    server->set_keep_alive_max_count(1);
    // A client that connects and sends nothing holds a thread, and so stop(), this long at most.
    server->set_read_timeout(2, 0);
    server->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "GET" || req.method == "HEAD") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        res.status = 405;
        res.set_header("Allow", "GET, HEAD");
        res.set_content("405 Method Not Allowed\n", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    server->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        // Edits to the served folder must show on the next request, never a cached copy.
        res.set_header("Cache-Control", "no-store");
        const auto as = served_as_.find(req.path);
        const Resolved found =
            resolve(root_resolved_, as == served_as_.end() ? req.path : as->second);
        if (found.lookup == Lookup::Forbidden) {
            res.status = 403;
            res.set_content("403 Forbidden\n", "text/plain");
            return;
        }
        if (found.lookup == Lookup::Found) {
            if (auto bytes = read_file_bytes(found.file.string())) {
                res.status = 200;
                if (bytes->empty()) {
                    res.set_content("", content_type_for(found.file));
                    return;
                }
                // A body of known length goes out as it is: httplib would otherwise brotli-
                // compress every text file for a client on the same machine, at its top
                // quality, which costs more time and memory than the whole transfer.
                auto body = std::make_shared<std::string>(std::move(*bytes));
                res.set_content_provider(
                    body->size(), content_type_for(found.file),
                    [body](size_t offset, size_t length, httplib::DataSink& sink) {
                        return sink.write(body->data() + offset, length);
                    });
                return;
            }
            res.status = 403;
            res.set_content("403 Forbidden\n", "text/plain");
            return;
        }
        if (site_info_for_missing_) {
            res.status = 200;
            res.set_content(kSiteInfoPage, "text/html");
        } else {
            res.status = 404;
            res.set_content("404 Not Found\n", "text/plain");
        }
    });
    server->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        log(req.method, req.target.empty() ? req.path : req.target, res.status);
    });

    errno = 0;
    int port = requested_port_;
    if (requested_port_ == 0) {
        port = server->bind_to_any_port(kHost);
    } else if (!server->bind_to_port(kHost, requested_port_)) {
        port = -1;
    }
    if (port <= 0) {
        const int err = errno;
        error_ = "cannot listen on " + std::string(kHost) + ":" + std::to_string(requested_port_) +
                 (err != 0 ? std::string(": ") + std::strerror(err)
                           : std::string(": the port is in use or not allowed"));
        return false;
    }

    // bind_to_port has already put the socket into listening state, so clients connecting from
    // here on wait in the backlog; the wait below only makes sure stop() finds a running
    // server (httplib's stop() is a no-op before listen_after_bind has begun).
    auto finished = std::make_shared<std::atomic<bool>>(false);
    httplib::Server* raw = server.get();
    thread_ = std::thread([raw, finished] {
        raw->listen_after_bind();
        finished->store(true);
    });
    // listen_after_bind marks the server running before anything else, or returns at once on
    // failure, so this wait is short and always ends.
    while (!raw->is_running() && !finished->load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!raw->is_running()) {
        thread_.join();
        error_ = "the server stopped as soon as it started";
        return false;
    }
    server_ = std::move(server);
    bound_port_ = port;
    return true;
}

void StaticFileServer::stop() {
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    bound_port_ = 0;
}

}  // namespace host
