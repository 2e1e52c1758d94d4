#pragma once
// The native ad panel. A screen carries one wherever a native ad may show
// (splash, loading screens, the in-game panels, a full-screen slot). When it
// is set up it asks the mediation controller which network leads native ads
// for its tag ("Loading", "Splash", "Panal"), then after a wait of 2 s of
// real time shows an Audience Network native ad through the identifier chain
// (three identifiers, each failure moving on at once), or the AdMob big
// banner in its place, or, when both have failed, its child "GifSplash".
//
// What it must guarantee:
//  - the class-wide fields are the seam's (NativePanelSeam), so the start-up
//    and the main menu set them before any panel exists, and the panel set up
//    last is the one every other layer talks to;
//  - all of its waits run in real time: they go on while the time scale is 0
//    under a pause or result panel;
//  - hiding the panel stops its routines and drops its ad; showing it again
//    starts afresh with neither network marked failed;
//  - buttons it locks are given back: after the ad has succeeded (2 s, or 4 s
//    under FBDelayPanelFill), at once on the final failure, after 7 s at the
//    latest, and when the panel is hidden while they are still locked.
#include <memory>
#include <string>
#include <vector>

#include "ads/mediation/native_panel_seam.h"
#include "ads/native/native_ad_ids.h"
#include "ads/sdk/ad_object_events.h"
#include "platform/ads/audience_network_client.h"
#include "platform/engine/component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class NativeAdTest : public engine::Component, public NativePanel {
  public:
    // ---------------------------------------------------------------- class-wide
    static inline NativePanel*& native_ins = NativePanelSeam::native_ins;
    static inline bool& native_Start = NativePanelSeam::native_Start;
    static inline bool& IsPanelShowing = NativePanelSeam::IsPanelShowing;
    static inline bool& nativeShowing = NativePanelSeam::nativeShowing_;
    static inline bool& NativeLoaded = NativePanelSeam::NativeLoaded_;

    /// Real seconds between set-up and the ad's turn.
    static constexpr float kReadyWait = 2;
    /// Real seconds between two polls of a loaded ad.
    static constexpr float kPollEvery = 0.3f;
    /// Polls a delayed panel makes before it declares success; the bound of an undelayed one.
    static constexpr int kDelayedPolls = 12;
    static constexpr int kUndelayedPolls = 15;
    /// Real seconds the button lock holds at the longest.
    static constexpr float kLockFor = 7;

    // ---------------------------------------------------------------- set in the scene
    NativeAdtype nativetype = NativeAdtype::Simple;
    Adplacementtype Adplace = Adplacementtype::SplashLeft;
    engine::Text* socialContext = nullptr;
    engine::Text* advertiserName = nullptr;
    engine::Text* body = nullptr;
    engine::Text* sponsored = nullptr;
    /// Where the client library draws the media and the icon.
    engine::GameObject* mediaView = nullptr;
    engine::GameObject* iconImage = nullptr;
    /// Carries a Text below it for the ad's call to action.
    engine::Button* callToActionButton = nullptr;
    /// The ad-choices badge; its button opens the ad's link.
    engine::GameObject* adChoices = nullptr;

    // ---------------------------------------------------------------- state
    std::unique_ptr<platform::ads::FbNativeAd> nativeAd;
    /// The ad held has loaded.
    bool nativeAd_loaded = false;
    bool reload = false;
    int count_coverdelaytime = 0;
    std::string nativeID;
    bool admobFail = false;
    bool fbFail = false;
    bool check1 = false;
    bool check2 = false;
    bool is_curr_panel = false;
    int temp_clickrate = 0;
    std::vector<engine::Button*> btn_Array;

    std::string type_name() const override { return "NativeAdTest"; }
    void when_created() override;
    void when_shown() override;
    void when_hidden() override;
    void when_destroyed() override;

    /// Waits 2 s of real time, then shows the ad unless a house ad is up (then it waits for it).
    engine::Routine ReadyToNative();
    void showfbNative() override;
    void showGif() override;
    void openAdchoicelink();
    void on_smartbanner();
    void LoadAd();

    // ---------------------------------------------------------------- as the others reach it
    void set_admobFail() override { admobFail = true; }
    bool fb_failed() const override { return fbFail; }
    void ReadyToNative(engine::Component& runner) override;
    void run_hide_steps() override { hide_steps(); }

    /// The ad's texts, badge and call to action are on screen.
    bool ad_content_shown() const { return content_shown_; }
    /// The panel's house GIF stands in its place (both networks failed).
    bool house_gif_shown() const;

  private:
    void set_up();
    void hide_steps();
    void show_ad_content(bool on);
    void loaded();
    void failed(const std::string* error);
    void event_sucessnativeAD();
    engine::Routine is_nativeadload();
    engine::Routine unlock_after(float seconds);
    /// ReadyToNative's body; `panel` is null when it runs for whichever panel is current then.
    static engine::Routine ready_to_native(NativeAdTest* panel);
    enum class BigBanner { Asked, SwitchOff, NotForKind };
    /// Asks the AdMob adapter for the big banner in the panel's place when the kind has one
    /// and its switch is on; `log_kind` writes the kind's line first (set-up only).
    BigBanner ask_big_banner(bool log_kind);
    bool delayed() const;
    bool in_startup_scene() const;
    void extend_splash(float seconds);
    platform::ads::ScreenRect screen_rect(const engine::GameObject* o) const;
    engine::GameObject* gif_splash() const;

    bool content_shown_ = false;
    adapters::AdObjectEvents events_;
};
