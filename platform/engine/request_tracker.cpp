#include "platform/engine/request_tracker.h"

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/web_transport.h"

namespace engine {

std::shared_ptr<platform::WebRequest> RequestTracker::track(
    std::shared_ptr<platform::WebRequest> request) {
    tracked_.push_back(request);
    return request;
}

void RequestTracker::poll() {
    if (platform::WebTransport* web = engine_.services().web) web->poll();
    for (auto& request : tracked_) {
        const platform::WebRequest& r = *request;
        if (!r.done) continue;
        nlohmann::json f = {{"url", r.url}, {"outcome", r.error.empty() ? "ok" : "error"}};
        if (r.error.empty()) {
            f["status"] = r.status;
        } else {
            f["error"] = r.error;
        }
        engine_.events().emit("request", std::move(f));
    }
    std::erase_if(tracked_, [](auto& r) { return r->done; });
}

}  // namespace engine
