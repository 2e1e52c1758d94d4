#include "ads/adapters/ironsource/iron_source_start.h"

#include "ads/sdk/ad_ids.h"

using platform::ads::IronSourceClient;
using ZebAdSdk::AdIDs;

void IronSourceStart::before_first_frame() {
    IronSourceClient* c = client();
    if (!c) return;
    c->report_app_started();
    c->set_client_side_callbacks(true);
    log("ironSource advertiser id: " + c->advertiser_id());
    c->validate_integration();
    c->set_user_id(kUserId);
    c->set_rewarded_video_listener(
        events.lasting_handler([this] { pay_reward("IronSource rewarded video rewarded"); }));
    c->init(AdIDs::IronSourceId.value_or(""));
    started_ = true;
    if (held_load_) {
        held_load_ = false;
        c->load_interstitial(request(held_placement_));
    }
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
    if (IronSourceClient* c = client()) c->show_interstitial(request(placement));
}

void IronSourceStart::load_interstitial(AdPlacement placement) {
    // The bring-up pre-loads in the frame this object is made, before the
    // client is started; that load is made once it is.
    if (!started_) {
        held_load_ = true;
        held_placement_ = placement;
        return;
    }
    if (IronSourceClient* c = client()) c->load_interstitial(request(placement));
}

bool IronSourceStart::rewarded_ready() const {
    const IronSourceClient* c = client();
    return c && c->is_rewarded_video_available();
}

void IronSourceStart::show_rewarded(AdPlacement placement) {
    show_rewarded_if(rewarded_ready(), [&] { client()->show_rewarded_video(request(placement)); });
}
