#pragma once
#include <string>

namespace platform {

/// Settings of the build, read once at start from the settings file; the pass
/// phrase is a secret and is never logged.
struct BuildSettings {
    std::string config_passphrase;
    std::string application_identifier;
    std::string product_name;
    std::string store_web_host;
    std::string connectivity_probe_address;
    std::string feedback_mail_recipient;
};

}  // namespace platform
