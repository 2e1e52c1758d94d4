#include "platform/engine/request_tracker.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/services.h"
#include "platform/web_transport.h"

namespace engine {

std::shared_ptr<platform::WebRequest> RequestTracker::track(
    std::shared_ptr<platform::WebRequest> request) {
    // The handle has a count of its own, so the transport's and our references do not keep it
    // alive; it holds the request itself for as long as any copy of it lives. The deleter must
    // not reach the engine: a handle may outlive it.
    platform::WebRequest* raw = request.get();
    std::shared_ptr<platform::WebRequest> handle(
        raw, [held = request](platform::WebRequest*) mutable { held.reset(); });
    tracked_.push_back({std::move(request), handle});
    return handle;
}

void RequestTracker::cancel_abandoned() {
    platform::WebTransport* web = engine_.services().web;
    if (!web) return;
    for (auto& t : tracked_)
        if (!t.request->done && t.handle.expired()) web->cancel(*t.request);
}

void RequestTracker::poll() {
    cancel_abandoned();
    if (platform::WebTransport* web = engine_.services().web) web->poll();
    for (auto& t : tracked_) {
        const platform::WebRequest& r = *t.request;
        if (!r.done) continue;
        nlohmann::json f = {{"url", r.url}, {"outcome", r.error.empty() ? "ok" : "error"}};
        if (r.error.empty()) {
            f["status"] = r.status;
        } else {
            f["error"] = r.error;
        }
        engine_.events().emit("request", std::move(f));
    }
    std::erase_if(tracked_, [](auto& t) { return t.request->done; });
}

}  // namespace engine
