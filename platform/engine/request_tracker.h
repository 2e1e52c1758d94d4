#pragma once
// The web requests started through the engine. Each is reported once, when it completes (event
// "request"). The caller gets a handle of its own to the request: when the last copy of it is
// gone (the routine that waited was stopped, its object destroyed, its scene unloaded) while
// the request still runs, nobody can read the answer any more and the transport is told to
// drop it, rather than let it hold a connection until its time-out.
#include <memory>
#include <vector>

namespace platform {
struct WebRequest;
}

namespace engine {

class Engine;

class RequestTracker {
  public:
    explicit RequestTracker(Engine& engine) : engine_(engine) {}

    /// Follows `request` from the transport; returns the handle the caller keeps.
    std::shared_ptr<platform::WebRequest> track(std::shared_ptr<platform::WebRequest> request);
    /// Cancels the abandoned requests, polls the transport and reports what has completed.
    void poll();
    /// Tells the transport to drop every running request whose handles are all gone.
    void cancel_abandoned();

  private:
    struct Tracked {
        std::shared_ptr<platform::WebRequest> request;
        std::weak_ptr<platform::WebRequest> handle;
    };

    Engine& engine_;
    std::vector<Tracked> tracked_;
};

}  // namespace engine
