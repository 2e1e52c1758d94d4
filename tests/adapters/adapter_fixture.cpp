/*
 * Drives the ad adapters without any real ad library, through two backends behind one interface.
 * One advances simulated networks in steps of 1/60 s and answers queries from their event log; the
 * other delivers scripted answers between frames and reads the script's own records. AdapterRun
 * lists an added network's row, makes the backend, puts its clients into the services and only
 * then builds the engine over them. The scene registered there holds the ad manager, and start()
 * brings it up. Ad identifiers and switches are shared globals, so the constructor sets them anew
 * for each run.
 */
#include "tests/adapters/adapter_fixture.h"

#include <map>
#include <nlohmann/json.hpp>

namespace adapter_test {
namespace {

using host::ads::Network;

// The lookup's result is dereferenced unchecked, so the token must name a network already listed.
// For an added network this means its row is listed before the backend is constructed.
Network network_of(const std::string& token) {
    return *host::ads::network_from_token(token);
}

class SimulatedBackend final : public ClientBackend {
  public:
    explicit SimulatedBackend(const AddedNetwork* added) : ads_(&log_, profile(), 7) {
        // loads() and shown() are answered from recorded events, so recording is on before a
        // client can ask for anything.
        log_.set_recording(true);
        if (added) {
            added_token_ = added->row.token;
            added_ = added->simulated(ads_.simulation(), network_of(added_token_));
        }
    }
    platform::ads::AdClients clients() override {
        platform::ads::AdClients c = ads_.clients();
        // Only a plain pointer is handed out; added_ keeps ownership, so the returned clients must
        // not be used after this backend is gone.
        if (added_) c.added[added_token_] = added_.get();
        return c;
    }
    void will_fill(const std::string& network, AdFormat format, bool fill) override {
        ads_.simulation().steer(network_of(network), format,
                                fill ? host::ads::FillSteer::Fill : host::ads::FillSteer::NoFill);
    }
    // Two seconds make 120 steps, ten times the 0.2 s latency set in profile(), which leaves room
    // for a chain where each load starts after the one before it failed.
    void settle(const std::function<void()>& frame) override { pass(2, frame); }
    void pass(double seconds, const std::function<void()>& frame) override {
        // Adding 0.5 rounds to the nearest whole step: 0.29 s gives 17.4, hence 17 steps. Zero
        // seconds runs no step and no frame.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            ads_.step(1.0 / 60);
            // While an ad covers the screen only the networks advance; the game's frames resume
            // once it is gone.
            if (!ads_.covering()) frame();
        }
    }
    std::vector<SeenLoad> loads(const std::string& network, AdFormat format) const override {
        std::vector<SeenLoad> out;
        for (const auto& e : log_.recorded())
            if (is(e, network, format) && e["op"] == "load")
                out.push_back({e["id"].get<std::string>(), e["personalized"].get<bool>()});
        return out;
    }
    // The placement is filled in only when the event carries one, so a show without a placement
    // does not compare equal to one at placement 0.
    std::vector<SeenLoad> shown(const std::string& network, AdFormat format) const override {
        std::vector<SeenLoad> out;
        for (const auto& e : log_.recorded())
            if (is(e, network, format) && e["op"] == "show")
                out.push_back({e["id"].get<std::string>(), e["personalized"].get<bool>(),
                               e.contains("placement")
                                   ? std::optional<int>(e["placement"].get<int>())
                                   : std::nullopt});
        return out;
    }
    int shows(const std::string& network, AdFormat format) const override {
        return static_cast<int>(shown(network, format).size());
    }
    // Ends whatever covers the screen, whichever network and format are named. Shows last one
    // second here, about 60 steps; the limit of 600 keeps an ad that never closes from hanging the
    // test. The single frame afterwards lets the game react, and it runs even if nothing was on
    // screen.
    void finish_shows(const std::string&, AdFormat, const std::function<void()>& frame) override {
        for (int i = 0; i < 600 && ads_.covering(); ++i) ads_.step(1.0 / 60);
        frame();
    }
    std::optional<Consent> told_at_start(const std::string&) const override { return std::nullopt; }
    host::ads::SimulatedAdNetworks* simulated() override { return &ads_; }

