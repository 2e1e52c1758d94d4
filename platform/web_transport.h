#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

/// One web request: filled in by the transport, read by the game once `done`.
/// `error` is empty on success; an HTTP status of 400 or above is an error
/// ("404 Not Found"), as is every transport failure (refused, time-out, ...).
struct WebRequest {
    std::string url;
    bool done = false;
    std::string error;
    long status = 0;
    std::string body;  ///< response bytes; text and bytes are the same buffer
};

/// What a request fetches. Each kind has its own body cap, so that a hostile or broken
/// server can cost a run only a few megabytes, whatever it sends.
enum class WebContent {
    Text,     ///< configuration documents, shipped texts, probes: 1 MiB
    Picture,  ///< PNG and JPEG pictures and icons: 4 MiB
    Gif,      ///< house-ad GIFs: 8 MiB
};

/// The largest body, in bytes after content decoding, that a request of `content` accepts.
constexpr std::size_t max_body_bytes(WebContent content) {
    constexpr std::size_t mib = std::size_t{1} << 20;
    switch (content) {
        case WebContent::Picture:
            return 4 * mib;
        case WebContent::Gif:
            return 8 * mib;
        case WebContent::Text:
            break;
    }
    return 1 * mib;
}

/// Runs web requests without blocking the frame. Accepts http(s)://, file://
/// and plain absolute paths (read as files). `poll` advances every running
/// request and is called once per frame on the main thread; a driver that holds
/// frames back while requests are open may also call `wait` and `poll` between frames.
class WebTransport {
  public:
    virtual ~WebTransport() = default;
    /// A GET of a text (WebContent::Text).
    virtual std::shared_ptr<WebRequest> get(const std::string& url) = 0;
    /// A GET whose body may hold at most max_body_bytes(content) bytes; a larger one fails the
    /// request. A transport without caps of its own (a test double) may take it as get(url).
    virtual std::shared_ptr<WebRequest> get(const std::string& url, WebContent /*content*/) {
        return get(url);
    }
    virtual void poll() = 0;
    /// Blocks until a running request may have news for `poll` (data arrived, a connection
    /// opened, a time-out is due) or `max_seconds` have passed, whichever comes first; returns
    /// at once when something is ready now. False when this transport cannot wait on its
    /// requests (then the caller has to pace itself); nothing is completed here.
    virtual bool wait(double /*max_seconds*/) { return false; }
    /// Drops `request` if it is one of this transport's and still running: its connection and
    /// buffers are freed at once and it is marked done with the error "cancelled". A request
    /// that is done, or not this transport's, is left as it is.
    virtual void cancel(WebRequest& request) = 0;
    /// Requests started and not yet done.
    virtual int pending() const = 0;
};

}  // namespace platform
