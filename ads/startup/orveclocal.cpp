// Lifecycle and the per-frame state machine of the start-up controller.
#include "ads/startup/orveclocal.h"

#include <memory>

#include "ads/mediation/native_panel_seam.h"
#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/network_handler.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/shipped_files.h"
#include "consent/privacy_text_getter.h"
#include "platform/engine/audio.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"
#include "platform/web_transport.h"

using ZebAdSdk::OrvexAds;

namespace {
constexpr int kMainScene = 4;
constexpr int kNeverSleep = -1;
}  // namespace

// A newer controller may already have registered itself; the check then leaves its pointer in
// place when the older object goes.
Orveclocal::~Orveclocal() {
    if (Orveclocal_ins == this) Orveclocal_ins = nullptr;
}

void Orveclocal::set_bar_speed(float speed) {
    if (!LoadingBar) return;
    if (auto* animator = LoadingBar->get_component<engine::Animator>())
        animator->set_float("Barspeed", speed);
}

// Runs ahead of before_first_frame, which needs `filePath` filled when it reads the local
// document. A later visit, with `onetimecall` cleared, leaves the document kind where the run left
// it.
void Orveclocal::when_created() {
    set_bar_speed(0.2f);
    if (onetimecall) {
        filePath = ShippedFiles::path("UserDetails.xml");
        xmltype = ZebAdSdk::Local;
    }
}

void Orveclocal::before_first_frame() {
    Orveclocal_ins = this;
    // The start-up ad chain can leave the time scale at 0, while the exit timer and the delayed
    // calls need game time to move.
    engine::Time::set_time_scale(1);
    time = 0;
    if (onetimecall) {
        if (engine::Application::platform() == platform::RuntimePlatform::Android) {
            start_routine(userDetailsXmlPath1());
        } else {
            // Its own step: a document that cannot be read must not cost the words,
            // the disclaimer, the probe or the bring-up below.
            guarded("userDetailsXmlPath", [this] { userDetailsXmlPath(); });
        }
        // Arms the one-shot guards before the first every_frame: `firstcheck` lets the account
        // fetch start, `thirdcheck` the full fetch, `secondcheck` the step that ends the sequence
        // and `fourthcheck` the bring-up. The later-visit branch leaves `fourthcheck` alone, so a
        // finished bring-up is not repeated.
        thirdcheck = true;
        firstcheck = true;
        secondcheck = true;
        onetimecall = true;
        fourthcheck = true;
    } else {
        // A later visit in the same run: the sequence and the bring-up are done, but
        // this visit still needs its own exit, also when the first one left by the timer.
        onetimetimer = true;
    }
    onload_textdata();
    onload_disclaimerimage();
    // Not waited for: until the probe answers, `NetConnected` stays false and a bring-up skips the
    // ad chain.
    start_routine(probe_connectivity());
}

engine::Routine Orveclocal::probe_connectivity() {
    const std::string& address = services().settings.connectivity_probe_address;
    auto www = engine::Web::get(address);
    co_await engine::WaitForRequest{www};
    const bool connected = www->error.empty();
    engine::Debug::Log(std::string("NET (((((((((((((((((((((((((    = ") +
                       (connected ? "True" : "False"));
    NetConnected = connected;
    if (!connected) hide_home_ad_panel();
}

void Orveclocal::every_frame() {
    // Compared before this frame's time is added. With `scenetime` 25 and frames of 0.5 s, `time`
    // is 25.0 at the 51st check, which is not yet greater, and 25.5 at the 52nd, where the exit
    // fires.
    if (time > scenetime && onetimetimer) {
        onetimetimer = false;
        // Ends the document polling, so a document that arrives from now on starts no further
        // fetch from here. The bring-up below returns at once when the sequence has already done
        // it.
        onetimecall = false;
        bring_up_ad_layer();
        engine::Debug::Log("nextscene");
        set_bar_speed(30);
        if (NativePanelSeam::NativeLoaded()) NativePanelSeam::hide_native_ins();
        invoke(&Orveclocal::loadnextscene, 1);
        return;
    }
    time += engine::Time::delta_time();
    if (onetimecall) run_document_sequence();
}

// Polled once per frame while `onetimecall` holds. Parsing moves `xmltype` on, and this method
// reacts to it and to the load counter, so each step needs its guard or it would run again in the
// next frame.
void Orveclocal::run_document_sequence() {
    switch (xmltype) {
        case ZebAdSdk::Global:
            if (!OrvexAds::UR.empty() && thirdcheck) {
                thirdcheck = false;
                fetch_remote_document();
            }
            if (OrvexAds::isadIDS_loadcounter == 1 && secondcheck) {
                engine::Debug::Log("L");
                onetimecall = false;
                secondcheck = false;
                bring_up_ad_layer();
            }
            // Counter 2 differs from 1 in that the cross-promotion icons are fetched as well.
            // Neither case schedules an exit here, so the latest-exit timer still has to leave the
            // scene.
            if (OrvexAds::isadIDS_loadcounter == 2 && secondcheck) {
                engine::Debug::Log("G");
                onetimecall = false;
                secondcheck = false;
                loadAddsicon();
                bring_up_ad_layer();
            }
            break;
        case ZebAdSdk::AGlobal:
            if (OrvexAds::AUR.empty()) break;
            if (firstcheck) {
                if (auto* privacy = object().get_component<PrivacyTextGetter>())
                    privacy->onloadprivacycontent();
                firstcheck = false;
                fetch_remote_document();
                break;
            }
            if (OrvexAds::isadIDS_loadcounter == 1 && secondcheck) {
                engine::Debug::Log("L");
                onetimecall = false;
                secondcheck = false;
                bring_up_ad_layer();
                set_bar_speed(10);
                invoke(&Orveclocal::loadnextscene, 3);
            }
            break;
        // The local kind waits here until parsing moves it on; if that does not happen, the timer
        // in every_frame ends the visit.
        default:
            break;
    }
}

void Orveclocal::fetch_remote_document() {
    engine::Application::set_sleep_timeout(kNeverSleep);
    // The handler's wait runs on this component and keeps the handler alive until it delivers.
    auto handler = std::make_shared<ZebAdSdk::NetworkHandler>(this);
    OrvexAds::setConfig(false, AGameUtils::PACKAGE_NAME, AGameUtils::PRODUCT_NAME, "1", *handler,
                        OrvexAds::ScreenOrientation_Landscape);
}

void Orveclocal::NetworkCallFailure(std::string /*errorMsg*/) {
    OrvexAds::init(std::nullopt);
}

void Orveclocal::NetworkCallSuccess(std::string data) {
    OrvexAds::init(data);
}

void Orveclocal::hide_home_ad_panel() {
    if (Orveclocal_ins && Orveclocal_ins->panelhomead)
        Orveclocal_ins->panelhomead->set_active(false);
}

void Orveclocal::setnextscentimer(float settime) {
    scenetime += settime;
}

void Orveclocal::on_secondsplash() {
    if (fbnativesmall) fbnativesmall->set_active(true);
}

void Orveclocal::loadnextscene() {
    engine::Debug::Log("loadnextscene");
    engine::SceneManager::load(kMainScene);
}