  private:
    static bool is(const nlohmann::json& e, const std::string& network, AdFormat format) {
        // The kind is compared first, so network and format are read only from ad events:
        // operator[] on a const json value needs the key to exist.
        return e["kind"] == "ad" && e["network"] == network &&
               e["format"] == platform::ads::format_token(format);
    }
    // Answers in a fifth of a second, ads on screen for one; nothing fills unless steered.
    static host::ads::AdProfile profile() {
        host::ads::AdProfile p = host::ads::AdProfile::empty();
        for (Network n : host::ads::networks())
            for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
                auto& fp = p.at(n, f);
                // Equal bounds make the delay fixed, so the number of steps before an answer does
                // not vary between loads.
                fp.latency_min = fp.latency_max = 0.2;
                fp.show_seconds = 1;
                fp.complete = 1;
                fp.click = 0;
                fp.error = "No fill.";
            }
        return p;
    }

    // Declared before ads_, which is given its address, and therefore destroyed after it.
    engine::EventLog log_;
    host::ads::SimulatedAdNetworks ads_;
    std::string added_token_;
    std::unique_ptr<platform::ads::NetworkClient> added_;
};

// Works without a clock: settle() and pass() deliver answers for the network and format pairs set
// through will_fill, then run a frame. Loads of other pairs wait for the test to answer them
// through scripted().
class ScriptedBackend final : public ClientBackend {
  public:
    explicit ScriptedBackend(const AddedNetwork* added) {
        if (added) {
            added_token_ = added->row.token;
            added_ = added->scripted(scripted_);
        }
    }
    platform::ads::AdClients clients() override {
        platform::ads::AdClients c = scripted_.clients();
        if (added_) c.added[added_token_] = added_.get();
        return c;
    }
    void will_fill(const std::string& network, AdFormat format, bool fill) override {
        modes_[{network, format}] = fill;
    }
    void settle(const std::function<void()>& frame) override {
        // A load started during a frame is answered in the next round. What the fourth frame
        // starts is still pending on return.
        for (int i = 0; i < 4; ++i) {
            for (const auto& [key, fill] : modes_) scripted_.answer(key.first, key.second, fill);
            frame();
        }
    }
    std::vector<SeenLoad> loads(const std::string& network, AdFormat format) const override {
        std::vector<SeenLoad> out;
        for (const auto& [id, r] : scripted_.loads(network, format))
            out.push_back({id, r.consent == Consent::Personalized});
        return out;
    }
    int shows(const std::string& network, AdFormat format) const override {
        return scripted_.shows(network, format);
    }
    std::vector<SeenLoad> shown(const std::string& network, AdFormat format) const override {
        std::vector<SeenLoad> out;
        // Goes through the ads and then each ad's own shows, so an object shown twice gives two
        // entries with the same unit.
        for (const auto& a : scripted_.of(network, format))
            for (const auto& r : a->shows)
                out.push_back({a->unit, r.consent == Consent::Personalized});
        return out;
    }
    void pass(double seconds, const std::function<void()>& frame) override {
        scripted_.retry_due_loads();
        // Seconds only set the number of rounds here: pass(1, frame) gives 60 rounds, each
        // delivering answers before its frame.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            for (const auto& [key, fill] : modes_) scripted_.answer(key.first, key.second, fill);
            frame();
        }
    }
    void finish_shows(const std::string& network, AdFormat format,
                      const std::function<void()>& frame) override {
        scripted_.finish_shows(network, format);
        frame();
    }
    std::optional<Consent> told_at_start(const std::string& network) const override {
        // Consent that did not come before the start reads as nothing, so comparing with an
        // expected value checks the order as well as the value.
        if (!scripted_.consent_came_first(network)) return std::nullopt;
        return scripted_.told(network);
    }

    ScriptedClients* scripted() override { return &scripted_; }

  private:
    // The added client is made over this object, so it is declared first and outlives added_.
    ScriptedClients scripted_;
    std::map<std::pair<std::string, AdFormat>, bool> modes_;
    std::string added_token_;
    std::unique_ptr<platform::ads::NetworkClient> added_;
};

}  // namespace

