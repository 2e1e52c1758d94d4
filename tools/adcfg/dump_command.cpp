// `adcfg dump`: the documents go through the SDK exactly as in a run, inside a
// small engine whose outside world is in memory (settings store, simulated
// phone, recording analytics with Facebook initialised), and the record and
// everything the run observed are printed.
#include "tools/adcfg/dump_command.h"

#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/config_format.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/sdk/utils_zeb_sdk.h"
#include "ads/sdk/xml.h"
#include "ads/startup/orveclocal.h"
#include "host/phone_services.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_state.h"
#include "tools/adcfg/record_json.h"

namespace adcfg {
namespace {

using json = nlohmann::ordered_json;
using ZebAdSdk::OrvexAds;

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fetched body as OrvexAds::init takes it; for plain documents the same steps
// without the decipher, so both paths leave the same state behind.
void deliver_remote(const std::string& body, bool plain) {
    if (!plain) {
        OrvexAds::init(body);
        return;
    }
    if (OrvexAds::HaltEverything) return;
    OrvexAds::isadIDS_loadcounter = 2;
    OrvexAds::setDataObj(body);
}

void read_document(std::size_t index, const std::string& path, bool plain) {
    const std::string bytes = read_file(path);
    if (index == 0) {
        OrvexAds::temp_parsingxml(
            plain ? bytes
                  : ZebAdSdk::ConfigFormat::decipher_document(bytes, AGameUtils::Cipher_Passwords));
    } else {
        deliver_remote(bytes, plain);
    }
}

json store_json(platform::SettingsStore& store) {
    json out = json::object();
    for (const auto& entry : store.entries()) {
        std::visit([&](const auto& v) { out[entry.key] = v; }, entry.value);
    }
    return out;
}

void replace_all(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

int run_dump(const DumpOptions& options, std::ostream& out) {
    const platform::BuildSettings settings = resolve_settings(options.secret, !options.plain);

    host::PhoneSetup setup;
    setup.settings = settings;
    setup.platform = options.platform == "desktop" ? platform::RuntimePlatform::Desktop
                                                   : platform::RuntimePlatform::Android;
    host::PhoneServices phone(setup);
    phone.device().set_installed_packages(
        std::set<std::string>(options.installed.begin(), options.installed.end()));
    phone.facebook().init(nullptr);

    engine::reset_run_state();
    engine::Engine engine(phone.services());
    engine.events().set_recording(true);
    AGameUtils::apply_build_settings(settings);
    ZebAdSdk::UtilsZebSdk::seed(options.seed);
    ZebAdSdk::UtilsZebSdk::isDebugOn = true;

    json error = nullptr;
    for (std::size_t i = 0; i < options.files.size(); ++i) {
        try {
            read_document(i, options.files[i], options.plain);
        } catch (const std::exception& e) {
            error = {{"document", i + 1}, {"file", options.files[i]}, {"message", e.what()}};
            break;
        }
    }

    json result = record_json();
    result["xmltype"] = ZebAdSdk::xml_kind_name(Orveclocal::xmltype);
    result["isadIDS_loadcounter"] = OrvexAds::isadIDS_loadcounter;
    result["isDataRead"] = OrvexAds::isDataRead;
    result["settings"] = store_json(phone.store());
    json log = json::array(), sdk_log = json::array(), analytics = json::array();
    for (const nlohmann::json& e : engine.events().recorded()) {
        const std::string kind = e.value("kind", "");
        if (kind == "log") log.push_back(e["text"].get<std::string>());
        if (kind == "sdk_log") sdk_log.push_back(e["text"].get<std::string>());
        if (kind == "analytics")
            analytics.push_back(
                {{"sink", e["sink"].get<std::string>()}, {"name", e["name"].get<std::string>()}});
    }
    result["log"] = std::move(log);
    result["sdk_log"] = std::move(sdk_log);
    result["analytics"] = std::move(analytics);
    const int status = error.is_null() ? 0 : 1;
    result["error"] = std::move(error);

    std::string text = result.dump(2, ' ', false, json::error_handler_t::replace);
    // The record never holds the pass phrase, but a document could quote it;
    // it must not leave this tool either way.
    if (settings.config_passphrase.size() >= 4)
        replace_all(text, settings.config_passphrase, "<redacted>");
    out << text << '\n';
    return status;
}

}  // namespace adcfg
