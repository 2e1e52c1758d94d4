/*
 * Fails network requests itself while the device reports NotReachable, and hands the rest to the
 * inner transport. Both get overloads ask refuse first; a refused request then waits in refused_
 * until poll finishes it or cancel takes it out. Reachability is looked at only in get, so going
 * offline later does not make the gate fail requests already passed on.
 */
#include "host/reachability_gate.h"

#include <algorithm>

#include "host/local_paths.h"

namespace host {

std::shared_ptr<platform::WebRequest> ReachabilityGate::get(const std::string& url) {
    if (auto refused = refuse(url)) return refused;
    return inner_.get(url);
}

std::shared_ptr<platform::WebRequest> ReachabilityGate::get(const std::string& url,
                                                            platform::WebContent content) {
    if (auto refused = refuse(url)) return refused;
    return inner_.get(url, content);
}

std::shared_ptr<platform::WebRequest> ReachabilityGate::refuse(const std::string& url) {
    // The transport's own test of what goes to the network, so no spelling slips past.
    if (!is_web_url(url) || device_.reachability() != platform::Reachability::NotReachable) return nullptr;
    auto request = std::make_shared<platform::WebRequest>();
    request->url = url;
    // Shared with the caller, so that the next poll can finish it.
    refused_.push_back(request);
    return request;
}

void ReachabilityGate::poll() {
    inner_.poll();
    for (auto& r : refused_) {
        r->error = "Network is unreachable";
        r->done = true;
    }
    refused_.clear();
}

void ReachabilityGate::cancel(platform::WebRequest& request) {
    const auto it = std::find_if(refused_.begin(), refused_.end(),
                                 [&](auto& r) { return r.get() == &request; });
    if (it == refused_.end()) return inner_.cancel(request);
    // This drops the gate's share, so the caller must hold its own for the writes below.
    refused_.erase(it);
    request.error = "cancelled";
    request.done = true;
}

}  // namespace host
