/*
 * Builds the widget tree of one native ad panel and leaves pointers to its parts in the
 * NativeAdTest on the panel's root, so code holding that component can fill them later.
 */
#include "app/scenes/native_ad_panels.h"

#include <algorithm>

#include "ads/native/native_ad_panel.h"
#include "app/scenes/cross_promo_widgets.h"
#include "platform/engine/ui.h"

namespace app::scenes {

NativeAdTest& add_native_panel(engine::GameObject& parent, ui::Rect r, NativeAdtype kind,
                               Adplacementtype place, const std::string& tag) {
    const float w = r.w, h = r.h;
    // Its background stays clear until an ad is in it.
    engine::GameObject& p = ui::panel(parent, "NativeAd", r, {0, 0, 0, 0});
    p.set_tag(tag);
    auto& panel = p.add_component<NativeAdTest>();
    panel.nativetype = kind;
    panel.Adplace = place;

    panel.sponsored = &ui::label(p, "Sponsored", {8, 4, 200, 24}, "", 18);
    panel.sponsored->align = engine::Text::Align::Left;
    // The handler keeps a reference to the component, so the button must not outlive it; both hang
    // on the same panel.
    panel.adChoices = &ui::button(p, "AdChoices", {w - 44, 4, 36, 24}, "i", [&panel] {
                           panel.openAdchoicelink();
                       }).object();
    panel.iconImage = &ui::group(p, "IconImage", {8, 32, 56, 56});
    panel.advertiserName = &ui::label(p, "AdvertiserName", {72, 32, w - 80, 30}, "", 24);
    panel.advertiserName->align = engine::Text::Align::Left;
    panel.socialContext = &ui::label(p, "SocialContext", {72, 62, w - 80, 26}, "", 18);
    panel.socialContext->align = engine::Text::Align::Left;
    // Leaves 96 units above and below: at h = 470 it spans 96 to 374, just above the body at 376.
    // A panel needs h over 192.
    panel.mediaView = &ui::group(p, "MediaView", {8, 96, w - 16, h - 192});
    panel.body = &ui::label(p, "Body", {8, h - 94, w - 16, 36}, "", 20);
    panel.callToActionButton = &ui::button(p, "CallToAction", {w / 4, h - 52, w / 2, 44}, "", {});

    engine::GameObject& gif = ui::group(p, "GifSplash", {0, 0, w, h});
    // An 800 x 470 panel gives a square of 430 at (185, 20).
    const float side = std::min(w, h) - 40;
    add_gif_widget(gif, "Gif", {(w - side) / 2, (h - side) / 2, side, side});
    gif.set_active(false);
    return panel;
}

}  // namespace app::scenes
