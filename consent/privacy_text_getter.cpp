#include "consent/privacy_text_getter.h"

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/string_cipher.h"
#include "ads/startup/shipped_files.h"
#include "ads/startup/shipped_picture.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"
#include "platform/web_transport.h"

using EncryptStringSample::StringCipher;

void PrivacyTextGetter::onloadprivacycontent() {
    filePath = ShippedFiles::path("UserContent.txt");
    imagePath = ShippedFiles::location("UserSplash.jpg");
    if (engine::Application::platform() == platform::RuntimePlatform::Android) {
        start_routine(request_text());
        return;
    }
    // Its own step: the caller goes on to fetch the account document whatever the text holds.
    engine().guarded("onloadprivacycontent", this, [this] {
        std::optional<std::string> text = ShippedFiles::read(filePath);
        if (!text) {
            engine::Debug::Log("filenotfound");
            return;
        }
        privacy_Content = StringCipher::Decrypt(*text, AGameUtils::Cipher_Passwords);
    });
    start_routine(load_splash());
}

engine::Routine PrivacyTextGetter::request_text() {
    auto www = engine::Web::get(filePath);
    co_await engine::WaitForRequest{www};
    if (!www->error.empty()) {
        engine::Debug::Log("filenotfound");
        co_return;
    }
    privacy_Content = StringCipher::Decrypt(www->body, AGameUtils::Cipher_Passwords);
}

engine::Routine PrivacyTextGetter::load_splash() {
    auto www = engine::Web::get(imagePath, platform::WebContent::Picture);
    co_await engine::WaitForRequest{www};
    if (!ShippedPicture::apply(G_loadingsplash, *www, imagePath) || !G_loadingsplash) co_return;
    if (auto* image = G_loadingsplash->get_component<engine::Image>())
        tempaddsprite = image->sprite;
}
