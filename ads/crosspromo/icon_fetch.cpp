/*
 * Turns a package and an address into a decoded icon, trying the cache file first and a web
 * request second. Endings without a texture leave different marks in the outcome, from which
 * log_refusal tells whether a reason still has to be logged.
 */
#include "ads/crosspromo/icon_fetch.h"

#include "ads/crosspromo/cross_promo_cache.h"
#include "ads/crosspromo/cross_promo_picture.h"
#include "ads/sdk/config_address.h"
#include "platform/engine/runtime.h"
#include "platform/engine/texture.h"
#include "platform/files.h"
#include "platform/web_transport.h"

// `out` is held by reference across the wait, so it must outlive the routine; the two strings are
// the routine's own copies.
engine::Routine IconFetch::run(std::string package, std::string address, IconFetch& out) {
    const auto cache_file = CrossPromoCache::icon_path(package);
    if (!cache_file) {
        out.why = "icon address names no cache file: " + ZebAdSdk::ConfigAddress::shown(address);
        co_return;
    }
    platform::Files& files = CrossPromoCache::files();
    if (files.exists(*cache_file)) {
        out.texture = CrossPromoPicture::decode(files.read(*cache_file).value_or(""), &out.why);
        // A cached file that is no icon would stay broken for good: it goes, and is fetched
        // again next time.
        if (!out.texture) files.remove(*cache_file);
        co_return;
    }
    auto www = ZebAdSdk::ConfigAddress::get(address, platform::WebContent::Picture);
    if (!www) {
        out.address_refused = true;
        co_return;
    }
    co_await engine::WaitForRequest{www};
    if (!www->error.empty()) {
        out.request_failed = true;
        out.why = www->error;
        co_return;
    }
    out.texture = CrossPromoPicture::decode(www->body, &out.why);
    // Only bytes that decoded are written. A failed write sets `why` beside a good texture, so
    // callers must test `texture`, not `why`.
    if (out.texture && !files.write(*cache_file, www->body))
        out.why = "icon not cached, cannot write " + *cache_file;
}

void IconFetch::log_refusal() const {
    if (request_failed || address_refused) return;
    engine::Debug::Log("icon refused: " + why);
}
