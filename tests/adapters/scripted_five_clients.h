/*
 * Scripts five libraries whose clients are each a single object, unlike AdMob and Audience
 * Network, which hand out ad objects. Every client turns calls on that object into ScriptedAd
 * entries made through `c.make`, and installs listeners on them that translate scripted events
 * into the library's own callbacks or messages. When the test answers a load or ends a show, those
 * listeners run, and some start the next load at once. Clients that load by themselves keep the
 * last consent they were told, because no adapter request carries it for them.
 */
#pragma once
// The Unity Ads, Chartboost, ironSource, AppLovin and StartApp libraries of
// ScriptedClients. Each keeps the habits of its library that the adapters
// rely on: Unity Ads and ironSource load (and retry) by themselves, Chartboost
// caches again after a show, AppLovin reports in text messages, StartApp holds
// one ad at a time. Loads and shows go through the shared scripted ads, so
// the test answers and ends them as it does for the other two.
#include <functional>
#include <memory>
#include <string>

#include "tests/adapters/scripted_clients.h"

namespace adapter_test {

// Both full-screen placements exist and start loading from `initialize`, so an adapter only asks
// whether they are ready. The banner is different: it is made by the first `load_banner` and loads
// only on request.
struct ScriptedClients::Unity final : platform::ads::UnityAdsClient {
    explicit Unity(ScriptedClients& c) : c(c) {}
    void set_consent(Consent consent) override {
        c.tell("unityad", consent);
        // Used for the loads the client starts itself. It is read when such a load begins, so a
        // change applies from the next one, and a client that was never told loads as
        // non-personalised.
        this->consent = consent;
    }
    bool is_supported() const override { return true; }
    void initialize(const std::string&, bool) override {
        if (video) return;  // the first initialisation holds for the run
        video = placement("video", AdFormat::Interstitial);
        rewarded = placement("rewardedVideo", AdFormat::Rewarded);
    }
    bool is_ready(const std::string& name) const override {
        const ScriptedAd* ad = find(name);
        return ad && ad->loaded;
    }
    bool is_showable(const std::string& name) const override { return is_ready(name); }
    void show(const std::string& name, const AdRequest& request, FinishHandler on_finish) override {
        ScriptedAd* ad = find(name);
        // The handler is kept only when the ad really goes on screen. For an unknown or unloaded
        // placement it is dropped and never called.
        if (ad && scripted_show(*ad, request)) finish[name] = std::move(on_finish);
    }
    void initialize_advertisement(const std::string&) override {}
    void load_banner(const std::string& name, const AdRequest& request,
                     std::function<void()> on_loaded,
                     std::function<void(const std::string&)> on_error) override {
        // One banner object serves the whole run and keeps the name of its first load. A later
        // load under another name reuses it, and `find` still knows it only by the first.
        if (!banner) banner = c.make("unityad", AdFormat::Banner, name);
        banner->listener.loaded = std::move(on_loaded);
        banner->listener.failed = std::move(on_error);
        scripted_load(*banner, request);
    }
    void show_banner(const std::string&, const AdRequest&, std::function<void()> on_shown,
                     std::function<void()>) override {
        // `on_shown` fires only on the change from hidden to visible, so repeated calls on a
        // banner already showing do nothing. The show is not recorded in `shows`.
        if (banner && banner->loaded && !banner->visible) {
            banner->visible = true;
            if (on_shown) on_shown();
        }
    }
    void hide_banner() override {
        // The banner stays loaded, so it can be shown again without a new load.
        if (banner) banner->visible = false;
    }

    std::shared_ptr<ScriptedAd> placement(const std::string& name, AdFormat format) {
        auto ad = c.make("unityad", format, name);
        // The listeners below live inside the ad, so they hold it by raw pointer; a shared_ptr
        // would form a cycle.
        ScriptedAd* raw = ad.get();
        // Only marks the ad. The new load is made when the test calls `retry_due_loads`, so a
        // failing network does not spin inside `answer`.
        ad->listener.failed = [raw](const std::string&) { raw->retry_due = true; };
        ad->listener.rewarded = [this, name] { completed[name] = true; };
        ad->listener.closed = [this, raw, name] {
            // Taken out of the map before it is called, so the entry is free for the next show. If
            // nothing was stored, the lookup gives an empty handler, which the check below skips.
            FinishHandler f = std::move(finish[name]);
            finish.erase(name);
            const bool done = completed[name];
            // Reset so a reward counts for one show only. A show ended with `completed` true sets
            // the flag and reports Completed; the next, ended with false, finds it cleared and
            // reports Skipped.
            completed[name] = false;
            // Reloaded before the handler is told, so a handler that asks `is_ready` sees the
            // placement as not ready until the test answers.
            scripted_load(*raw, {consent, std::nullopt});
            if (f)
                f(done ? platform::ads::VideoOutcome::Completed
                       : platform::ads::VideoOutcome::Skipped);
        };
        scripted_load(*ad, {consent, std::nullopt});
        return ad;
    }
    // Returns a pointer that is not owned, or null for a name the client does not know, including
    // both placements before `initialize`.
    ScriptedAd* find(const std::string& name) const {
        if (name == "video") return video.get();
        if (name == "rewardedVideo") return rewarded.get();
        if (banner && name == banner->unit) return banner.get();
        return nullptr;
    }

