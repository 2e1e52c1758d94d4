#pragma once
// Small configuration documents for reader tests: a list of attributes in
// order, turned into one or more "IDs" elements.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace sdk_test {

using Attrs = std::vector<std::pair<std::string, std::string>>;

inline std::string xml_escape(const std::string& v) {
    std::string out;
    for (char c : v) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '<':
                out += "&lt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

/// A document with one "IDs" element per entry of `elements`.
inline std::string document(const std::vector<Attrs>& elements) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Config>\n";
    for (const Attrs& attrs : elements) {
        out += "  <IDs";
        for (const auto& [k, v] : attrs) out += "\n    " + k + "=\"" + xml_escape(v) + "\"";
        out += " />\n";
    }
    return out + "</Config>\n";
}

inline std::string document(const Attrs& attrs) {
    return document(std::vector<Attrs>{attrs});
}

/// Every attribute a local document must carry, with plain values.
inline Attrs minimal_local() {
    return {{"AdmobBanner", "banner-1"},
            {"AdmobInter", "inter-1"},
            {"LeadboltAppTrackerID", "abcdef"},
            {"HeyZapPublisherKey", "heyzap-1"},
            {"FlurryID", "flurry-1"},
            {"GoogleAnalyticsID", "ga-1"},
            {"UnityAdID", "unity-1"},
            {"StartApp", "startapp-1"},
            {"FBAnalyticID", "fbapp-1"},
            {"FBNativeID", "fbnative-1"},
            {"FBInterestialID", "fbinter-1"},
            {"FBBannerID", "fbbanner-1"},
            {"ADmobnative", "admobnative-1"},
            {"FBNativeLoadingID", "loading-1"},
            {"FBNativeExitID", "exit-1"},
            {"FBNativeFailID", "fail-1"},
            {"FBNativePauseID", "pause-1"},
            {"FBNativeSuccessID", "success-1"},
            {"ADMobFill", "true"},
            {"BackFillEnabled", "false"},
            {"PackageA", "http://h/p/com.a.png"},
            {"PackageB", "http://h/p/com.b.png"},
            {"PackageC", "http://h/p/com.c.png"},
            {"PackageD", "http://h/p/com.d.png"},
            {"PackageE", "http://h/p/com.e.png"},
            {"DN", "ZEB Games"},
            {"UR", "http://h/full.xml"},
            {"AUR", "http://h/account.xml"}};
}

/// What an account document must carry with back-fill off.
inline Attrs minimal_account() {
    return {{"BackFillEnabled", "false"},         {"PackageA", "http://h/p/com.a.png"},
            {"PackageB", "http://h/p/com.b.png"}, {"PackageC", "http://h/p/com.c.png"},
            {"PackageD", "http://h/p/com.d.png"}, {"PackageE", "http://h/p/com.e.png"}};
}

/// `base` with the given attributes set (replaced in place, or appended).
inline Attrs with(Attrs base, const Attrs& changes) {
    for (const auto& [k, v] : changes) {
        auto it = std::find_if(base.begin(), base.end(), [&](auto& p) { return p.first == k; });
        if (it != base.end()) {
            it->second = v;
        } else {
            base.emplace_back(k, v);
        }
    }
    return base;
}

/// `base` without the named attributes.
inline Attrs without(Attrs base, std::initializer_list<std::string> names) {
    for (const auto& n : names) std::erase_if(base, [&](auto& p) { return p.first == n; });
    return base;
}

inline std::string read_text_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The plain sample documents shipped as test data.
inline std::filesystem::path sample_source(const std::string& name) {
    return std::filesystem::path(BUSGAME_SOURCE_ASSETS).parent_path() / "tests/data/sdk" / name;
}

}  // namespace sdk_test
