#pragma once
// Where adcfg finds the configuration pass phrase, first match wins:
//   1. --passphrase-file F (the file's text, trailing line breaks removed);
//   2. the environment variable ADCFG_PASSPHRASE;
//   3. "config_passphrase" of the build settings file (--settings F, default
//      the shipped assets' settings.json, found as the game finds it).
// Never from the command line itself, where it would show in process lists
// and shell history.
#include <optional>
#include <string>

#include "platform/build_settings.h"

namespace adcfg {

/// Options shared by every command that needs the pass phrase or the build settings.
struct SecretSource {
    std::string passphrase_file;
    std::string settings_file;
};

/// The build settings: the settings file when one is found (an explicit
/// --settings that cannot be read throws), with its pass phrase replaced by the
/// file or environment one when given. Throws std::runtime_error when no pass
/// phrase can be found at all and `need_passphrase`.
platform::BuildSettings resolve_settings(const SecretSource& source, bool need_passphrase);

}  // namespace adcfg