    ScriptedClients& c;
    Consent consent = Consent::NonPersonalized;
    std::shared_ptr<ScriptedAd> video, rewarded, banner;
    // Handlers of shows now on screen, by placement name; an entry is removed when its show
    // closes.
    std::map<std::string, FinishHandler> finish;
    std::map<std::string, bool> completed;
};

// Nothing loads until an adapter asks for it; the client caches by itself only after a show, and
// only with auto-cache on. Locations are ignored: there is one interstitial and one rewarded
// video, whatever location is named.
struct ScriptedClients::Chartboost final : platform::ads::ChartboostClient {
    explicit Chartboost(ScriptedClients& c) : c(c) {}
    void set_consent(Consent consent) override {
        c.tell("chartboost", consent);
        this->consent = consent;
    }
    void create(const std::string& app_id, const std::string&) override {
        // A second `create` is ignored, so the first app id, stored as the unit of both ads, holds
        // for the run.
        if (interstitial) return;
        interstitial = make(AdFormat::Interstitial, app_id);
        rewarded = make(AdFormat::Rewarded, app_id);
        rewarded->listener.rewarded = [this] {
            // Because the loop goes over a copy, a handler unsubscribed during the pass is still
            // called in it, and one added during the pass waits for the next reward.
            auto handlers = completed;  // a handler may unsubscribe while it runs
            for (auto& [key, handler] : handlers) handler(kDefaultLocation, 10);
        };
    }
    void set_auto_cache_ads(bool on) override { auto_cache = on; }
    bool has_interstitial(const std::string&) const override {
        return interstitial && interstitial->loaded;
    }
    void cache_interstitial(const std::string&, const AdRequest& request) override {
        cache(interstitial.get(), request);
    }
    void show_interstitial(const std::string&, const AdRequest& request) override {
        if (interstitial) scripted_show(*interstitial, request);
    }
    bool has_rewarded_video(const std::string&) const override {
        return rewarded && rewarded->loaded;
    }
    void cache_rewarded_video(const std::string&, const AdRequest& request) override {
        cache(rewarded.get(), request);
    }
    void show_rewarded_video(const std::string&, const AdRequest& request) override {
        if (rewarded) scripted_show(*rewarded, request);
    }
    int subscribe_rewarded_video_completed(RewardHandler handler) override {
        // Keys count up from 1 and are never reused, so an old key cannot remove a later
        // subscriber.
        completed[next_key] = std::move(handler);
        return next_key++;
    }
    void unsubscribe_rewarded_video_completed(int key) override { completed.erase(key); }

    std::shared_ptr<ScriptedAd> make(AdFormat format, const std::string& app_id) {
        auto ad = c.make("chartboost", format, app_id);
        ScriptedAd* raw = ad.get();
        ad->listener.closed = [this, raw] {
            // The setting is read when the ad closes, so `set_auto_cache_ads` can come after
            // `create` and still take effect.
            if (auto_cache) cache(raw, {consent, std::nullopt});
        };
        return ad;
    }
    static void cache(ScriptedAd* ad, const AdRequest& request) {
        // Asking again while a load is pending or an ad is ready does nothing, so repeated
        // requests do not add to `loads` or throw away a ready ad. After a failure or a show both
        // flags are false, and the next request goes through. A null ad means `create` has not
        // run.
        if (ad && !ad->load_pending && !ad->loaded) scripted_load(*ad, request);
    }

