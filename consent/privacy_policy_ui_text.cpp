/*
 * Puts the privacy text on the panel's labels and hides or reloads the banner as the panel opens
 * and closes. The first instance that needs the text requests it; show keeps it in the static
 * result and fills that instance's labels, and later instances fill theirs from result. Android
 * waits for a web request, while other platforms read the file within the same call.
 */
#include "consent/privacy_policy_ui_text.h"

#include "ads/mediation/screen_ad_entry_points.h"
#include "ads/sdk/shipped_files.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"
#include "platform/web_transport.h"

namespace {
constexpr int kFirstScene = 0;
}

void Privacy_PolicyUIText::before_first_frame() {
    if (engine::SceneManager::active_index() == kFirstScene) {
        // Once consent is given the first screen is only passed through.
        if (check || engine::Prefs::get_int("ConsentAd", 0) != 0) return;
        // Set when the load starts, not when it ends, so a later instance does not request the
        // text again.
        check = true;
        load_text();
        return;
    }
    if (check) {
        fill_labels();
        return;
    }
    check = true;
    load_text();
}

void Privacy_PolicyUIText::load_text() {
    filePath = ShippedFiles::path("UserContent.txt");
    if (engine::Application::platform() == platform::RuntimePlatform::Android) {
        start_routine(request_text());
        return;
    }
    if (std::optional<std::string> text = ShippedFiles::read_deciphered(filePath)) show(*text);
}

engine::Routine Privacy_PolicyUIText::request_text() {
    auto www = engine::Web::get(filePath);
    co_await engine::WaitForRequest{www};
    // A text that cannot be deciphered leaves result and the labels as they were.
    if (std::optional<std::string> text = ShippedFiles::deciphered(*www)) show(*text);
}

void Privacy_PolicyUIText::show(const std::string& text) {
    result = text;
    fill_labels();
}

void Privacy_PolicyUIText::fill_labels() {
    for (engine::Text* label : privacyUI)
        if (label) label->text = result;
}

void Privacy_PolicyUIText::PrivacyEnd() {
    engine::Debug::Log("PrivacyEnd");
    BannerSeam::Load_Banner_Ad();
}

void Privacy_PolicyUIText::OnPrivacyClick() {
    engine::Debug::Log("cliked");
    HideBannerSeam::hide_Banner();
    HideBannerSeam::hide_Banner();
}
