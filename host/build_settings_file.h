#pragma once
// Reads the build settings from a JSON object with one string per key:
//   config_passphrase, application_identifier, product_name, store_web_host,
//   connectivity_probe_address, feedback_mail_recipient.
// Every key is required; other keys are ignored. Errors name the file and the key but never
// quote the file's text, so the pass phrase cannot end up in a log or a crash report.
#include <string>
#include <string_view>

#include "platform/build_settings.h"

namespace host {

class BuildSettingsFile {
  public:
    /// Loads the settings file at `path`. Throws std::runtime_error (naming `path`) when the file
    /// is missing or unreadable, is not JSON, is not an object, or a key is missing or not a
    /// string.
    static platform::BuildSettings load(const std::string& path);

    /// The same from JSON text already in memory; `source` names it in error messages.
    static platform::BuildSettings parse(std::string_view json_text, const std::string& source);
};

}  // namespace host