std::unique_ptr<ClientBackend> make_backend(BackendKind kind, const AddedNetwork* added) {
    if (kind == BackendKind::Simulated) return std::make_unique<SimulatedBackend>(added);
    return std::make_unique<ScriptedBackend>(added);
}

// The token is kept only if the row was really added. Otherwise it stays empty and the destructor
// leaves the list alone.
ListedRow::ListedRow(const AddedNetwork* added) {
    if (added && platform::ads::add_ad_network(added->row)) token_ = added->row.token;
}

ListedRow::~ListedRow() {
    if (!token_.empty()) platform::ads::remove_ad_network(token_);
}

// Distinct texts let a test tell from a load's id which identifier the adapter chose, as the
// interstitial chain tests do.
void set_identifiers() {
    using ZebAdSdk::AdIDs;
    AdIDs::AdmobInterID = "admob-inter";
    AdIDs::AdmobInter_HighID = "admob-inter-high";
    AdIDs::AdmobInter_CustomID = "admob-inter-custom";
    AdIDs::AdmobVideoID = "admob-video";
    AdIDs::AdmobNormalBannerID = "admob-banner";
    AdIDs::AdmobBannerID = "admob-smart";
    AdIDs::AdmobBigBannerID = "admob-big";
    AdIDs::FBInter_CustomID = "fb-inter-custom";
    AdIDs::FBInterID = "fb-inter";
    AdIDs::FBInter_AllID = "fb-inter-all";
    AdIDs::FBInterExit_CustomID = "fb-exit-custom";
    AdIDs::FBInterExitID = "fb-exit";
    AdIDs::FBInterExit_AllID = "fb-exit-all";
    AdIDs::FBInterPanel_CustomID = "fb-panel-custom";
    AdIDs::FBInterPanelID = "fb-panel";
    AdIDs::FBInterPanel_AllID = "fb-panel-all";
    AdIDs::FBVideoID_Custom = "fb-video-custom";
    AdIDs::FBVideoID = "fb-video";
    AdIDs::FBVideoID_All = "fb-video-all";
    AdIDs::FBBannerID = "fb-banner";
    AdIDs::UnityAdID = "unity-game";
    AdIDs::ChartAppID = "chartboost-app";
    AdIDs::ChartSignID = "chartboost-sign";
    AdIDs::IronSourceId = "ironsource-key";
    AdIDs::AppLovinId = "applovin-key";
}

// Members are initialized in the order the header declares them: run state is reset, the row is
// listed, and then the backend may look up the row's token.
AdapterRun::AdapterRun(BackendKind kind, const AddedNetwork* added)
    : row(added), backend(make_backend(kind, added)) {
    services.store = &store;
    services.device = &device;
    services.facebook = &facebook;
    services.ads = backend->clients();
    facebook.init(nullptr);
    set_identifiers();
    ZebAdSdk::OrvexAds::AdmobFill = true;
    engine = std::make_unique<testkit::OwnedEngine>(services);
    engine->events().set_recording(true);
    // The lambda keeps the added pointer and uses it when the scene is built, after this
    // constructor has returned.
    engine->register_scene(1, "Splash", [added](engine::Scene& s) {
        engine::GameObject& manager = s.create("AdManager");
        app::scenes::build_ad_manager(manager);
        if (added) added->add_adapter(manager);
    });
}

// The engine goes first, while the clients, services and listed row its objects use still exist.
AdapterRun::~AdapterRun() {
    engine.reset();
}

// Scene 1 is the one registered by the constructor. A test that needs another switch value, such
// as AdmobFill off, sets it between construction and this call.
void AdapterRun::start() {
    engine->start(1);
    frame();
}

// Keeps the stored setting and the clients in step: the number is stored as given, and the clients
// are told its converted form.
void AdapterRun::store_consent(int consent_ad) {
    store.set_int("ConsentAd", consent_ad);
    platform::ads::tell_consent(services.ads, platform::ads::consent_from_setting(consent_ad));
}

// Counts log events whose text matches exactly, repeats included; each match adds 1. The kind is
// checked before the text, since other events need not have one.
int AdapterRun::logged(const std::string& text) const {
    int n = 0;
    for (const auto& e : engine->events().recorded()) n += e["kind"] == "log" && e["text"] == text;
    return n;
}

}  // namespace adapter_test
