/*
 * Drives the icon widget as a small state machine polled by on_gui. One pass draws an address and
 * a later one takes it over and starts its fetch; with rotation on, ManageswitchController
 * preloads a next icon, switchicontransitionmanager asks for the slide, and do_transition moves
 * the widget and hands over to rearrangethings, which starts the next round. Preload and slide
 * timer run independently and meet through two flags: isNicon says the next icon is loaded,
 * isTransicon that a slide is due. Hiding stops the routines, so when_hidden and when_shown bring
 * the flags back to a state from which on_gui can go on.
 */
#include "ads/crosspromo/mini_add_icon_script.h"

#include <algorithm>
#include <random>
#include <vector>

#include "ads/crosspromo/cross_promo_picture.h"
#include "ads/crosspromo/icon_fetch.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/texture.h"
#include "platform/engine/ui.h"

using ZebAdSdk::OrvexAds;

namespace {

bool on_android() {
    return engine::Application::platform() == platform::RuntimePlatform::Android;
}

// The widget's own package name: as the SDK's, but a text without "/" or "." stays as it is.
std::string GetProductName(const std::string& text) {
    return OrvexAds::GetProductName(text).value_or(text);
}

std::string store_link(const std::string& package) {
    return "market://details?id=" + package;
}

// The icons a widget rotates through: the icon list on the phone, the first nine package
// slots elsewhere (where getaddsurlpackage draws from).
std::vector<std::string> icon_addresses() {
    if (on_android()) return OrvexAds::arlist;
    std::vector<std::string> out;
    for (std::size_t i = 0; i < 9 && i < OrvexAds::arrpackages.size(); ++i)
        if (!OrvexAds::arrpackages[i].empty()) out.push_back(OrvexAds::arrpackages[i]);
    return out;
}

// Off Android an empty configuration is not noticed here; pick_first_icon hides the widget when it
// draws an empty slot.
bool no_icons_here() {
    return !OrvexAds::isBackFilledEnabled || (on_android() && OrvexAds::arlist.empty());
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void MiniADdIcon_script::before_first_frame() {
    recursivecalls = 0;
    checktransition = false;
    child = object().child(0);
    if (!child) {
        switchadicon = false;
    } else {
        startMarker = local_position();
        const auto* rect = object().get_component<engine::RectTransform>();
        endMarker = {rect ? -rect->width : 0.0f, startMarker.y, startMarker.z};
    }
    // With checkurl false and tempurl empty, the next on_gui pass draws a first icon.
    checkurl = false;
    checkshowadd = true;
    miniicon_url.clear();
    url.clear();
    tempaddpackage.clear();
    switchtempaddpackage.clear();
    if (engine::Image* image = own_image()) {
        // The image stays off until GetAddPackage has a sprite for it, so no empty picture shows
        // while the icon loads.
        image->set_enabled(false);
    } else {
        checkshowadd = false;
    }
    if (no_icons_here()) object().set_active(false);
}

void MiniADdIcon_script::when_shown() {
    // Each showing starts with a clean slate: packages that failed earlier may be asked again, and
    // the wait is back at 2 s.
    failed_.clear();
    next_back_off_ = kFirstBackOff;
    if (no_icons_here()) {
        object().set_active(false);
        return;
    }
    if (url.empty()) return;  // no first icon picked yet
    // A next icon loaded before the widget was hidden is still good, so its slide starts at once.
    // Otherwise the steps below forget the address, and on_gui draws a first icon afresh.
    if (isNicon) {
        switchicontransitionmanager();
        return;
    }
    if (engine::Image* image = own_image()) image->set_enabled(false);
    checkurl = false;
    tempurl.clear();
}

void MiniADdIcon_script::when_hidden() {
    // Hiding stopped every routine of the widget.
    preloading_ = false;
    // Left set, either flag would make ManageswitchController return at once from then on, since
    // the routine that clears it is gone.
    backing_off_ = false;
}

// Drawing and taking over need two passes: the first fills tempurl, the next finds it filled and
// sets checkurl, which ends the picking.
void MiniADdIcon_script::on_gui() {
    if (!checkurl) {
        if (!tempurl.empty())
            take_over_first_icon();
        else
            pick_first_icon();
    }
    if (checktransition) do_transition();
}

// ---------------------------------------------------------------- first icon

void MiniADdIcon_script::pick_first_icon() {
    if (on_android()) {
        engine::Debug::Log("Count-" + std::to_string(OrvexAds::arlist.size()));
        if (OrvexAds::arlist.empty()) return;
        std::uniform_int_distribution<std::size_t> pick(0, OrvexAds::arlist.size() - 1);
        tempurl = OrvexAds::arlist[pick(ZebAdSdk::UtilsZebSdk::random())];
    } else {
        tempurl = OrvexAds::getaddsurlpackage();
        if (tempurl.empty()) {
            // An unused package slot: nothing to show, and nothing to pick again every pass.
            engine::Debug::Log("no icon in the drawn package slot");
            object().set_active(false);
            return;
        }
    }
    // The preload starts after 2 s and the slide is asked for after 4 s. If the icon takes longer
    // than the 2 s between them, the second call only marks the slide due, and temporaryload_icon
    // starts it on arrival.
    if (switchadicon && OrvexAds::isBackFilledEnabled) {
        start_routine(after_real_seconds(2, &MiniADdIcon_script::ManageswitchController));
        start_routine(after_real_seconds(4, &MiniADdIcon_script::switchicontransitionmanager));
    }
}

void MiniADdIcon_script::take_over_first_icon() {
    url = tempurl;
    tempaddpackage = GetProductName(url);
    checkurl = true;
    miniicon_url = store_link(tempaddpackage);
    if (checkshowadd && OrvexAds::isBackFilledEnabled) {
        start_routine(GetAddPackage());
    } else if (OrvexAds::isBackFilledEnabled) {
        // Without an image of its own the widget has nowhere to show the icon, so this fetch
        // serves only to fill the cache.
        engine::Debug::Log("this run2");
        start_routine(Temp_atbackend_GetAddPackage());
    } else {
        engine::Debug::Log("this run");
        object().set_active(false);
    }
}

// A first icon that cannot be had hides the whole widget, whereas a failed next icon only leads to
// another pick.
engine::Routine MiniADdIcon_script::GetAddPackage() {
    IconFetch icon;
    co_await IconFetch::run(tempaddpackage, url, icon);
    if (!icon.texture) {
        icon.log_refusal();
        engine::Debug::Log("this run");
        object().set_active(false);
        co_return;
    }
    tempaddsprite = CrossPromoPicture::sprite(icon.texture);
    if (engine::Image* image = own_image()) {
        image->set_enabled(true);
        image->sprite = tempaddsprite;
    }
}

engine::Routine MiniADdIcon_script::Temp_atbackend_GetAddPackage() {
    IconFetch icon;
    co_await IconFetch::run(tempaddpackage, url, icon);
    if (!icon.texture) engine::Debug::Log("Internet not connected-- couldnot find icon");
}

// ---------------------------------------------------------------- rotation

engine::Routine MiniADdIcon_script::after_real_seconds(float seconds,
                                                       void (MiniADdIcon_script::*step)()) {
    co_await engine::WaitForRealSeconds{seconds};
    (this->*step)();
}

void MiniADdIcon_script::ManageswitchController() {
    // One next icon at a time: nothing is picked while one is ready, loading, or held back by the
    // wait.
    if (isNicon || !switchadicon || preloading_ || backing_off_) return;
    std::vector<std::string> candidates;
    bool others = false;  // another app than the one shown is configured
    bool untried_other = false;
    for (const std::string& address : icon_addresses()) {
        const bool other = GetProductName(address) != tempaddpackage;
        // Example: A is shown, B and C are configured too. Once both have failed, candidates holds
        // only A, `others` is true and `untried_other` false, so the widget backs off. With A
        // alone configured `others` stays false, and A may follow itself.
        others = others || other;
        if (failed_.contains(GetProductName(address))) continue;
        candidates.push_back(address);
        untried_other = untried_other || other;
    }
    // Rotating to the icon shown only because the others failed would hide the failures
    // for the rest of the showing: wait, then try the others again.
    if (candidates.empty() || (others && !untried_other)) {
        backing_off_ = true;
        start_routine(back_off());
        return;
    }
    std::uniform_int_distribution<std::size_t> pick(0, candidates.size() - 1);
    // Draws again while the draw hits the app already shown, 13 times at most; the 13th is taken
    // whatever it is. This ends the loop when A is the only candidate.
    for (;;) {
        switchurl = candidates[pick(ZebAdSdk::UtilsZebSdk::random())];
        ++recursivecalls;
        if (GetProductName(switchurl) != tempaddpackage || recursivecalls > 12) break;
    }
    recursivecalls = 0;
    switchtempaddpackage = GetProductName(switchurl);
    preloading_ = true;
    start_routine(temporaryload_icon());
}

// Successive waits are 2, 4, 8, 16, 32 and then 60 s, until an icon loads or the widget is shown
// anew.
engine::Routine MiniADdIcon_script::back_off() {
    const float wait = next_back_off_;
    next_back_off_ = std::min(next_back_off_ * 2, kLongestBackOff);
    engine::Debug::Log("next icons cannot be fetched, trying again in " +
                       std::to_string(static_cast<int>(wait)) + " s");
    co_await engine::WaitForRealSeconds{wait};
    // The mark and the failures must be cleared before the call below, which would otherwise
    // return at once or back off again.
    backing_off_ = false;
    failed_.clear();
    ManageswitchController();
}

engine::Routine MiniADdIcon_script::temporaryload_icon() {
    IconFetch icon;
    co_await IconFetch::run(switchtempaddpackage, switchurl, icon);
    // Cleared before the retry further down, which returns early while a preload is marked.
    preloading_ = false;
    if (!icon.texture) {
        icon.log_refusal();
        failed_.insert(switchtempaddpackage);
        // The failed package is now left out of the candidates, so repeated failures shrink the
        // choice until the back-off takes over.
        ManageswitchController();
        co_return;
    }
    next_back_off_ = kFirstBackOff;
    if (own_image()) {
        switchtempaddsprite = CrossPromoPicture::sprite(icon.texture);
        if (auto* child_image = child ? child->get_component<engine::Image>() : nullptr) {
            child_image->sprite = switchtempaddsprite;
            child_image->set_enabled(true);
        }
    }
    isNicon = true;
    // The slide timer ran out while this icon was still loading, so the slide starts now.
    if (isTransicon) switchicontransitionmanager();
}

// Called before the next icon is ready, this only records that the slide is due; called after, it
// starts the slide and clears that record.
void MiniADdIcon_script::switchicontransitionmanager() {
    if (!switchadicon) return;
    if (!isNicon) {
        isTransicon = true;
        return;
    }
    checktransition = true;
    startTime = static_cast<float>(engine::Time::real_time());
    isTransicon = false;
    journeyLength = engine::distance(startMarker, endMarker);
}

// Runs once per on_gui pass during a slide. At speed 200 over a journey of 100, f is 0.5 after
// 0.25 s, half way, and passes 1 after 0.5 s. The position uses the clamped t, so a late pass
// cannot overshoot; the unclamped f tells that the slide is over.
void MiniADdIcon_script::do_transition() {
    const float now = static_cast<float>(engine::Time::real_time());
    // A widget of no width has no way to go: the slide ends at once.
    const float f = journeyLength > 0 ? (now - startTime) * speed / journeyLength : 2.0f;
    const float t = std::clamp(f, 0.0f, 1.0f);
    set_local_position(startMarker + (endMarker - startMarker) * t);
    if (f <= 1) return;
    checktransition = false;
    // The snap back and the sprite change happen in the same pass: the widget returns to its start
    // already showing the icon the child had carried into view.
    set_local_position(startMarker);
    if (engine::Image* image = own_image()) {
        auto* child_image = child ? child->get_component<engine::Image>() : nullptr;
        if (child_image) image->sprite = child_image->sprite;
    }
    rearrangethings();
}

// The store link changes only here, so a tap during the slide still opens the app that is leaving.
void MiniADdIcon_script::rearrangethings() {
    tempaddpackage = switchtempaddpackage;
    miniicon_url = store_link(tempaddpackage);
    isNicon = false;
    if (OrvexAds::isBackFilledEnabled) {
        // The following slide is asked for 2 s from now, with one timer for each entry that
        // contains the package now shown.
        const std::vector<std::string> entries =
            on_android() ? OrvexAds::arlist
                         : std::vector<std::string>(OrvexAds::arrpackages.begin(),
                                                    OrvexAds::arrpackages.end());
        for (const std::string& entry : entries)
            if (entry.find(tempaddpackage) != std::string::npos)
                start_routine(
                    after_real_seconds(2, &MiniADdIcon_script::switchicontransitionmanager));
    }
    // Needs isNicon cleared above, or it would return without preloading anything.
    ManageswitchController();
}

// ---------------------------------------------------------------- buttons

void MiniADdIcon_script::OnMiniaddicon() {
    if (!miniicon_url.empty()) engine::Application::open_url(miniicon_url);
}

// The active check keeps a second call from adding another reopening while the widget is hidden.
// The reopening goes through invoke because hiding stops the widget's routines.
void MiniADdIcon_script::OnCrossbtn() {
    if (!object().active_in_hierarchy()) return;
    object().set_active(false);
    invoke(&MiniADdIcon_script::OnthisObject, kCloseSeconds);
}

void MiniADdIcon_script::OnthisObject() {
    object().set_active(true);
}

// ---------------------------------------------------------------- helpers

engine::Vec3 MiniADdIcon_script::local_position() const {
    if (const auto* rect = object().get_component<engine::RectTransform>())
        return {rect->x, rect->y, 0};
    return object().local_position();
}

// Writes to the same place local_position reads, the layout rectangle when there is one; the
// slide's markers fit only that place.
void MiniADdIcon_script::set_local_position(engine::Vec3 p) {
    if (auto* rect = object().get_component<engine::RectTransform>()) {
        rect->x = p.x;
        rect->y = p.y;
        return;
    }
    object().set_local_position(p);
}

engine::Image* MiniADdIcon_script::own_image() const {
    return object().get_component<engine::Image>();
}
