#pragma once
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

/// Runs web requests without blocking the frame. Accepts http(s)://, file://
/// and plain absolute paths (read as files). `poll` advances every running
/// request and is called once per frame on the main thread.
class WebTransport {
  public:
    virtual ~WebTransport() = default;
    virtual std::shared_ptr<WebRequest> get(const std::string& url) = 0;
    virtual void poll() = 0;
    /// Requests started and not yet done.
    virtual int pending() const = 0;
};

}  // namespace platform
