/*
 * Drives one native ad panel from the moment it is shown until it is hidden. Showing it asks the
 * controller which network leads: AdMob's big banner may take the place, otherwise a short wait
 * leads to an Audience Network load. A failed load moves along the identifier chain through
 * `check1` and `check2`, then to the big banner or the house GIF. A successful one fills the texts
 * and, after a polling wait, settles the banner or splash timing. Hiding stops the routines,
 * releases the buttons and drops the ad, so the next showing begins anew.
 */
#include "ads/native/native_ad_panel.h"

#include "ads/crosspromo/full_inster_image_controller.h"
#include "ads/mediation/ad_calling_helper.h"
#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/native/native_button_lock.h"
#include "ads/native/native_click_fill.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/ad_request_now.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/startup/orveclocal.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"
#include "platform/services.h"

using ZebAdSdk::AdIDs;
using ZebAdSdk::OrvexAds;

namespace {

constexpr int kStartupScene = 1;
// The panel's own background while its ad is on screen: (50, 50, 50), alpha 250 on a full-screen
// slot and 150 elsewhere; fully transparent while nothing is shown.
constexpr float kShade = 50.0f / 255.0f;

AdsMainManagerController* controller() {
    return AdsMainManagerController::instance;
}

void set_shown(engine::GameObject* o, bool on) {
    if (o) o->set_active(on);
}

template <class C>
void set_shown(C* c, bool on) {
    if (c) c->object().set_active(on);
}

// Takes the first object tagged as main camera that carries the component. Other scenes may have
// none, so callers must handle null.
Orveclocal* startup_controller(engine::Engine& engine) {
    for (engine::GameObject* o : engine.find_with_tag("MainCamera"))
        if (auto* c = o->get_component<Orveclocal>()) return c;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void NativeAdTest::when_created() {
    reload = false;
    nativeID.clear();
}

// The first showing follows creation at once, every later one a hide: each starts afresh.
void NativeAdTest::when_shown() {
    set_up();
}

void NativeAdTest::when_hidden() {
    hide_steps();
}

void NativeAdTest::when_destroyed() {
    events_.next();
    if (nativeAd) nativeAd->dispose();
    nativeAd.reset();
    // A panel shown later may already have put itself in `native_ins`; only the panel still
    // registered there clears it.
    if (native_ins == this) native_ins = nullptr;
}

void NativeAdTest::hide_steps() {
    // This also stops a pending `unlock_after`, which is why the buttons are released by hand
    // further down.
    stop_all_routines();
    // A `ready_to_native` routine started on another object is not stopped by the line above; it
    // reads this flag after its wait and ends.
    IsPanelShowing = false;
    if (AdsMainManagerController* c = controller()) c->is_nativebanercheck = false;
    reload = true;
    set_shown(gif_splash(), false);
    // A panel that goes while its lock still holds would leave the screen without buttons.
    native_panel::unlock_buttons(engine(), btn_Array);
    events_.next();
    if (nativeAd) nativeAd->dispose();
    nativeAd.reset();
    nativeAd_loaded = false;
}

void NativeAdTest::set_up() {
    show_ad_content(false);
    admobFail = false;
    fbFail = false;
    native_ins = this;
    // Until `native_Start` is set the panel only blanks itself and registers as the current one;
    // nothing is requested.
    if (!native_Start) return;

    IsPanelShowing = true;
    AdsMainManagerController* c = controller();
    // Without a controller the fallback text matches neither "admob" nor "fb", so the panel stays
    // blank.
    const std::string lead = c ? c->Get_Native_Priority(object().tag()) : "no_namefound";
    if (lead == "admob") {
        if (OrvexAds::FBBtnInteractableFill && native_panel::is_in_game(Adplace))
            native_panel::unlock_buttons(engine(), btn_Array);
        show_ad_content(false);
        // Where the big banner stands in, the Audience Network ad gets its turn only when the
        // banner fails (the AdMob adapter starts ReadyToNative then).
        if (OrvexAds::AdmobBigBanner && ask_big_banner(true) != BigBanner::SwitchOff) return;
    } else if (lead != "fb") {
        return;
    }
    // Reached when Audience Network leads, or when AdMob leads but its big banner is off, either
    // overall or for this kind.
    start_routine(ReadyToNative());
}

// ---------------------------------------------------------------- the wait before the ad

engine::Routine NativeAdTest::ReadyToNative() {
    return ready_to_native(this);
}

void NativeAdTest::ReadyToNative(engine::Component& runner) {
    // On another object the routine may outlive this panel: it serves the current one.
    runner.start_routine(ready_to_native(&runner == this ? this : nullptr));
}

engine::Routine NativeAdTest::ready_to_native(NativeAdTest* panel) {
    co_await engine::WaitForRealSeconds{kReadyWait};
    // The panel may have been hidden during the wait, so the state is tested again before anything
    // loads.
    if (!IsPanelShowing) co_return;
    // A house ad on screen keeps the native ad from loading; only `nativeShowing` records that the
    // turn came.
    if (FullInster_ImageController::HomeadIsShowing) {
        nativeShowing = true;
        co_return;
    }
    if (panel)
        panel->showfbNative();
    else if (native_ins)
        native_ins->showfbNative();
}

// ---------------------------------------------------------------- showing

void NativeAdTest::showfbNative() {
    AdNetworkRegistry::admob_screen().clear_IsBigBannerShowing();
    if (Adplace == Adplacementtype::SplashLeft) temp_clickrate = native_panel::ClickFill::adjust();
    if (native_panel::is_in_game(Adplace)) {
        // Set before the lock and the delay tests below, which read it, as does `delayed` later.
        is_curr_panel = true;
        AdCallingHelper::PanelActivate = true;
    }
    if (OrvexAds::FBBtnInteractableFill && is_curr_panel) {
        native_panel::lock_buttons(engine(), btn_Array, callToActionButton);
        // The timed release bounds the lock, so the buttons come back even if the load never
        // answers. A final failure can release them earlier.
        start_routine(unlock_after(kLockFor));
    }
    show_ad_content(false);

    const bool delay_place = Adplace == Adplacementtype::SplashLeft ||
                             Adplace == Adplacementtype::LoadingLeft ||
                             Adplace == Adplacementtype::FullScreen;
    // The button starts out unresponsive wherever a delay applies. With `FBDelayFill` on,
    // SplashLeft gets false, while a Pause panel depends on `FBDelayPanelFill` instead.
    if (callToActionButton)
        callToActionButton->interactable = !((OrvexAds::FBDelayFill && delay_place) ||
                                             (OrvexAds::FBDelayPanelFill && is_curr_panel));

    // Each case ends in one of three ways: a load, the house GIF with a return, or a break to the
    // final failure step below the switch.
    switch (nativetype) {
        case NativeAdtype::Splashloading:
            if (!OrvexAds::FBloadingFill) break;
            // The right splash panel loads no ad of its own but still sets the splash timer to 5
            // seconds.
            if (in_startup_scene() && Adplace == Adplacementtype::SplashRight) extend_splash(5);
            if (engine::GameObject* gif = gif_splash()) {
                show_ad_content(false);
                gif->set_active(true);
            }
            return;
        case NativeAdtype::Simple:
            nativeID = AdIDs::FBNativeID.value_or("");
            check1 = check2 = true;
            LoadAd();
            return;
        case NativeAdtype::FullScreen:
            // Both flags are set because this kind has an identifier only at the last step. A
            // failed load then goes straight to the fallbacks without a retry.
            check1 = check2 = true;
            LoadAd();
            return;
        case NativeAdtype::Panel:
            if (!OrvexAds::FBpanelFill) {
                show_ad_content(false);
                set_shown(gif_splash(), true);
                return;
            }
            [[fallthrough]];
        default:
            if (!native_panel::kind_allowed(nativetype)) break;
            // Clearing both flags starts the chain at the custom identifier, leaving up to two
            // further attempts after a failure.
            check1 = check2 = false;
            LoadAd();
            return;
    }
    // A kind its configuration does not allow ends where three failed loads would.
    check1 = check2 = true;
    // The null error marks a refusal by configuration, so no load error is logged.
    failed(nullptr);
}

void NativeAdTest::LoadAd() {
    // When the chain has nothing for this step, `nativeID` keeps its earlier value and is used as
    // it stands.
    if (std::optional<std::string> id = native_panel::chain_id(nativetype, check1, check2))
        nativeID = *id;
    engine::Debug::Log("FBID +++++++++++++++++++  nativeID " + nativeID);
    platform::ads::AudienceNetworkClient* client = services().ads.audience_network;
    if (!client) return;
    events_.next();
    nativeAd_loaded = false;
    nativeAd = client->create_native_ad(nativeID);
    nativeAd->register_owner(object());
    platform::ads::AdListener l;
    l.loaded = events_.handler([this] { loaded(); });
    l.failed = events_.handler([this](const std::string& error) { failed(&error); });
    // The listener is in place before `load` is called, so even an immediate answer reaches the
    // panel.
    nativeAd->set_listener(std::move(l));
    nativeAd->load(adapters::request_now(native_panel::placement_of_tag(object().tag())));
}

void NativeAdTest::loaded() {
    // Tells the client which screen areas belong to the media, the button and the icon. A missing
    // object yields a default rectangle.
    nativeAd->register_for_interaction(
        screen_rect(mediaView),
        screen_rect(callToActionButton ? &callToActionButton->object() : nullptr),
        screen_rect(iconImage));
    NativeLoaded = true;
    nativeAd_loaded = true;
    engine::Debug::Log("---Images loaded.");
    // Must be reset before `is_nativeadload` starts, since that routine counts its polls here and
    // an earlier ad may have left a count behind.
    count_coverdelaytime = 0;
    if (in_startup_scene() && Adplace == Adplacementtype::SplashLeft) extend_splash(8);

    show_ad_content(true);
    // A panel layout may lack some of these texts, so a null target is skipped.
    auto fill = [](engine::Text* t, std::string text) {
        if (t) t->text = std::move(text);
    };
    fill(advertiserName, nativeAd->advertiser_name());
    fill(socialContext, nativeAd->social_context());
    fill(body, nativeAd->body());
    fill(sponsored, nativeAd->sponsored_label());
    if (callToActionButton)
        fill(callToActionButton->object().get_component_in_children<engine::Text>(),
             nativeAd->call_to_action());
    start_routine(is_nativeadload());
}

bool NativeAdTest::delayed() const {
    return (Adplace == Adplacementtype::SplashLeft && OrvexAds::FBDelayFill) ||
           (OrvexAds::FBDelayPanelFill && is_curr_panel) ||
           (OrvexAds::FBDelayLoadingFill && Adplace == Adplacementtype::LoadingLeft);
}

engine::Routine NativeAdTest::is_nativeadload() {
    for (;;) {
        // An undelayed panel normally leaves on the first pass, because `loaded` has already set
        // `nativeAd_loaded`. A delayed one ignores that flag and waits out `kDelayedPolls` polls,
        // each `kPollEvery` long in real time.
        if (delayed() ? count_coverdelaytime >= kDelayedPolls
                      : nativeAd_loaded || count_coverdelaytime >= kUndelayedPolls)
            break;
        ++count_coverdelaytime;
        co_await engine::WaitForRealSeconds{kPollEvery};
    }
    event_sucessnativeAD();
}

void NativeAdTest::event_sucessnativeAD() {
    if (in_startup_scene() && Adplace == Adplacementtype::SplashLeft) {
        if (Orveclocal* o = startup_controller(engine()))
            o->setnextscentimer(8);
        else
            engine::Debug::Log("main camera or orvecal not found");
    } else if (AdsMainManagerController* c = controller()) {
        // While this flag is set, the placement hooks do not bring the banner back after a house
        // ad, so it cannot return over the native ad. `hide_steps` and `showGif` clear it.
        c->is_nativebanercheck = true;
        c->hide_Banner();
        c->hide_Banner();
    }
    show_ad_content(true);
    // Buttons are released 4 seconds after this point when panels are delayed and 2 seconds
    // otherwise. This runs beside the release started in `showfbNative`, so whichever is due first
    // unlocks them.
    if (native_panel::is_in_game(Adplace))
        start_routine(unlock_after(OrvexAds::FBDelayPanelFill ? 4.0f : 2.0f));
}

void NativeAdTest::failed(const std::string* error) {
    if (error) engine::Debug::Log("Native ad failed to load with error: " + *error);
    // The flag is set before `LoadAd` because the identifier is picked from it. Starting with both
    // clear, the first failure loads the plain identifier, the second the "All" one, and the third
    // passes both tests and reaches the fallbacks.
    if (!check1) {
        check1 = true;
        LoadAd();
        return;
    }
    if (!check2) {
        check2 = true;
        LoadAd();
        return;
    }
    if (OrvexAds::FBBtnInteractableFill && native_panel::is_in_game(Adplace))
        native_panel::unlock_buttons(engine(), btn_Array);
    show_ad_content(false);
    if (in_startup_scene() && Adplace == Adplacementtype::SplashLeft)
        if (Orveclocal* o = startup_controller(engine())) o->on_secondsplash();
    fbFail = true;
    // If AdMob has already failed for this showing, the big banner is not asked again and the GIF
    // takes the place. This keeps two failing networks from handing the panel back and forth.
    if (!admobFail && OrvexAds::AdmobBigBanner && ask_big_banner(false) != BigBanner::SwitchOff)
        return;
    showGif();
}

// Picks the switch that governs this kind and requests the banner if it is on. Callers treat only
// `SwitchOff` as leave to go on; `NotForKind` ends their path just as `Asked` does.
NativeAdTest::BigBanner NativeAdTest::ask_big_banner(bool log_kind) {
    bool on = false;
    switch (nativetype) {
        case NativeAdtype::StartSplash:
            on = OrvexAds::AdmobBigBannerSplash;
            break;
        case NativeAdtype::Levelloading:
            if (log_kind) engine::Debug::Log("Loading Banner");
            on = OrvexAds::AdmobBigBannerLoading;
            break;
        case NativeAdtype::Exit:
        case NativeAdtype::Success:
        case NativeAdtype::Fail:
        case NativeAdtype::Pause:
            if (log_kind) engine::Debug::Log("Panel Banner");
            on = OrvexAds::AdmobBigBannerPanel;
            break;
        default:
            return BigBanner::NotForKind;
    }
    if (!on) return BigBanner::SwitchOff;
    AdNetworkRegistry::admob_screen().request_Big_banner();
    return BigBanner::Asked;
}

void NativeAdTest::showGif() {
    AdNetworkRegistry::admob_screen().clear_IsBigBannerShowing();
    // No native ad stands in for the banner any more, so the hooks may load it again.
    if (AdsMainManagerController* c = controller()) c->is_nativebanercheck = false;
    set_shown(gif_splash(), true);
}

// ---------------------------------------------------------------- controls

void NativeAdTest::openAdchoicelink() {
    // The link is read only from an ad that has finished loading.
    if (nativeAd && nativeAd_loaded) engine::Application::open_url(nativeAd->ad_choices_link());
}

void NativeAdTest::on_smartbanner() {
    AdNetworkRegistry::admob_screen().request_smart_banner();
}

// ---------------------------------------------------------------- helpers

engine::Routine NativeAdTest::unlock_after(float seconds) {
    // Uses real seconds, so the release does not depend on the game's time scale. Hiding the panel
    // cancels it.
    co_await engine::WaitForRealSeconds{seconds};
    native_panel::unlock_buttons(engine(), btn_Array);
}

void NativeAdTest::show_ad_content(bool on) {
    content_shown_ = on;
    set_shown(adChoices, on);
    set_shown(sponsored, on);
    set_shown(advertiserName, on);
    set_shown(body, on);
    set_shown(socialContext, on);
    set_shown(callToActionButton, on);
    if (auto* background = object().get_component<engine::Image>()) {
        // Colour channels run from 0 to 1, so 150 becomes about 0.59 and the full-screen 250 about
        // 0.98.
        const float alpha = Adplace == Adplacementtype::FullScreen ? 250.0f : 150.0f;
        background->color =
            on ? engine::Color{kShade, kShade, kShade, alpha / 255.0f} : engine::Color{0, 0, 0, 0};
    }
}

bool NativeAdTest::in_startup_scene() const {
    return engine::SceneManager::active_index() == kStartupScene;
}

void NativeAdTest::extend_splash(float seconds) {
    if (Orveclocal* o = startup_controller(engine())) o->setnextscentimer(seconds);
}

platform::ads::ScreenRect NativeAdTest::screen_rect(const engine::GameObject* o) const {
    // The size comes from the object alone, while the position adds up the offsets of the object
    // and all its ancestors. An offset of (10, 20) inside a parent at (300, 400) gives (310, 420).
    // Objects without a RectTransform add nothing.
    platform::ads::ScreenRect r;
    if (!o) return r;
    if (auto* t = o->get_component<engine::RectTransform>()) {
        r.width = t->width;
        r.height = t->height;
    }
    for (const engine::GameObject* at = o; at; at = at->parent())
        if (auto* t = at->get_component<engine::RectTransform>()) {
            r.x += t->x;
            r.y += t->y;
        }
    return r;
}

bool NativeAdTest::house_gif_shown() const {
    const engine::GameObject* gif = gif_splash();
    // Tests the whole hierarchy: a GIF switched on under an inactive parent does not count as
    // shown.
    return gif && gif->active_in_hierarchy();
}

// Looked up by name on each call; a panel without such a child yields null, which the callers
// accept.
engine::GameObject* NativeAdTest::gif_splash() const {
    return object().find("GifSplash");
}
