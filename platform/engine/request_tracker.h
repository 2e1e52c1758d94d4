#pragma once
// The web requests started through the engine. Each is reported once, when it completes (event
// "request").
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

    /// Follows `request` from the transport; returns it for the caller to keep.
    std::shared_ptr<platform::WebRequest> track(std::shared_ptr<platform::WebRequest> request);
    /// Polls the transport and reports what has completed.
    void poll();

  private:
    Engine& engine_;
    std::vector<std::shared_ptr<platform::WebRequest>> tracked_;
};

}  // namespace engine
