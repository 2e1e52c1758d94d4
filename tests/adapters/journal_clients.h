/*
 * Puts a recording layer between the ad adapters and the simulated ironSource, AppLovin and
 * StartApp clients. The three wrappers implement the same platform interfaces as the clients they
 * cover, so an adapter takes either one without knowing. Wrappers built on the same Journal add to
 * one list, which keeps the order of calls across networks as well as within one. A test builds
 * the journal, then the wrappers, sets each `inner`, and only then lets the adapters run.
 */
#pragma once
// Client libraries that note each call an adapter makes ("name(args)" in one
// journal, in order) and pass it on to the simulated client underneath, so a
// test sees both what was asked and what the network did with it.
#include <string>
#include <vector>

#include "platform/ads/applovin_client.h"
#include "platform/ads/ironsource_client.h"
#include "platform/ads/startapp_client.h"

namespace five_networks {

// Plain shared record with no locking, so calls have to be noted from one thread at a time.
// Entries stay in the order of arrival until `clear()`, which lets a test drop the start-up calls
// and look only at what follows.
struct Journal {
    std::vector<std::string> calls;
    void note(std::string call) { calls.push_back(std::move(call)); }
    /// The calls that start with `prefix`.
    std::vector<std::string> starting(const std::string& prefix) const;
    void clear() { calls.clear(); }
};

/// "p" for a personalised request, "n" for one that is not.
std::string consent_mark(platform::ads::Consent consent);

class JournalIronSource final : public platform::ads::IronSourceClient {
  public:
    explicit JournalIronSource(Journal& journal) : j_(journal) {}
    // Not owned: the wrapper never deletes it. It is null after construction because the
    // constructor takes only the journal, so it has to be set before the first call that is passed
    // on, and its target has to outlive the wrapper's use.
    platform::ads::IronSourceClient* inner = nullptr;

    void set_consent(platform::ads::Consent consent) override;
    void report_app_started() override;
    void set_client_side_callbacks(bool on) override;
    std::string advertiser_id() const override;
    void validate_integration() override;
    void set_user_id(const std::string& user_id) override;
    void init(const std::string& app_key) override;
    void on_application_pause(bool paused) override;
    bool is_interstitial_ready() const override;
    void load_interstitial(const platform::ads::AdRequest& request) override;
    void show_interstitial(const platform::ads::AdRequest& request) override;
    bool is_rewarded_video_available() const override;
    void show_rewarded_video(const platform::ads::AdRequest& request) override;
    void set_rewarded_video_listener(std::function<void()> on_rewarded) override;

  private:
    // A reference, so the journal must outlive the wrapper. It also lets the const queries, such
    // as `is_interstitial_ready`, add entries without a `mutable` member.
    Journal& j_;
};

class JournalAppLovin final : public platform::ads::AppLovinClient {
  public:
    explicit JournalAppLovin(Journal& journal) : j_(journal) {}
    platform::ads::AppLovinClient* inner = nullptr;

    void set_consent(platform::ads::Consent consent) override;
    void set_sdk_key(const std::string& key) override;
    void initialize_sdk() override;
    void set_test_ads_enabled(const std::string& enabled) override;
    void set_event_receiver(const std::string& name, MessageHandler handler) override;
    void set_rewarded_video_username(const std::string& name) override;
    void preload_interstitial(const platform::ads::AdRequest& request) override;
    bool has_preloaded_interstitial() const override;
    void show_interstitial(const platform::ads::AdRequest& request) override;
    void load_rewarded_interstitial(const platform::ads::AdRequest& request) override;
    bool is_rewarded_interstitial_ready() const override;
    void show_rewarded_interstitial(const platform::ads::AdRequest& request) override;
    void preload_banner(const platform::ads::AdRequest& request) override;
    void show_banner(float x, float y, const platform::ads::AdRequest& request) override;
    void hide_banner() override;

  private:
    Journal& j_;
};

class JournalStartApp final : public platform::ads::StartAppClient {
  public:
    explicit JournalStartApp(Journal& journal) : j_(journal) {}
    platform::ads::StartAppClient* inner = nullptr;

    void set_consent(platform::ads::Consent consent) override;
    void load_ad(AdMode mode, const platform::ads::AdRequest& request,
                 platform::ads::AdListener ad_events) override;
    // The overload with a listener and the one without are separate entry points of the interface,
    // so each needs its own override to be seen by the wrapper.
    void show_ad(const platform::ads::AdRequest& request,
                 platform::ads::AdListener display_events) override;
    void show_ad(const platform::ads::AdRequest& request) override;
    void show_splash(const platform::ads::AdRequest& request) override;
    void set_video_listener(std::function<void()> on_completed) override;

  private:
    Journal& j_;
};

}  // namespace five_networks
