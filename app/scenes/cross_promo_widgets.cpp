/*
 * Builds the tappable icon and GIF advertisements and the two house-ad screens out of engine
 * images and buttons. A tap runs from a button's listener to the component that controls the
 * widget; the listeners hold references, so the component has to live as long as its button. The
 * GIF widget contains an icon widget, and the GIF screen contains a GIF widget.
 */
#include "app/scenes/cross_promo_widgets.h"

#include "ads/crosspromo/full_inster_image_controller.h"
#include "ads/crosspromo/gif_aspect_fitter.h"
#include "ads/crosspromo/gif_image_view.h"
#include "ads/crosspromo/m_uni_gif.h"
#include "ads/crosspromo/mini_add_icon_script.h"
#include "app/scenes/scene_common.h"
#include "platform/engine/ui.h"

namespace app::scenes {

namespace {

const engine::Color kCloseFace{0.15f, 0.15f, 0.18f, 0.85f};

// A picture that takes taps: an image (off until its picture is set) and a button.
engine::Button& picture_button(engine::GameObject& parent, const std::string& name, ui::Rect r) {
    engine::GameObject& o = ui::group(parent, name, r);
    o.add_component<engine::Image>().set_enabled(false);
    return o.add_component<engine::Button>();
}

}  // namespace

MiniADdIcon_script& add_icon_widget(engine::GameObject& parent, const std::string& name,
                                    ui::Rect r) {
    // The icon fills the window exactly, so at rest the clipping hides "Next", which starts one
    // full width to the right.
    engine::GameObject& window = ui::group(parent, name, r);
    window.get_component<engine::RectTransform>()->clip_children = true;
    engine::Button& tap = picture_button(window, "Icon", {0, 0, r.w, r.h});
    engine::GameObject& icon = tap.object();
    // The first child carries the next icon into view during a slide.
    ui::group(icon, "Next", {r.w, 0, r.w, r.h}).add_component<engine::Image>().set_enabled(false);
    auto& widget = icon.add_component<MiniADdIcon_script>();
    widget.switchadicon = true;
    tap.add_listener([&widget] { widget.OnMiniaddicon(); });
    // Close is a square a fifth of the width in the top right corner: an icon 100 wide gets a 20
    // by 20 button at x = 80. It is created after "Next", because the first child has to stay the
    // next icon.
    const float close = r.w / 5;
    ui::button(
        icon, "Close", {r.w - close, 0, close, close}, "x", [&widget] { widget.OnCrossbtn(); },
        kCloseFace);
    return widget;
}

MUni_Gif& add_gif_widget(engine::GameObject& parent, const std::string& name, ui::Rect r) {
    MiniADdIcon_script& fallback = add_icon_widget(parent, name + "Icon", r);
    // The widget sits on "Icon", so its parent is the clipping window. Hiding the window hides the
    // icon and its close button together, and switchAdicon gets that one object.
    engine::GameObject& window = *fallback.object().parent();
    window.set_active(false);
    engine::Button& tap = picture_button(parent, name, r);
    engine::GameObject& o = tap.object();
    o.add_component<GifAspectFitter>();
    auto& view = o.add_component<GifImageView>();
    // Both parts are looked up on this same object, so the image and the fitter have to be added
    // before these lines.
    view.image = o.get_component<engine::Image>();
    view.aspect_fitter = o.get_component<GifAspectFitter>();
    auto& gif = o.add_component<MUni_Gif>();
    gif.view = &view;
    gif.switchAdicon = &window;
    tap.add_listener([&gif] { gif.OnGifaddicon(); });
    return gif;
}

void build_gif_house_ad(engine::Scene& scene, const Content& content) {
    engine::GameObject& root = scene.create("GifHouseAd");
    root.add_component<engine::RectTransform>(0, 0, 1280, 720).role =
        engine::RectTransform::Role::HouseAd;
    root.add_component<engine::Image>(engine::Color{0, 0, 0, 0.75f});  // takes the taps below
    ui::label(root, "Sponsored", {340, 70, 600, 40}, content.texts.house_ad.sponsored, 30);
    // Centred across the 1280 wide screen: (1280 - 500) / 2 = 390.
    MUni_Gif& gif = add_gif_widget(root, "Gif", {390, 120, 500, 500});
    ui::button(
        root, "Close", {1110, 40, 90, 90}, "X", [&gif] { gif.OnSceneExitbtn(); }, kCloseFace);
}

void build_full_screen_house_ad(engine::Scene& scene) {
    engine::GameObject& root = scene.create("FullScreenHouseAd");
    root.add_component<engine::RectTransform>(0, 0, 1280, 720).role =
        engine::RectTransform::Role::HouseAd;
    // Fully opaque, unlike the GIF screen's 0.75, so the game does not show through.
    root.add_component<engine::Image>(engine::Color{0, 0, 0, 1});
    auto& controller = root.add_component<FullInster_ImageController>();
    engine::Button& tap = picture_button(root, "Image", {0, 0, 1280, 720});
    controller.image = tap.object().get_component<engine::Image>();
    tap.add_listener([&controller] { controller.on_ClickAdButton(); });
    ui::button(
        root, "Close", {1180, 20, 80, 80}, "X", [&controller] { controller.on_CloseButton(); },
        kCloseFace);
}

}  // namespace app::scenes
