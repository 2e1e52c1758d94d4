/*
 * Turns a JSON text into the program's build settings, or throws with a message that is fit for a
 * log. load() reads the file and hands its text to parse(), which checks syntax, then the top
 * level, then each key in turn. Every refusal goes through fail(), so the first problem found ends
 * the work and no half-filled settings reach the caller.
 */
#include "host/build_settings_file.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "host/local_paths.h"

namespace host {

namespace {

[[noreturn]] void fail(const std::string& source, const std::string& what) {
    throw std::runtime_error("build settings " + source + ": " + what);
}

// 1-based line and column of a byte offset, to point at a syntax error without quoting it.
std::string position_of(std::string_view text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

platform::BuildSettings BuildSettingsFile::load(const std::string& path) {
    const auto text = read_file_bytes(path);
    if (!text) fail(path, "cannot read the file");
    return parse(*text, path);
}

platform::BuildSettings BuildSettingsFile::parse(std::string_view json_text,
                                                 const std::string& source) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json_text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.what() quotes the text around the error, which may be the pass phrase.
        fail(source, "not valid JSON (syntax error at " + position_of(json_text, e.byte) + ")");
    } catch (const nlohmann::json::out_of_range&) {
        // A number beyond a double; e.what() quotes it, and it carries no position.
        fail(source, "not valid JSON (a number out of range)");
    }
    // Without this check an array or a number would be reported as a missing key, which would
    // mislead.
    if (!doc.is_object()) {
        fail(source, std::string("the top level must be an object, found ") + doc.type_name());
    }

    platform::BuildSettings settings;
    // Names the type found but not the value, since the value may be the secret. A JSON null is
    // refused as a non-string, while an empty string is accepted.
    const auto take = [&](const char* key, std::string& into) {
        const auto it = doc.find(key);
        if (it == doc.end()) fail(source, std::string("key \"") + key + "\" is missing");
        if (!it->is_string()) {
            fail(source,
                 std::string("key \"") + key + "\" must be a string, found " + it->type_name());
        }
        into = it->get<std::string>();
    };
    take("config_passphrase", settings.config_passphrase);
    take("application_identifier", settings.application_identifier);
    take("product_name", settings.product_name);
    take("store_web_host", settings.store_web_host);
    take("connectivity_probe_address", settings.connectivity_probe_address);
    take("feedback_mail_recipient", settings.feedback_mail_recipient);
    return settings;
}

}  // namespace host
