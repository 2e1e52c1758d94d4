#pragma once
// Web requests on libcurl's multi interface, driven from the frame loop: get() only queues,
// poll() runs curl without blocking until it makes no more progress and completes what has
// finished. Only wait() blocks, and only for as long as its caller allows.
//
// Defaults (CurlTransportOptions): connect time-out 10 s, total time-out 30 s per request,
// up to 5 redirects followed, http and https only (also for redirect targets), user agent
// "busgame/0.1". Loopback addresses never go through a proxy from the environment.
//
// Bodies: each request is capped by its kind (platform::max_body_bytes: 1 MiB for texts, 4 MiB
// for pictures, 8 MiB for GIFs), after content decoding, so a gzip stream that inflates past
// the cap fails like a plain one. A body announced larger fails before it is read; one of
// unannounced length fails as soon as it passes the cap; either way its bytes are dropped.
// The buffer grows by doubling but never beyond the cap, so a run holds at most one and a half
// caps per request while a body grows.
//
// file:// URLs and absolute paths are read from disk on the next poll, under the same cap;
// status stays 0 for them. Relative paths and any other scheme fail on the next poll. Results
// follow platform::WebRequest: transport failures carry curl's own error text, HTTP statuses
// from 400 on give "<code> <reason>" (e.g. "404 Not Found") and keep the body the server sent.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/web_transport.h"

namespace host {

/// Limits of a CurlWebTransport; every request it starts uses them.
struct CurlTransportOptions {
    /// Time allowed for the TCP (and TLS) connection to be set up.
    std::chrono::milliseconds connect_timeout{10'000};
    /// Time allowed for a whole request, connection to last body byte, redirects included.
    std::chrono::milliseconds total_timeout{30'000};
    /// Redirects followed before the request fails.
    long max_redirects = 5;
    /// Largest body accepted for any request, in bytes after content decoding, on top of the
    /// cap of the request's kind; no further limit by default.
    std::size_t max_body_bytes = SIZE_MAX;
    /// Sent as the User-Agent header.
    std::string user_agent = "busgame/0.1";
};

class CurlWebTransport final : public platform::WebTransport {
  public:
    /// Creates the curl multi handle. Throws std::runtime_error if curl cannot be set up.
    explicit CurlWebTransport(CurlTransportOptions options = {});
    /// Aborts running requests: each is marked done with a "cancelled" error.
    ~CurlWebTransport() override;

    CurlWebTransport(const CurlWebTransport&) = delete;
    CurlWebTransport& operator=(const CurlWebTransport&) = delete;

    /// Starts a request and returns at once; the result is shared with the caller, who may
    /// drop it at any time (the transfer still runs to its end). Capped as a text.
    std::shared_ptr<platform::WebRequest> get(const std::string& url) override;
    /// The same, with the body cap of `content`.
    std::shared_ptr<platform::WebRequest> get(const std::string& url,
                                              platform::WebContent content) override;
    /// Advances every request without blocking, as far as it can go now; completes those that
    /// have finished.
    void poll() override;
    /// Sleeps in curl until one of its sockets or timers is due, at most `max_seconds`; returns
    /// at once while a file read or a failed start waits for the next poll.
    bool wait(double max_seconds) override;
    /// Requests started and not yet done.
    int pending() const override;
    /// Removes a running request's handle from curl at once, which closes its connection.
    void cancel(platform::WebRequest& request) override;

    /// The error text for an HTTP status: "" below 400, else "<code> <reason>" (or
    /// "HTTP <code>" for codes without a known reason phrase).
    static std::string status_error(long status);

  private:
    struct Transfer;
    struct LocalRead {
        std::shared_ptr<platform::WebRequest> request;
        std::size_t max_body = 0;
    };

    void complete_local(platform::WebRequest& request, std::size_t max_body);
    void finish(Transfer& transfer, int curl_result);

    CurlTransportOptions options_;
    std::string no_proxy_;
    void* multi_ = nullptr;  // CURLM*, kept opaque so users need not see curl's headers
    std::unordered_map<void*, std::unique_ptr<Transfer>> transfers_;  // by CURL* easy handle
    std::vector<LocalRead> local_;                                    // completed on the next poll
};

}  // namespace host
