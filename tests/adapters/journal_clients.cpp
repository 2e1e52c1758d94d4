/*
 * Records what the adapters ask of the ironSource, AppLovin and StartApp clients, then passes each
 * request on unchanged to the simulated client behind it. Each entry is a short text with the
 * call's name and, where it matters, its arguments or consent mark. Tests compare these texts
 * literally, so changing a format here breaks their expectations. The inner client must be set
 * before the first call, which the run's constructor does.
 */
#include "tests/adapters/journal_clients.h"

namespace five_networks {

using platform::ads::AdRequest;
using platform::ads::Consent;

// Matches at the start only, since rfind with position 0 cannot look further in. A short prefix
// gathers related calls: "show_ad" also finds "show_ad:with_listener(n)".
std::vector<std::string> Journal::starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// Any value other than Personalized is written as "n".
std::string consent_mark(Consent consent) {
    return consent == Consent::Personalized ? "p" : "n";
}

namespace {

// Builds entries such as "load_interstitial(p)", so a test can see which consent each single
// request carried.
std::string with(const char* name, const AdRequest& request) {
    return std::string(name) + "(" + consent_mark(request.consent) + ")";
}

// The cast drops the fraction, so -10000.0 becomes "-10000" rather than the "-10000.000000" that
// to_string gives for a float.
std::string number(float v) {
    return std::to_string(static_cast<long>(v));
}

}  // namespace

// ---------------------------------------------------------------- ironSource

void JournalIronSource::set_consent(Consent consent) {
    // The note is made before forwarding, here and in the other methods, so the call is already in
    // the journal if the client answers from within it.
    j_.note("set_consent(" + consent_mark(consent) + ")");
    inner->set_consent(consent);
}
void JournalIronSource::report_app_started() {
    j_.note("report_app_started");
    inner->report_app_started();
}
void JournalIronSource::set_client_side_callbacks(bool on) {
    j_.note(on ? "set_client_side_callbacks(on)" : "set_client_side_callbacks(off)");
    inner->set_client_side_callbacks(on);
}
std::string JournalIronSource::advertiser_id() const {
    // A query that is recorded, because its place in the bring-up order is part of what the
    // ironSource test expects.
    j_.note("advertiser_id");
    return inner->advertiser_id();
}
void JournalIronSource::validate_integration() {
    j_.note("validate_integration");
    inner->validate_integration();
}
void JournalIronSource::set_user_id(const std::string& user_id) {
    j_.note("set_user_id(" + user_id + ")");
    inner->set_user_id(user_id);
}
void JournalIronSource::init(const std::string& app_key) {
    j_.note("init(" + app_key + ")");
    inner->init(app_key);
}
void JournalIronSource::on_application_pause(bool paused) {
    j_.note(paused ? "on_application_pause(paused)" : "on_application_pause(resumed)");
    inner->on_application_pause(paused);
}
// Readiness queries leave no entry, so the exact call lists do not depend on how often an adapter
// polls.
bool JournalIronSource::is_interstitial_ready() const {
    return inner->is_interstitial_ready();
}
void JournalIronSource::load_interstitial(const AdRequest& request) {
    j_.note(with("load_interstitial", request));
    inner->load_interstitial(request);
}
void JournalIronSource::show_interstitial(const AdRequest& request) {
    j_.note(with("show_interstitial", request));
    inner->show_interstitial(request);
}
bool JournalIronSource::is_rewarded_video_available() const {
    return inner->is_rewarded_video_available();
}
void JournalIronSource::show_rewarded_video(const AdRequest& request) {
    j_.note(with("show_rewarded_video", request));
    inner->show_rewarded_video(request);
}
void JournalIronSource::set_rewarded_video_listener(std::function<void()> on_rewarded) {
    j_.note("set_rewarded_video_listener");
    // The listener goes straight to the client; the journal shows that one was set, but not when
    // it fires.
    inner->set_rewarded_video_listener(std::move(on_rewarded));
}

// ---------------------------------------------------------------- AppLovin

void JournalAppLovin::set_consent(Consent consent) {
    j_.note("set_consent(" + consent_mark(consent) + ")");
    inner->set_consent(consent);
}
void JournalAppLovin::set_sdk_key(const std::string& key) {
    j_.note("set_sdk_key(" + key + ")");
    inner->set_sdk_key(key);
}
void JournalAppLovin::initialize_sdk() {
    j_.note("initialize_sdk");
    inner->initialize_sdk();
}
// The setting is text, not a bool, and is noted as received: "false" gives
// "set_test_ads_enabled(false)".
void JournalAppLovin::set_test_ads_enabled(const std::string& enabled) {
    j_.note("set_test_ads_enabled(" + enabled + ")");
    inner->set_test_ads_enabled(enabled);
}
void JournalAppLovin::set_event_receiver(const std::string& name, MessageHandler handler) {
    // Only the receiver's name is noted. The handler is moved to the client, so event messages
    // reach the adapter without passing through the journal.
    j_.note("set_event_receiver(" + name + ")");
    inner->set_event_receiver(name, std::move(handler));
}
void JournalAppLovin::set_rewarded_video_username(const std::string& name) {
    j_.note("set_rewarded_video_username(" + name + ")");
    inner->set_rewarded_video_username(name);
}
void JournalAppLovin::preload_interstitial(const AdRequest& request) {
    j_.note(with("preload_interstitial", request));
    inner->preload_interstitial(request);
}
bool JournalAppLovin::has_preloaded_interstitial() const {
    return inner->has_preloaded_interstitial();
}
void JournalAppLovin::show_interstitial(const AdRequest& request) {
    j_.note(with("show_interstitial", request));
    inner->show_interstitial(request);
}
void JournalAppLovin::load_rewarded_interstitial(const AdRequest& request) {
    j_.note(with("load_rewarded_interstitial", request));
    inner->load_rewarded_interstitial(request);
}
bool JournalAppLovin::is_rewarded_interstitial_ready() const {
    return inner->is_rewarded_interstitial_ready();
}
void JournalAppLovin::show_rewarded_interstitial(const AdRequest& request) {
    j_.note(with("show_rewarded_interstitial", request));
    inner->show_rewarded_interstitial(request);
}
void JournalAppLovin::preload_banner(const AdRequest& request) {
    j_.note(with("preload_banner", request));
    inner->preload_banner(request);
}
void JournalAppLovin::show_banner(float x, float y, const AdRequest& request) {
    // The position codes and consent share one entry, for example "show_banner(-10000,-50000,n)"
    // for the bottom edge, so a single comparison covers all three.
    j_.note("show_banner(" + number(x) + "," + number(y) + "," + consent_mark(request.consent) +
            ")");
    inner->show_banner(x, y, request);
}
void JournalAppLovin::hide_banner() {
    j_.note("hide_banner");
    inner->hide_banner();
}

// ---------------------------------------------------------------- StartApp

void JournalStartApp::set_consent(Consent consent) {
    j_.note("set_consent(" + consent_mark(consent) + ")");
    inner->set_consent(consent);
}
void JournalStartApp::load_ad(AdMode mode, const AdRequest& request,
                              platform::ads::AdListener ad_events) {
    // The mode becomes part of the name, so a search for "load_ad:full_page(" skips video
    // requests. Any mode other than FullPage is noted as a rewarded video.
    j_.note(
        with(mode == AdMode::FullPage ? "load_ad:full_page" : "load_ad:rewarded_video", request));
    inner->load_ad(mode, request, std::move(ad_events));
}
void JournalStartApp::show_ad(const AdRequest& request, platform::ads::AdListener display_events) {
    // The suffix separates this overload from the one without a listener, which would otherwise
    // leave the same entry.
    j_.note(with("show_ad:with_listener", request));
    inner->show_ad(request, std::move(display_events));
}
void JournalStartApp::show_ad(const AdRequest& request) {
    j_.note(with("show_ad", request));
    inner->show_ad(request);
}
void JournalStartApp::show_splash(const AdRequest& request) {
    j_.note(with("show_splash", request));
    inner->show_splash(request);
}
void JournalStartApp::set_video_listener(std::function<void()> on_completed) {
    j_.note("set_video_listener");
    inner->set_video_listener(std::move(on_completed));
}

}  // namespace five_networks
