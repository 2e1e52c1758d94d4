/*
 * Locates the game's shipped files and turns their enciphered contents into text. Contents arrive
 * by a direct read or by a completed web request, and both routes end in decipher_or_log(), so a
 * file that could not be had is logged and reported alike. The file service is looked up on each
 * read.
 */
#include "ads/sdk/shipped_files.h"

#include <stdexcept>

#include "ads/sdk/a_game_utils.h"
#include "ads/sdk/string_cipher.h"
#include "platform/engine/runtime.h"
#include "platform/files.h"
#include "platform/services.h"
#include "platform/web_transport.h"

namespace {

// `enciphered` is null when the file could not be had.
std::optional<std::string> decipher_or_log(const std::string* enciphered) {
    if (!enciphered) {
        engine::Debug::Log("filenotfound");
        return std::nullopt;
    }
    return EncryptStringSample::StringCipher::Decrypt(*enciphered, AGameUtils::Cipher_Passwords);
}

}  // namespace

std::string ShippedFiles::game_id() {
    return engine::Prefs::get_string("GameId", "");
}

std::string ShippedFiles::path(const std::string& base_name) {
    return engine::Application::streaming_assets_path() + "/" + game_id() + base_name;
}

std::string ShippedFiles::location(const std::string& base_name) {
    if (engine::Application::platform() == platform::RuntimePlatform::Android)
        return path(base_name);
    return file_url(path(base_name));
}

std::string ShippedFiles::file_url(const std::string& absolute_path) {
    // "file:///" in front of "/abs/..." would make a path starting with "//".
    const std::string::size_type start = absolute_path.find_first_not_of('/');
    return "file:///" + (start == std::string::npos ? std::string() : absolute_path.substr(start));
}

std::optional<std::string> ShippedFiles::read(const std::string& plain_path) {
    return files().read(plain_path);
}

platform::Files& ShippedFiles::files() {
    platform::Files* files = engine::current_services().files;
    if (!files) throw std::logic_error("no files service in this run");
    return *files;
}

std::optional<std::string> ShippedFiles::read_deciphered(const std::string& plain_path) {
    const std::optional<std::string> text = read(plain_path);
    return decipher_or_log(text ? &*text : nullptr);
}

std::optional<std::string> ShippedFiles::deciphered(const platform::WebRequest& www) {
    // The error text alone decides: a body that came with an error is ignored, and an empty body
    // without one is still deciphered.
    return decipher_or_log(www.error.empty() ? &www.body : nullptr);
}
