// The splash resources of the start-up controller: the local configuration
// document, the loading words and the disclaimer picture from the shipped
// files, and the cross-promotion icons downloaded into the persistent data
// folder once.
#include <random>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/config_address.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/shipped_files.h"
#include "ads/sdk/shipped_picture.h"
#include "ads/sdk/string_cipher.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "ads/startup/icon_cache.h"
#include "ads/startup/orveclocal.h"
#include "platform/engine/runtime.h"
#include "platform/engine/ui.h"
#include "platform/services.h"
#include "platform/web_transport.h"

using EncryptStringSample::StringCipher;
using ZebAdSdk::OrvexAds;

namespace {

bool on_android() {
    return engine::Application::platform() == platform::RuntimePlatform::Android;
}

// Every line feed ends a word; carriage returns and empty lines stay as they are.
std::vector<std::string> split_lines(const std::string& text) {
    // The result has at least one entry: "a\n\nb\n" gives "a", "", "b" and "", and an empty text
    // gives one empty word.
    std::vector<std::string> words;
    std::string::size_type from = 0;
    for (;;) {
        const auto lf = text.find('\n', from);
        words.push_back(text.substr(from, lf == std::string::npos ? std::string::npos : lf - from));
        if (lf == std::string::npos) return words;
        from = lf + 1;
    }
}

}  // namespace

// ---------------------------------------------------------------- local document

engine::Routine Orveclocal::userDetailsXmlPath1() {
    // Android keeps shipped assets inside the app package, so the document is requested rather
    // than opened as a file. Without readable text the parser is not called.
    auto www = engine::Web::get(filePath);
    co_await engine::WaitForRequest{www};
    if (std::optional<std::string> text = ShippedFiles::deciphered(*www))
        OrvexAds::temp_parsingxml(*text);
}

void Orveclocal::userDetailsXmlPath() {
    std::optional<std::string> text = ShippedFiles::read_deciphered(filePath);
    // With nothing parsed the document kind stays at the local one, run_document_sequence has
    // nothing to do, and the latest-exit timer ends the splash.
    if (!text) return;
    result = std::move(*text);
    OrvexAds::temp_parsingxml(result);
}

// ---------------------------------------------------------------- loading words

void Orveclocal::onload_textdata() {
    // Desktop runs look the words up without the game's prefix.
    loadtextPath = on_android()
                       ? ShippedFiles::path("LoadText.txt")
                       : ShippedFiles::file_url(engine::Application::streaming_assets_path() +
                                                "/LoadText.txt");
    start_routine(loaddata_TextData());
}

engine::Routine Orveclocal::loaddata_TextData() {
    auto www = engine::Web::get(loadtextPath);
    co_await engine::WaitForRequest{www};
    if (!www->error.empty()) {
        engine::Debug::Log("filenotfound" + www->error);
        co_return;
    }
    loading_Words = split_lines(StringCipher::Decrypt(www->body, AGameUtils::Cipher_Passwords));
    // Reached only once the words are in place. The first one is shown after 1 s, the following
    // ones at 3 s, 5 s and so on.
    invoke_repeating(&Orveclocal::loadstrings, 1, 2);
}

void Orveclocal::loadstrings() {
    // The empty check also protects the range below: a size of 0 minus 1 would wrap to the largest
    // unsigned value.
    if (loading_Words.empty() || !load_Text) return;
    std::uniform_int_distribution<std::size_t> pick(0, loading_Words.size() - 1);
    // Draws from the SDK's shared generator, so each word shown also moves on the sequence behind
    // the popup and package picks.
    load_Text->text = loading_Words[pick(ZebAdSdk::UtilsZebSdk::random())] + "...";
}

// ---------------------------------------------------------------- disclaimer picture

void Orveclocal::onload_disclaimerimage() {
    imagePath = ShippedFiles::location("Disclaimer.png");
    start_routine(loadsplash_Image());
}

engine::Routine Orveclocal::loadsplash_Image() {
    auto www = engine::Web::get(imagePath, platform::WebContent::Picture);
    co_await engine::WaitForRequest{www};
    // When the picture cannot be applied, the holder is not switched on here.
    if (!ShippedPicture::apply(disclamerText, *www, imagePath)) co_return;
    if (disclamerText && disclamerText->get_component<engine::Image>())
        disclamerText->set_active(true);
}

// ---------------------------------------------------------------- cross-promotion icons

void Orveclocal::loadAddsicon() {
    // Entries that can name no cache file are passed over, so a bad one costs only itself.
    for (;;) {
        // `iterateicon` is the cursor of the walk, and `url` and `tempaddpackage` describe the one
        // entry in progress, so icons are fetched one after another. For a good, a refused and a
        // good address, entry 0 is fetched, its routine moves to 1, this loop passes on to 2 and
        // fetches it, and the walk ends at 3.
        if (on_android()) {
            // The size is tested before the indexing: with 3 entries, an `iterateicon` of 3 ends
            // the walk.
            if (!OrvexAds::isBackFilledEnabled ||
                OrvexAds::arlist.size() <= static_cast<std::size_t>(iterateicon))
                return;
            url = OrvexAds::arlist[iterateicon];
        } else {
            if (iterateicon >= static_cast<int>(OrvexAds::arrpackages.size())) return;
            url = OrvexAds::arrpackages[iterateicon];
            if (url.empty()) {  // an unused slot
                ++iterateicon;
                continue;
            }
        }
        if (!ZebAdSdk::ConfigAddress::accept(url)) {  // logs why
            ++iterateicon;
            continue;
        }
        tempaddpackage = OrvexAds::GetProductName(url);
        if (!tempaddpackage) {
            engine::Debug::Log("no package name in icon address, skipped: " +
                               ZebAdSdk::ConfigAddress::shown(url));
        } else if (!IconCache::is_safe_name(*tempaddpackage)) {
            engine::Debug::Log("unsafe package name in icon address, skipped: " +
                               ZebAdSdk::ConfigAddress::shown(url));
        } else {
            start_routine(Temp_atbackend_GetAddPackage());
            // The routine now carries the walk: it advances the cursor and calls back into this
            // method.
            return;
        }
        ++iterateicon;
    }
}

engine::Routine Orveclocal::Temp_atbackend_GetAddPackage() {
    // Relies on loadAddsicon having checked that a package name is present and fit for a file
    // name.
    const std::string cache_file = IconCache::icon_path(*tempaddpackage);
    platform::Files& files = ShippedFiles::files();
    if (files.exists(cache_file)) {
        // Waiting a frame spreads a fully cached list over several frames instead of running it as
        // nested calls in one go.
        co_await engine::NextFrame{};
    } else {
        auto www = engine::Web::get(url, platform::WebContent::Picture);
        co_await engine::WaitForRequest{www};
        if (!www->error.empty()) {
            engine::Debug::Log("Internet not connected-- couldnot find icon");
            // A failed request ends the walk: the cursor stays and the later icons are not tried.
            // A failed write below costs only its own file, and the walk goes on.
            co_return;
        }
        if (!files.write(cache_file, www->body))
            engine::Debug::Log("icon not cached, cannot write " + cache_file);
    }
    ++iterateicon;
    loadAddsicon();
}
