#include "ads/sdk/a_game_utils.h"

#include "platform/engine/analytics_clients.h"
#include "platform/engine/runtime.h"

void AGameUtils::apply_build_settings(const platform::BuildSettings& settings) {
    PACKAGE_NAME = settings.application_identifier;
    PRODUCT_NAME = settings.product_name;
    Cipher_Passwords = settings.config_passphrase;
    EMAIL_ID = settings.feedback_mail_recipient;
}

void AGameUtils::rateUsLink() {
    engine::Application::open_url("market://details?id=" + PACKAGE_NAME);
}

void AGameUtils::moreAppsLink() {
    engine::Application::open_url("market://search?q=pub:" + MORE_APPS_DN);
}

void AGameUtils::initAnalytics() {
    engine::UsageAnalyticsSdk::init(FLURRY_ID);
}

void AGameUtils::LogAnalyticEvent(const std::string& eventMessage) {
    // The usage-analytics client exists only in the phone builds.
    if (engine::Application::platform() != platform::RuntimePlatform::Android) return;
    engine::UsageAnalyticsSdk::log_event(eventMessage);
}

void AGameUtils::SendFeedbackMail() {
    if (!mail_composer) {
        // On the phone the plug-in call itself fails; here the missing plug-in is only noted.
        engine::Debug::Log("Feedback mail needs the e-mail compose plug-in.");
        return;
    }
    mail_composer(PRODUCT_NAME, PACKAGE_NAME, EMAIL_VERSION, EMAIL_ID);
}