    ScriptedClients& c;
    Consent consent = Consent::NonPersonalized;
    bool auto_cache = false;
    std::shared_ptr<ScriptedAd> interstitial, rewarded;
    std::map<int, RewardHandler> completed;
    int next_key = 1;
};

// The two formats behave differently: the rewarded video loads, retries and reloads by itself,
// while the interstitial loads only when asked. The interstitial has no listener, so an adapter
// learns of its load by polling `is_interstitial_ready`.
struct ScriptedClients::IronSource final : platform::ads::IronSourceClient {
    explicit IronSource(ScriptedClients& c) : c(c) {}
    void set_consent(Consent consent) override {
        c.tell("ironsource", consent);
        this->consent = consent;
    }
    void report_app_started() override {}
    void set_client_side_callbacks(bool) override {}
    std::string advertiser_id() const override { return "scripted-advertiser"; }
    void validate_integration() override {}
    void set_user_id(const std::string&) override {}
    void init(const std::string& app_key) override {
        if (interstitial) return;
        interstitial = c.make("ironsource", AdFormat::Interstitial, app_key);
        rewarded = c.make("ironsource", AdFormat::Rewarded, app_key);
        ScriptedAd* raw = rewarded.get();
        rewarded->listener.failed = [raw](const std::string&) { raw->retry_due = true; };
        rewarded->listener.closed = [this, raw] { scripted_load(*raw, {consent, std::nullopt}); };
        rewarded->listener.rewarded = [this] {
            // Looked up when the reward arrives, so the listener may be set or replaced after
            // `init`.
            if (on_rewarded) on_rewarded();
        };
        // Starts inside `init`, so the consent has to be told before it to apply to this first
        // load.
        scripted_load(*rewarded, {consent, std::nullopt});
    }
    void on_application_pause(bool) override {}
    bool is_interstitial_ready() const override { return interstitial && interstitial->loaded; }
    void load_interstitial(const AdRequest& request) override {
        // Ignored before `init` and while a load is pending. An interstitial that is already
        // loaded is given up for the new request and is not ready again until that is answered.
        if (interstitial && !interstitial->load_pending) scripted_load(*interstitial, request);
    }
    void show_interstitial(const AdRequest& request) override {
        if (interstitial) scripted_show(*interstitial, request);
    }
    bool is_rewarded_video_available() const override { return rewarded && rewarded->loaded; }
    void show_rewarded_video(const AdRequest& request) override {
        if (rewarded) scripted_show(*rewarded, request);
    }
    void set_rewarded_video_listener(std::function<void()> handler) override {
        on_rewarded = std::move(handler);
    }

    ScriptedClients& c;
    Consent consent = Consent::NonPersonalized;
    std::shared_ptr<ScriptedAd> interstitial, rewarded;
    std::function<void()> on_rewarded;
};

struct ScriptedClients::AppLovin final : platform::ads::AppLovinClient {
    explicit AppLovin(ScriptedClients& c) : c(c) {}
    void set_consent(Consent consent) override { c.tell("applovin", consent); }
    // Copied into each ad as its unit when that ad is first used, so the key has to be set before
    // then; later changes do not reach ads that exist.
    void set_sdk_key(const std::string& key) override { this->key = key; }
    void initialize_sdk() override {}
    void set_test_ads_enabled(const std::string&) override {}
    void set_event_receiver(const std::string&, MessageHandler handler) override {
        // One receiver serves all formats, and the last one set replaces the one before.
        receiver = std::move(handler);
    }
    void set_rewarded_video_username(const std::string&) override {}
    void preload_interstitial(const AdRequest& request) override {
        ScriptedAd& ad = ad_for(interstitial, AdFormat::Interstitial);
        if (!ad.load_pending) scripted_load(ad, request);
    }
    bool has_preloaded_interstitial() const override {
        return interstitial && interstitial->loaded;
    }
    void show_interstitial(const AdRequest& request) override {
        // A show before any preload creates the ad object but displays nothing and sends no
        // message.
        scripted_show(ad_for(interstitial, AdFormat::Interstitial), request);
    }
    void load_rewarded_interstitial(const AdRequest& request) override {
        ScriptedAd& ad = ad_for(rewarded, AdFormat::Rewarded);
        if (!ad.load_pending) scripted_load(ad, request);
    }
    bool is_rewarded_interstitial_ready() const override { return rewarded && rewarded->loaded; }
    void show_rewarded_interstitial(const AdRequest& request) override {
        scripted_show(ad_for(rewarded, AdFormat::Rewarded), request);
    }
    void preload_banner(const AdRequest& request) override {
        ScriptedAd& ad = ad_for(banner, AdFormat::Banner);
        // Skipped for a loaded banner because a new load would clear `visible` and take the banner
        // off the screen.
        if (!ad.loaded && !ad.load_pending) scripted_load(ad, request);
    }
    void show_banner(float, float, const AdRequest& request) override {
        ScriptedAd& ad = ad_for(banner, AdFormat::Banner);
        // A banner that is not ready is loaded, not shown, and does not appear by itself once
        // filled. The first call starts the load, a second one while it is pending does nothing,
        // and after a fill the next call shows it.
        if (ad.loaded)
            scripted_show(ad, request);
        else if (!ad.load_pending)
            scripted_load(ad, request);
    }
    void hide_banner() override {
        if (banner) banner->visible = false;
    }

