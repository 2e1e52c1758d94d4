/*
 * Lets a test play the part of the ad networks behind the adapters. The adapters call the client
 * interfaces; each ad they ask for goes through `make`, which keeps a ScriptedAd in `ads` and
 * shares it with the wrapper handed back. Loads and shows only change flags and record requests on
 * that shared state. The test then moves things on with `answer`, `finish_shows` and
 * `retry_due_loads`, which read the flags and fire the listeners. Consent is tracked beside this,
 * so a test can tell whether it arrived before a network's first ad.
 */
#include "tests/adapters/scripted_clients.h"

#include "tests/adapters/scripted_five_clients.h"

namespace adapter_test {

// Puts the ad back to waiting: whatever was loaded or on screen is given up until `answer` settles
// the new request. A destroyed ad is left alone and the request is not recorded, so `loads` holds
// only requests that took effect.
void scripted_load(ScriptedAd& ad, const AdRequest& r) {
    if (ad.destroyed) return;
    ad.loads.push_back(r);
    ad.load_pending = true;
    ad.loaded = false;
    ad.visible = false;
    // Cleared so that one failure leads to one retry, even if the adapter loads again before
    // `retry_due_loads` runs.
    ad.retry_due = false;
}

bool scripted_show(ScriptedAd& ad, const AdRequest& r) {
    if (ad.destroyed || !ad.loaded) return false;
    ad.shows.push_back(r);
    ad.visible = true;
    // A full-screen ad is spent by its show, while a banner stays loaded and can be shown again.
    // For a loaded interstitial the first call returns true and records one show; a second call
    // without a new load returns false and the count stays at 1.
    if (ad.format != AdFormat::Banner) ad.loaded = false;
    return true;
}

namespace {

using namespace platform::ads;

// The wrappers call this as `adapter_test::load`, because inside a class with its own `load` the
// bare name would find the member instead.
void load(ScriptedAd& ad, const AdRequest& r) {
    scripted_load(ad, r);
}

bool show(ScriptedAd& ad, const AdRequest& r) {
    return scripted_show(ad, r);
}

class AdmobView final : public AdmobBannerView {
  public:
    explicit AdmobView(std::shared_ptr<ScriptedAd> ad) : ad_(std::move(ad)) {}
    // Released is gone, as with the library's own objects.
    ~AdmobView() override { ad_->destroyed = true; }
    void set_listener(AdListener l) override {
        // A loaded view shows itself, as the library's do.
        auto outer = l.loaded;
        // Captures a raw pointer because the lambda is stored in the ad itself; a shared_ptr here
        // would make the ad own itself and never be freed. Visibility is set before the adapter's
        // handler runs, so a `hide()` made in that handler still holds.
        l.loaded = [ad = ad_.get(), outer] {
            ad->visible = true;
            if (outer) outer();
        };
        ad_->listener = std::move(l);
    }
    void load(const AdRequest& r) override { adapter_test::load(*ad_, r); }
    // Sets the flag directly and records nothing, so `shows()` does not count AdMob banners; look
    // at `visible` instead.
    void show(const AdRequest&) override {
        if (!ad_->destroyed && ad_->loaded) ad_->visible = true;
    }
    void hide() override { ad_->visible = false; }
    void destroy() override { ad_->destroyed = true, ad_->visible = false; }

  private:
    std::shared_ptr<ScriptedAd> ad_;
};

class AdmobInter final : public AdmobInterstitial {
  public:
    explicit AdmobInter(std::shared_ptr<ScriptedAd> ad) : ad_(std::move(ad)) {}
    // Released is gone, as with the library's own objects.
    ~AdmobInter() override { ad_->destroyed = true; }
    void set_listener(AdListener l) override { ad_->listener = std::move(l); }
    void load(const AdRequest& r) override { adapter_test::load(*ad_, r); }
    void show(const AdRequest& r) override { adapter_test::show(*ad_, r); }
    // `visible` is left as it is, so an interstitial destroyed on screen is later taken off by
    // `finish_shows` without any event.
    void destroy() override { ad_->destroyed = true; }

  private:
    std::shared_ptr<ScriptedAd> ad_;
};

class AdmobVideo final : public AdmobRewardedVideo {
  public:
    explicit AdmobVideo(std::shared_ptr<ScriptedAd> ad) : ad_(std::move(ad)) {}
    void set_listener(AdListener l) override { ad_->listener = std::move(l); }
    void load(const AdRequest& r, const std::string& unit) override {
        // The same object serves every unit, so the latest one replaces the earlier. After loads
        // for "a" and then "b", `loads()` lists both requests under "b".
        ad_->unit = unit;
        adapter_test::load(*ad_, r);
    }
    void show(const AdRequest& r) override { adapter_test::show(*ad_, r); }
    bool is_loaded() const override { return ad_->loaded; }

