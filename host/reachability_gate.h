#pragma once
// A phone without a network fails every web request to the network at once.
// The gate stands in front of the real transport and does the same while the
// simulated phone reports no reachability; files (file:// and paths) still load.
#include <memory>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/web_transport.h"

namespace host {

class ReachabilityGate final : public platform::WebTransport {
  public:
    /// Borrows both; they must outlive the gate.
    ReachabilityGate(platform::WebTransport& inner, const platform::Device& device)
        : inner_(inner), device_(device) {}

    /// Network addresses (http or https, the scheme in any case) fail with "Network is
    /// unreachable" on the next poll while offline.
    std::shared_ptr<platform::WebRequest> get(const std::string& url) override;
    std::shared_ptr<platform::WebRequest> get(const std::string& url,
                                              platform::WebContent content) override;
    void poll() override;
    /// Refused requests are ready at once; otherwise the inner transport waits.
    bool wait(double max_seconds) override { return !refused_.empty() || inner_.wait(max_seconds); }
    int pending() const override { return inner_.pending() + static_cast<int>(refused_.size()); }
    void cancel(platform::WebRequest& request) override;

  private:
    /// The request refused for being offline, or nullptr when `url` may go to the inner one.
    std::shared_ptr<platform::WebRequest> refuse(const std::string& url);

    platform::WebTransport& inner_;
    const platform::Device& device_;
    std::vector<std::shared_ptr<platform::WebRequest>> refused_;
};

}  // namespace host
