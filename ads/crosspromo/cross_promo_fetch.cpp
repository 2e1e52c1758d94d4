/*
 * Turns a configured address into what a web request asks for, or refuses it with a reason. The
 * same check runs inside get, so a refused address starts no request.
 */
#include "ads/crosspromo/cross_promo_fetch.h"

#include "platform/engine/runtime.h"

namespace {

bool starts_with(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

std::optional<std::string> refuse(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CrossPromoFetch::location(const std::string& address, std::string* why) {
    if (starts_with(address, "http")) {
        if (starts_with(address, "http://") || starts_with(address, "https://")) return address;
        return refuse(why, "not an http(s) address: " + address);
    }
    if (address.empty() || address.front() == '/' || address.find("..") != std::string::npos ||
        address.find(':') != std::string::npos || address.find('\\') != std::string::npos)
        return refuse(why, "not a file inside the streaming assets folder: " + address);
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would be
    // negative and count as control characters.
    for (const char c : address)
        if (static_cast<unsigned char>(c) < 0x20)
            return refuse(why, "control character in " + address);
    return engine::Application::streaming_assets_path() + "/" + address;
}

std::shared_ptr<platform::WebRequest> CrossPromoFetch::get(const std::string& address,
                                                           platform::WebContent content,
                                                           std::string* why) {
    auto where = location(address, why);
    if (!where) return nullptr;
    return engine::Web::get(*where, content);
}
