#pragma once
// App-identity values and store links of the SDK. The class sits in the global
// namespace, as the ad layer names it (`AGameUtils::MORE_APPS_DN`).
//
// PACKAGE_NAME, PRODUCT_NAME, Cipher_Passwords and EMAIL_ID are settings of
// the build, never code constants: they start empty and the run driver fills
// them with apply_build_settings() right after reset_run_state().
#include <functional>
#include <string>

#include "platform/build_settings.h"
#include "platform/engine/run_state.h"

/// App identity, store links and analytics start of the SDK.
class AGameUtils {
  public:
    /// Product name shown by the SDK test screen and passed to setConfig.
    static inline std::string PRODUCT_NAME;
    /// The application identifier: rate link, feedback mail, setConfig.
    static inline std::string PACKAGE_NAME;
    /// Version text of the feedback mail.
    static inline std::string EMAIL_VERSION = "1.0";
    /// Pass phrase of the configuration cipher. A secret: never log or print it.
    static inline std::string Cipher_Passwords;
    /// Recipient of the feedback mail.
    static inline std::string EMAIL_ID;
    /// The maker's publisher name in the app store ("DN" of the configuration).
    static inline std::string MORE_APPS_DN;
    /// In-app product identifier; nothing reads it.
    static inline std::string INAPP_ID;
    /// Usage-analytics application key ("FlurryID" of the configuration).
    static inline std::string FLURRY_ID;

    /// Sends the feedback mail through the e-mail compose plug-in: product
    /// name, package name, version, recipient. Empty until a platform binds one.
    using MailComposer =
        std::function<void(const std::string& product, const std::string& package,
                           const std::string& version, const std::string& recipient)>;
    /// The plug-in's send operation, when the platform provides one.
    static inline MailComposer mail_composer;

    /// Takes the build's values: application identifier, product name, pass
    /// phrase, mail recipient.
    static void apply_build_settings(const platform::BuildSettings& settings);

    /// Opens the app's own store page ("market://details?id=" + PACKAGE_NAME).
    static void rateUsLink();
    /// Opens the publisher's store page ("market://search?q=pub:" + MORE_APPS_DN).
    static void moreAppsLink();
    /// Starts the usage-analytics client with FLURRY_ID.
    static void initAnalytics();
    /// Records usage-analytics event `eventMessage` on a phone; nothing elsewhere.
    static void LogAnalyticEvent(const std::string& eventMessage);
    /// Hands product, package, version and recipient to the e-mail plug-in.
    static void SendFeedbackMail();

  private:
    static inline engine::RunStateReset reset_{[] {
        PRODUCT_NAME.clear();
        PACKAGE_NAME.clear();
        EMAIL_VERSION = "1.0";
        Cipher_Passwords.clear();
        EMAIL_ID.clear();
        MORE_APPS_DN.clear();
        INAPP_ID.clear();
        FLURRY_ID.clear();
        mail_composer = nullptr;
    }};
};
