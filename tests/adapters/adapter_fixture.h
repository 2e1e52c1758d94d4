#pragma once
// A small run for the adapter tests: an engine over in-memory services, the
// whole ad manager object (controller, hooks' helpers and the adapters) on a
// scene of its own, and the client libraries behind one of two backends: the
// simulated networks, or clients the test scripts by hand.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/orvex_ads.h"
#include "app/scenes/ad_layer_objects.h"
#include "host/ads/simulated_ad_networks.h"
#include "host/recording_analytics.h"
#include "host/simulated_device.h"
#include "host/sqlite_settings_store.h"
#include "platform/ads/ad_networks.h"
#include "platform/engine/event_log.h"
#include "platform/engine/run_state.h"
#include "platform/services.h"
#include "tests/adapters/scripted_clients.h"
#include "tests/support/engine_handle.h"

namespace adapter_test {

/// One load as the network saw it.
struct SeenLoad {
    std::string id;
    bool personalized = false;
    std::optional<int> placement;  ///< where a placement asked
    bool operator==(const SeenLoad&) const = default;
};

/// The client libraries under the adapters, and what the test asks of them.
class ClientBackend {
  public:
    virtual ~ClientBackend() = default;
    virtual platform::ads::AdClients clients() = 0;
    /// Loads of `network` and `format` answer filled (or not) from now on.
    virtual void will_fill(const std::string& network, AdFormat format, bool fill) = 0;
    /// Lets every answer due arrive, running `frame` between deliveries.
    virtual void settle(const std::function<void()>& frame) = 0;
    virtual std::vector<SeenLoad> loads(const std::string& network, AdFormat format) const = 0;
    virtual int shows(const std::string& network, AdFormat format) const = 0;
    /// Every show of `network` and `format` the network accepted, in order.
    virtual std::vector<SeenLoad> shown(const std::string& network, AdFormat format) const = 0;
    /// Lets `seconds` pass for the clients, running `frame` between steps.
    virtual void pass(double seconds, const std::function<void()>& frame) = 0;
    /// Full-screen ads of `network` and `format` on screen end, watched to the end.
    virtual void finish_shows(const std::string& network, AdFormat format,
                              const std::function<void()>& frame) = 0;
    /// What the client of `network` was told before it started; nothing when unseen.
    virtual std::optional<Consent> told_at_start(const std::string& network) const = 0;
    /// The simulated networks, when they are the backend.
    virtual host::ads::SimulatedAdNetworks* simulated() { return nullptr; }
    /// The scripted clients, when they are the backend.
    virtual ScriptedClients* scripted() { return nullptr; }
};

/// A network a test adds to the list for its run, beside the shipped seven:
/// its row, its client over either backend, and its adapter on the ad manager object.
struct AddedNetwork {
    platform::ads::AdNetworkInfo row;
    std::function<std::unique_ptr<platform::ads::NetworkClient>(host::ads::AdSimulation&,
                                                                host::ads::Network)>
        simulated;
    std::function<std::unique_ptr<platform::ads::NetworkClient>(ScriptedClients&)> scripted;
    std::function<void(engine::GameObject& ad_manager)> add_adapter;
};

enum class BackendKind { Simulated, Scripted };
/// The clients of the shipped seven and, when `added` is given, of that network too
/// (whose row must be listed by then).
std::unique_ptr<ClientBackend> make_backend(BackendKind kind, const AddedNetwork* added = nullptr);

/// The identifiers the configuration gives, one distinct text each.
void set_identifiers();

struct FreshRunState {
    FreshRunState() { engine::reset_run_state(); }
};

/// The row of an added network, listed while the run lives.
class ListedRow {
  public:
    explicit ListedRow(const AddedNetwork* added);
    ~ListedRow();
    ListedRow(const ListedRow&) = delete;
    ListedRow& operator=(const ListedRow&) = delete;

  private:
    std::string token_;
};

class AdapterRun {
  public:
    /// `added`, when given, outlives the run.
    explicit AdapterRun(BackendKind kind, const AddedNetwork* added = nullptr);
    ~AdapterRun();
    /// Creates the ad manager object and runs its first frame.
    void start();
    void frame() { engine->frame(1.0 / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void settle() {
        backend->settle([this] { frame(); });
    }
    void seconds(double s) {
        backend->pass(s, [this] { frame(); });
    }
    AdsMainManagerController& controller() { return *AdsMainManagerController::instance; }
    /// The player's choice changes as the consent panels change it: stored, and told to every
    /// client.
    void store_consent(int consent_ad);
    int logged(const std::string& text) const;

    FreshRunState fresh;
    ListedRow row;
    std::unique_ptr<ClientBackend> backend;
    platform::Services services;
    host::SqliteSettingsStore store{":memory:"};
    host::SimulatedDevice device{services.settings};
    host::RecordingFacebookClient facebook;
    std::unique_ptr<testkit::OwnedEngine> engine;
};

}  // namespace adapter_test
