/*
 * Settles the build settings and the pass phrase a command runs with. The settings file is loaded
 * first, and a phrase from a file or from the environment then overwrites the one it brought.
 * Whether a phrase is required at all is checked only after these steps.
 */
#include "tools/adcfg/passphrase.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/asset_paths.h"
#include "host/build_settings_file.h"

namespace adcfg {
namespace {

std::string read_passphrase_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the pass phrase file " + path);
    std::ostringstream text;
    text << in.rdbuf();
    std::string phrase = text.str();
    while (!phrase.empty() && (phrase.back() == '\n' || phrase.back() == '\r')) phrase.pop_back();
    // Only line breaks at the end were cut, so a phrase made of spaces passes and keeps them.
    if (phrase.empty()) throw std::runtime_error("the pass phrase file " + path + " is empty");
    return phrase;
}

std::string default_settings_file() {
    const std::string assets = app::find_assets_dir();
    return assets.empty() ? std::string()
                          : (std::filesystem::path(assets) / "settings.json").string();
}

}  // namespace

platform::BuildSettings resolve_settings(const SecretSource& source, bool need_passphrase) {
    platform::BuildSettings settings;
    if (!source.settings_file.empty()) {
        // A file named by the caller loads outside the try, so its errors reach the caller even
        // when another phrase source is given.
        settings = host::BuildSettingsFile::load(source.settings_file);
    } else if (const std::string path = default_settings_file(); !path.empty()) {
        // The shipped file is only a fallback: a broken one must not block a
        // pass phrase given by file or environment.
        try {
            settings = host::BuildSettingsFile::load(path);
        } catch (const std::exception&) {
            if (source.passphrase_file.empty() && !std::getenv("ADCFG_PASSPHRASE")) throw;
        }
    }
    if (!source.passphrase_file.empty()) {
        // A file that is named but unreadable or empty throws here and does not fall back to the
        // environment.
        settings.config_passphrase = read_passphrase_file(source.passphrase_file);
    } else if (const char* env = std::getenv("ADCFG_PASSPHRASE"); env && *env) {
        settings.config_passphrase = env;
    }
    if (need_passphrase && settings.config_passphrase.empty()) {
        throw std::runtime_error(
            "no pass phrase: give --passphrase-file, set ADCFG_PASSPHRASE, or point --settings at "
            "a "
            "build settings file");
    }
    return settings;
}

}  // namespace adcfg