    // Every ad of the library reports through the same messages.
    ScriptedAd& ad_for(std::shared_ptr<ScriptedAd>& slot, AdFormat format) {
        if (slot) return *slot;
        // Made on first use and kept for the run, so each format has one ad object whose `loads`
        // and `shows` build up.
        slot = c.make("applovin", format, key);
        slot->listener.loaded = [this, format] { send("LOADED", format); };
        slot->listener.failed = [this, format](const std::string&) { send("LOADFAILED", format); };
        slot->listener.shown = [this, format] { send("DISPLAYED", format); };
        slot->listener.closed = [this, format] { send("HIDDEN", format); };
        slot->listener.rewarded = [this, format] { send("REWARDAPPROVEDINFO|10|coins", format); };
        return *slot;
    }
    void send(const std::string& message, AdFormat about) {
        // The format travels beside the text because the same messages serve all three. Without a
        // receiver they are dropped.
        if (receiver) receiver(message, about);
    }

    ScriptedClients& c;
    std::string key;
    MessageHandler receiver;
    std::shared_ptr<ScriptedAd> interstitial, rewarded, banner;
};

// `current` is the only ad the adapter can show. Display and video handlers belong to the client,
// not to the ad, so they carry over from one load to the next.
struct ScriptedClients::StartApp final : platform::ads::StartAppClient {
    explicit StartApp(ScriptedClients& c) : c(c) {}
    void set_consent(Consent consent) override { c.tell("startapp", consent); }
    void load_ad(AdMode mode, const AdRequest& request, AdListener ad_events) override {
        // An ad on screen keeps its display events until it closes.
        if (current && !current->visible) current->destroyed = true;
        // The ad replaced here stays in `ads`. If it was waiting it is already destroyed, so
        // `answer` passes over it; if it was on screen it can still close through `display`.
        current =
            c.make("startapp",
                   mode == AdMode::RewardedVideo ? AdFormat::Rewarded : AdFormat::Interstitial, "");
        current->listener.loaded = std::move(ad_events.loaded);
        current->listener.failed = std::move(ad_events.failed);
        current->listener.shown = [this] {
            // Read when the event fires, since display events are handed over with the show, after
            // this listener was installed.
            if (display.shown) display.shown();
        };
        current->listener.closed = [this] {
            if (display.closed) display.closed();
        };
        current->listener.rewarded = [this] {
            if (video_completed) video_completed();
        };
        scripted_load(*current, request);
    }
    void show_ad(const AdRequest& request, AdListener display_events) override {
        // Replaced even when the show then fails or there is no ad. The overload without events
        // leaves the earlier handlers in place.
        display = std::move(display_events);
        if (current) scripted_show(*current, request);
    }
    void show_ad(const AdRequest& request) override {
        if (current) scripted_show(*current, request);
    }
    void show_splash(const AdRequest& request) override {
        // Kept apart from `current`, so a splash neither replaces nor uses up the adapter's ad. It
        // is still a "startapp" interstitial, so `answer`, `shows` and `finish_shows` for that
        // format include it.
        auto splash = c.make("startapp", AdFormat::Interstitial, "splash");
        ScriptedAd* raw = splash.get();
        // Shows itself as soon as the test fills it. The request is copied because the listener
        // runs after this call has returned.
        splash->listener.loaded = [raw, request] { scripted_show(*raw, request); };
        scripted_load(*splash, request);
    }
    void set_video_listener(std::function<void()> on_completed) override {
        video_completed = std::move(on_completed);
    }

    ScriptedClients& c;
    std::shared_ptr<ScriptedAd> current;
    AdListener display;
    std::function<void()> video_completed;
};

}  // namespace adapter_test
