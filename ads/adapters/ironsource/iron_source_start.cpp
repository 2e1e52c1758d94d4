#include "ads/adapters/ironsource/iron_source_start.h"

#include "ads/mediation/ads_main_manager_controller.h"
#include "ads/mediation/controller_steps.h"
#include "ads/sdk/ad_ids.h"
#include "ads/sdk/ad_request_now.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"

using platform::ads::IronSourceClient;
using ZebAdSdk::AdIDs;

namespace {

using mediation_steps::log;

}  // namespace

IronSourceClient* IronSourceStart::client() const {
    return services().ads.ironsource;
}

void IronSourceStart::when_created() {
    keep_alive(object());
    AdNetworkRegistry::add("ironsource", *this);
}

void IronSourceStart::before_first_frame() {
    IronSourceClient* c = client();
    if (!c) return;
    c->report_app_started();
    c->set_client_side_callbacks(true);
    log("ironSource advertiser id: " + c->advertiser_id());
    c->validate_integration();
    c->set_user_id(kUserId);
    c->set_rewarded_video_listener(events_.lasting_handler([this] {
        // One reward per show, however often the library repeats the event.
        if (!reward_armed_) return;
        reward_armed_ = false;
        log("IronSource rewarded video rewarded");
        if (AdsMainManagerController::instance) AdsMainManagerController::instance->give_Reward();
    }));
    c->set_consent(adapters::stored_consent());
    c->init(AdIDs::IronSourceId.value_or(""));
    started_ = true;
    if (held_load_) {
        held_load_ = false;
        c->load_interstitial(adapters::request_now(held_placement_));
    }
}

void IronSourceStart::when_destroyed() {
    AdNetworkRegistry::remove("ironsource", *this);
}

void IronSourceStart::OnApplicationPause(bool paused) {
    log(std::string("ironSource application paused: ") + (paused ? "True" : "False"));
    if (IronSourceClient* c = client()) c->on_application_pause(paused);
}

bool IronSourceStart::interstitial_ready() const {
    const IronSourceClient* c = client();
    return c && c->is_interstitial_ready();
}

void IronSourceStart::show_interstitial(AdPlacement placement) {
    if (IronSourceClient* c = client()) c->show_interstitial(adapters::request_now(placement));
}

void IronSourceStart::load_interstitial(AdPlacement placement) {
    // The bring-up pre-loads in the frame this object is made, before the
    // client is started; that load is made once it is.
    if (!started_) {
        held_load_ = true;
        held_placement_ = placement;
        return;
    }
    if (IronSourceClient* c = client()) c->load_interstitial(adapters::request_now(placement));
}

bool IronSourceStart::rewarded_ready() const {
    const IronSourceClient* c = client();
    return c && c->is_rewarded_video_available();
}

void IronSourceStart::show_rewarded(AdPlacement placement) {
    IronSourceClient* c = client();
    if (!c || !c->is_rewarded_video_available()) return;
    reward_armed_ = true;
    c->show_rewarded_video(adapters::request_now(placement));
}