  private:
    std::shared_ptr<ScriptedAd> ad_;
};

// One wrapper for the three Audience Network objects with a plain listener.
template <class Base>
class FbObject : public Base {
  public:
    explicit FbObject(std::shared_ptr<ScriptedAd> ad) : ad_(std::move(ad)) {}
    // Released is gone, as with the library's own objects.
    ~FbObject() override { ad_->destroyed = true; }
    void register_owner(engine::GameObject&) override {}
    void set_listener(AdListener l) override { ad_->listener = std::move(l); }
    void load(const AdRequest& r) override { adapter_test::load(*ad_, r); }
    void dispose() override { ad_->destroyed = true, ad_->visible = false; }

  protected:
    std::shared_ptr<ScriptedAd> ad_;
};

// Stands apart from FbObject because its `set_listener` takes the interface's own Listener type,
// of which only the `ad` part is kept and fired.
class FbInter final : public FbInterstitialAd {
  public:
    explicit FbInter(std::shared_ptr<ScriptedAd> ad) : ad_(std::move(ad)) {}
    // Released is gone, as with the library's own objects.
    ~FbInter() override { ad_->destroyed = true; }
    void register_owner(engine::GameObject&) override {}
    void set_listener(Listener l) override { ad_->listener = std::move(l.ad); }
    void load(const AdRequest& r) override { adapter_test::load(*ad_, r); }
    void show(const AdRequest& r) override { adapter_test::show(*ad_, r); }
    void dispose() override { ad_->destroyed = true; }

