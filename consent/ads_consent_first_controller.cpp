/*
 * Asks for ad consent, keeps the answer under the "ConsentAd" setting and passes it to the ad
 * clients. At its first frame a component tests once per run for stored consent, then starts one
 * picture load for each page it has; the unticked page comes up when its picture is in place and
 * consent is still 0. The buttons swap the two pages or go through store_consent, which saves the
 * setting before it tells the clients.
 */
#include "consent/ads_consent_first_controller.h"

#include "ads/sdk/analytics_event.h"
#include "ads/sdk/shipped_files.h"
#include "ads/sdk/shipped_picture.h"
#include "platform/engine/game_object.h"
#include "platform/ads/ad_clients.h"
#include "platform/engine/runtime.h"
#include "platform/services.h"
#include "platform/web_transport.h"

namespace {
constexpr const char* kConsentAd = "ConsentAd";
constexpr int kStartUpScene = 1;

void set_shown(engine::GameObject* object, bool shown) {
    if (object) object->set_active(shown);
}
}  // namespace

void AdsConsentFirstController::before_first_frame() {
    // firstcount is shared by all instances, so the main menu's copy skips the test; otherwise
    // stored consent would send each arrival there back to the start-up scene.
    if (firstcount == 0) {
        firstcount = 1;
        // The load happens at the end of this frame; the page loads started below go with it.
        if (engine::Prefs::get_int(kConsentAd, 0) != 0) engine::SceneManager::load(kStartUpScene);
    }
    // A place without pages (the main menu) has nothing to load.
    if (consentad_untickpanel) {
        imagePath1 = ShippedFiles::location("ConsentS1.jpg");
        start_routine(load_page(consentad_untickpanel, imagePath1, true));
    }
    if (consenttad_tickpanel) {
        imagePath2 = ShippedFiles::location("ConsentS2.jpg");
        start_routine(load_page(consenttad_tickpanel, imagePath2, false));
    }
}

// location comes by value, so the coroutine keeps its own copy across the wait.
engine::Routine AdsConsentFirstController::load_page(engine::GameObject* page, std::string location,
                                                     bool unticked) {
    auto www = engine::Web::get(location, platform::WebContent::Picture);
    co_await engine::WaitForRequest{www};
    // When the picture cannot be applied, the routine ends and does not bring the page up.
    if (!ShippedPicture::apply(page, *www, location)) co_return;
    // The ticked page only ever comes up through the tick box.
    if (unticked && engine::Prefs::get_int(kConsentAd, 0) == 0) page->set_active(true);
}

void AdsConsentFirstController::On_tickbutton() {
    set_shown(consenttad_tickpanel, true);
    set_shown(consentad_untickpanel, false);
}

void AdsConsentFirstController::On_Untickbutton() {
    set_shown(consenttad_tickpanel, false);
    set_shown(consentad_untickpanel, true);
}

void AdsConsentFirstController::store_consent(int consent_ad) {
    engine::Prefs::set_int(kConsentAd, consent_ad);
    platform::ads::tell_consent(services().ads, platform::ads::consent_from_setting(consent_ad));
}

void AdsConsentFirstController::On_consentokbutton() {
    store_consent(1);
    engine::SceneManager::load(kStartUpScene);
}

void AdsConsentFirstController::On_consentokMainbutton() {
    store_consent(1);
    ZebAdSdk::record_analytics_event("Main Menu Consent Check");
}

void AdsConsentFirstController::On_withdraw() {
    store_consent(0);
    ZebAdSdk::record_analytics_event("Main Menu Consent UnCheck");
}
