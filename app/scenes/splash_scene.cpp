// "Splash": the start-up scene. The controller sits on the object tagged
// "MainCamera", where the ad layer finds it; the other objects are the ones it
// drives: the loading bar, the loading words, the disclaimer and the splash
// pictures, and the start-up objects of the ad layer (home-ad panel, popup
// backdrop, native ad panels, GIF cache object, ad manager template).
#include <algorithm>

#include "ads/crosspromo/my_gif_handler.h"
#include "ads/startup/orveclocal.h"
#include "app/scenes/ad_layer_objects.h"
#include "app/scenes/native_ad_panels.h"
#include "app/scenes/scene_common.h"
#include "app/scenes/startup_scenes.h"
#include "app/scenes/ui_kit.h"
#include "consent/privacy_text_getter.h"
#include "game/shell/popup_view.h"
#include "platform/engine/audio.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"

namespace app::scenes {

using ui::Rect;

namespace {

// Fills the bar at the pace its "Barspeed" sets: at the starting 0.2 it is full after
// about 25 s, the latest exit; the faster speeds of a leaving splash fill it at once.
class LoadingBarFill : public engine::Component {
  public:
    engine::Animator* animator = nullptr;
    engine::Image* fill = nullptr;
    void every_frame() override {
        if (!animator || !fill) return;
        const float rate = animator->get_float("Barspeed") / 5.0f;
        fill->set_fill_amount(
            std::min(1.0f, fill->fill_amount() + rate * engine::Time::delta_time()));
    }
};

engine::GameObject& hidden_panel(engine::GameObject& parent, const std::string& name, Rect r,
                                 const std::string& caption) {
    engine::GameObject& p = ui::panel(parent, name, r);
    ui::label(p, "Text", {0, 0, r.w, r.h}, caption, 26);
    p.set_active(false);
    return p;
}

engine::GameObject& hidden_group(engine::GameObject& parent, const std::string& name, Rect r) {
    engine::GameObject& g = ui::group(parent, name, r);
    g.set_active(false);
    return g;
}

engine::GameObject& loading_bar(engine::GameObject& canvas) {
    engine::GameObject& bar = ui::panel(canvas, "LoadingBar", {290, 610, 700, 26}, ui::kDark);
    auto& animator = bar.add_component<engine::Animator>();
    engine::GameObject& fill = ui::panel(bar, "Fill", {3, 3, 694, 20}, ui::kButton);
    auto& image = *fill.get_component<engine::Image>();
    image.fill = engine::Image::Fill::Horizontal;
    image.set_fill_amount(0);
    auto& filler = bar.add_component<LoadingBarFill>();
    filler.animator = &animator;
    filler.fill = &image;
    return bar;
}

}  // namespace

void build_splash(engine::Scene& scene, const Content& content) {
    add_game_id(scene);
    engine::GameObject& canvas = add_canvas(scene, "Splash");
    ui::panel(canvas, "Background", {0, 0, 1280, 720}, {0.09f, 0.27f, 0.45f, 1});
    // Between the top corners, where a medium rectangle may stand in for the native ad.
    ui::title(canvas, "Title", {360, 20, 560, 80}, content.texts.splash.title, 56);
    engine::GameObject& splash = ui::group(canvas, "G_loadingsplash", {0, 0, 1280, 720});
    splash.add_component<engine::Image>().set_enabled(false);  // drawn once its picture is set

    engine::GameObject& disclaimer = ui::group(canvas, "disclamerText", {190, 420, 900, 160});
    disclaimer.add_component<engine::Image>().set_enabled(false);
    disclaimer.set_active(false);
    engine::GameObject& bar = loading_bar(canvas);
    engine::Text& words =
        ui::label(canvas, "LoadingText", {0, 645, 1280, 50}, content.texts.splash.loading, 26);

    engine::GameObject& home_ad = ui::group(canvas, "panelhomead", {0, 0, 1280, 720});
    engine::GameObject& popup = hidden_panel(canvas, "NativePopup", {0, 0, 1280, 720}, "");
    // Holders only: a native panel draws nothing until its ad is in, and an AdMob medium
    // rectangle standing in for it is drawn at its own corner, which these keep clear of.
    engine::GameObject& medium = hidden_group(canvas, "fbnativemedium", {400, 110, 800, 470});
    engine::GameObject& small = hidden_group(canvas, "fbnativesmall", {560, 190, 500, 300});
    // ---- native ad panels: the first splash ad, and the second one when the first fails ----
    add_native_panel(medium, {0, 0, 800, 470}, NativeAdtype::StartSplash,
                     Adplacementtype::SplashLeft, "Splash");
    add_native_panel(small, {0, 0, 500, 300}, NativeAdtype::Splashloading,
                     Adplacementtype::SplashRight, "Splash");
    // ---- end of the native ad panels ----
    // --- new-game popup: the view that opens the native dialog, on an object of its own
    // that stays shown (it listens to the plug-in), and the backdrop's picture and cross.
    auto& popup_view = scene.create("PopupView").add_component<PopupView>();
    // The picture is a tap area only: the plug-in's dialog in front of it says what it promotes.
    ui::button(
        popup, "Image", {440, 160, 400, 300}, "", [&popup_view] { popup_view.OnImageClick(); },
        engine::Color{0, 0, 0, 0});
    ui::button(popup, "Cross", {1150, 40, 80, 80}, "X",
               [&popup_view] { popup_view.OnCrossClick(); });
    // --- end of the new-game popup
    engine::GameObject& gifs = scene.create("GifHandlerObj");
    gifs.add_component<MyGifHandler>();
    gifs.set_active(false);

    engine::GameObject& camera = scene.create("MainCamera");
    camera.set_tag("MainCamera");
    auto& controller = camera.add_component<Orveclocal>();
    auto& privacy = camera.add_component<PrivacyTextGetter>();
    privacy.G_loadingsplash = &splash;
    controller.LoadingBar = &bar;
    controller.load_Text = &words;
    controller.disclamerText = &disclaimer;
    controller.panelhomead = &home_ad;
    controller.NativePopup = &popup;
    controller.fbnativemedium = &medium;
    controller.fbnativesmall = &small;
    controller.GifHandlerObj = &gifs;
    controller.admanagerprefab = build_ad_manager;
}

}  // namespace app::scenes