  private:
    std::shared_ptr<ScriptedAd> ad_;
};

class FbVideo final : public FbObject<FbRewardedVideoAd> {
  public:
    using FbObject::FbObject;
    void show(const AdRequest& r) override { adapter_test::show(*ad_, r); }
};

class FbView final : public FbObject<FbAdView> {
  public:
    using FbObject::FbObject;
    void show(float, float y, const AdRequest&) override {
        if (ad_->destroyed || !ad_->loaded) return;
        ad_->visible = true;
        // Kept so a test can check the vertical placement; the horizontal one is ignored.
        ad_->shown_y = y;
    }
};

}  // namespace

struct ScriptedClients::Admob final : AdmobClient {
    explicit Admob(ScriptedClients& c) : c(c) {}
    void set_consent(Consent consent) override { c.tell("admob", consent); }
    std::unique_ptr<AdmobBannerView> create_banner_view(const std::string& unit, AdmobAdSize,
                                                        AdmobAdPosition position) override {
        auto ad = c.make("admob", AdFormat::Banner, unit);
        ad->position = position;
        return std::make_unique<AdmobView>(ad);
    }
    std::unique_ptr<AdmobInterstitial> create_interstitial(const std::string& unit) override {
        return std::make_unique<AdmobInter>(c.make("admob", AdFormat::Interstitial, unit));
    }
    AdmobRewardedVideo& rewarded_video() override {
        // Made on first access and then kept, so merely asking for the video counts as AdMob's
        // first ad object in the consent check. The unit stays empty until the first load names
        // it.
        if (!video) video = std::make_unique<AdmobVideo>(c.make("admob", AdFormat::Rewarded, ""));
        return *video;
    }
    ScriptedClients& c;
    std::unique_ptr<AdmobVideo> video;
};

struct ScriptedClients::Fb final : AudienceNetworkClient {
    explicit Fb(ScriptedClients& c) : c(c) {}
    void set_consent(Consent consent) override { c.tell("fb", consent); }
    std::unique_ptr<FbInterstitialAd> create_interstitial(const std::string& id) override {
        return std::make_unique<FbInter>(c.make("fb", AdFormat::Interstitial, id));
    }
    std::unique_ptr<FbRewardedVideoAd> create_rewarded_video(const std::string& id) override {
        return std::make_unique<FbVideo>(c.make("fb", AdFormat::Rewarded, id));
    }
    std::unique_ptr<FbAdView> create_banner_view(const std::string& id) override {
        return std::make_unique<FbView>(c.make("fb", AdFormat::Banner, id));
    }
    std::unique_ptr<FbNativeAd> create_native_ad(const std::string&) override { return nullptr; }
    // A fixed density of two pixels per dp: 100 pixels give 50 dp.
    float device_pixels_to_dp(float pixels) const override { return pixels / 2; }
    ScriptedClients& c;
};

// The clients receive `*this` while `told_` and `early_`, declared after them, are not yet
// constructed. Their constructors may therefore store the reference but must not call `tell` or
// `make`.
ScriptedClients::ScriptedClients()
    : admob_(std::make_unique<Admob>(*this)),
      fb_(std::make_unique<Fb>(*this)),
      unity_(std::make_unique<Unity>(*this)),
      chartboost_(std::make_unique<Chartboost>(*this)),
      ironsource_(std::make_unique<IronSource>(*this)),
      applovin_(std::make_unique<AppLovin>(*this)),
      startapp_(std::make_unique<StartApp>(*this)) {}
// Defined here because the unique_ptr members need the complete client types to delete them, and
// the header only declares those.
ScriptedClients::~ScriptedClients() = default;

platform::ads::AdClients ScriptedClients::clients() {
    return {admob_.get(),      fb_.get(),       unity_.get(),   chartboost_.get(),
            ironsource_.get(), applovin_.get(), startapp_.get()};
}

std::optional<Consent> ScriptedClients::told(const std::string& network) const {
    auto it = told_.find(network);
    if (it == told_.end()) return std::nullopt;
    return it->second;
}

void ScriptedClients::retry_due_loads() {
    // `loads.back()` relies on a load having been recorded; `retry_due` is set only by failure
    // listeners, which fire after one. The retry repeats that last request unchanged, including
    // its consent.
    for (const auto& a : ads)
        if (a->retry_due && !a->destroyed) scripted_load(*a, a->loads.back());
}

std::shared_ptr<ScriptedAd> ScriptedClients::make(const std::string& network, AdFormat format,
                                                  const std::string& unit) {
    // Decided once per object and never undone: telling the consent later does not remove the
    // network from `early_`.
    if (!told(network)) early_.insert(network);
    auto ad = std::make_shared<ScriptedAd>();
    ad->network = network;
    ad->format = format;
    ad->unit = unit;
    ads.push_back(ad);
    return ad;
}

std::vector<std::shared_ptr<ScriptedAd>> ScriptedClients::of(const std::string& network,
                                                             AdFormat format) const {
    // Returns a copy, so callers can fire handlers that create ads, and so grow `ads`, without
    // upsetting their own loop.
    std::vector<std::shared_ptr<ScriptedAd>> out;
    for (const auto& a : ads)
        if (a->network == network && a->format == format) out.push_back(a);
    return out;
}

std::vector<std::pair<std::string, AdRequest>> ScriptedClients::loads(const std::string& network,
                                                                      AdFormat format) const {
    // In the order they were made; an object loaded again (the AdMob video) lists all its loads.
    std::vector<std::pair<std::string, AdRequest>> out;
    // Grouped by object in order of creation, not by time across objects. If A loads r1, B loads
    // r2 and A loads r3, the result is r1, r3, r2.
    for (const auto& a : of(network, format))
        for (const auto& r : a->loads) out.emplace_back(a->unit, r);
    return out;
}

int ScriptedClients::shows(const std::string& network, AdFormat format) const {
    int n = 0;
    for (const auto& a : of(network, format)) n += static_cast<int>(a->shows.size());
    return n;
}

void ScriptedClients::answer(const std::string& network, AdFormat format, bool fill,
                             const std::string& error) {
    // Each round takes a fresh list, so loads started by handlers are answered too. The bound
    // stops an adapter that reloads on every failure: one such ad gets 16 failures and is then
    // left pending.
    for (int round = 0; round < 16; ++round) {
        bool any = false;
        for (const auto& a : of(network, format)) {
            if (!a->load_pending || a->destroyed) continue;
            any = true;
            // Both flags are settled before the handler runs; a load the handler starts sets
            // `load_pending` again and must not be overwritten afterwards.
            a->load_pending = false;
            a->loaded = fill;
            AdListener l = a->listener;  // a handler may replace the object's listener
            if (fill && l.loaded) l.loaded();
            if (!fill && l.failed) l.failed(error);
        }
        if (!any) return;
    }
}

void ScriptedClients::finish_shows(const std::string& network, AdFormat format, bool completed) {
    for (const auto& a : of(network, format)) {
        if (!a->visible) continue;
        // Cleared before the events, so an ad that a handler puts back on screen stays there.
        a->visible = false;
        if (a->destroyed) continue;  // its screen goes quietly
        AdListener l = a->listener;
        if (l.shown) l.shown();
        // The reward has to come before the close, since the Unity Ads client decides between
        // completed and skipped in its `closed` handler.
        if (completed && l.rewarded) l.rewarded();
        if (l.closed) l.closed();
    }
}

}  // namespace adapter_test
