#include "ads/sdk/config_address.h"

#include <cctype>
#include <functional>

#include "ads/sdk/shipped_files.h"
#include "platform/engine/runtime.h"
#include "platform/web_transport.h"

namespace ZebAdSdk {

namespace {

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool plain_segment_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
}

}  // namespace

// The address came from a document and must neither split the log line nor flood it.
std::string ConfigAddress::shown(std::string_view text) {
    constexpr std::size_t kMaxShown = 200;
    std::string out;
    for (const char c : text.substr(0, kMaxShown)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > kMaxShown) out += "...";
    return out;
}

void ConfigAddress::refuse(std::string_view why, std::string_view text) {
    // The same entry is met again by every widget that shows it; the log says so once.
    if (!refused_.insert(std::hash<std::string_view>{}(text)).second) return;
    std::string line(why);
    line += shown(text);
    engine::Debug::Log(line);
}

bool ConfigAddress::is_web_address(std::string_view address) {
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string_view rest;
    if (starts_with_nocase(address, "http://")) {
        rest = address.substr(7);
    } else if (starts_with_nocase(address, "https://")) {
        rest = address.substr(8);
    } else {
        return false;
    }
    // The authority ends at the path, the query or the fragment; its host follows any
    // user information and comes before any port.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Parsers disagree on a backslash there (one reads "a\@b" as the host a, another as b).
    if (authority.find('\\') != std::string_view::npos) return false;
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    if (authority.empty()) return false;
    const std::string_view host = authority.front() == '['
                                      ? authority.substr(0, authority.find(']') + 1)
                                      : authority.substr(0, authority.find(':'));
    return !host.empty() && host != "[]";
}

bool ConfigAddress::accept(std::string_view address) {
    if (is_web_address(address)) return true;
    refuse("configured address refused, only http:// and https:// are fetched: ", address);
    return false;
}

std::optional<std::string> ConfigAddress::streaming_path(std::string_view name,
                                                         std::string_view folder) {
    std::string_view rest = name;
    if (rest.empty()) return std::nullopt;
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        for (const char c : segment)
            if (!plain_segment_char(c)) return std::nullopt;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

std::optional<std::string> ConfigAddress::location(std::string_view name) {
    if (starts_with_nocase(name, "http")) {
        if (!accept(name)) return std::nullopt;
        return std::string(name);
    }
    auto path = streaming_path(name, engine::Application::streaming_assets_path());
    if (!path) {
        refuse("configured file name refused, it must stay inside the streaming assets folder: ",
               name);
        return std::nullopt;
    }
    if (engine::Application::platform() == platform::RuntimePlatform::Android) return path;
    // The same form as the start-up's own reads of the folder. The segments hold no character
    // a file URL would escape.
    return ShippedFiles::file_url(*path);
}

std::shared_ptr<platform::WebRequest> ConfigAddress::get(std::string_view address,
                                                         platform::WebContent content) {
    if (!accept(address)) return nullptr;
    return engine::Web::get(std::string(address), content);
}

std::shared_ptr<platform::WebRequest> ConfigAddress::get_name(std::string_view name,
                                                              platform::WebContent content) {
    const auto where = location(name);
    if (!where) return nullptr;
    return engine::Web::get(*where, content);
}

}  // namespace ZebAdSdk
