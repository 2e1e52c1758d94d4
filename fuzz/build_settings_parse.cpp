// Arbitrary bytes as the build settings file. Bad input must end in a std::runtime_error that
// names the source and never quotes the text, because the file holds the config pass phrase.
// When the first byte is odd the rest follows a planted pass phrase, so the fuzzer can check
// that no error repeats it, whatever breaks after it.
//
// Seeds: fuzz/corpus/build_settings_parse/ (the shipped settings and the broken test file,
// each behind a leading byte).

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "host/build_settings_file.h"

namespace {

constexpr std::string_view kMarker = "~pass~phrase~";
// Errors name the source, a key and a position; anything longer is quoting the input.
constexpr std::size_t kLongestError = 256;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::require;
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool planted = (data[0] & 1) != 0;
    std::string text;
    if (planted) text = std::string("{\"config_passphrase\": \"") + std::string(kMarker);
    text += rest;
    try {
        const platform::BuildSettings settings = host::BuildSettingsFile::parse(text, "<fuzz>");
        require(!planted || settings.config_passphrase.starts_with(kMarker));
    } catch (const std::runtime_error& e) {
        const std::string_view message = e.what();
        require(message.starts_with("build settings <fuzz>: "));
        require(message.size() <= kLongestError);
        // Part of the marker is as bad as all of it.
        constexpr std::string_view kPiece = "pass~";
        if (planted && rest.find(kPiece) == std::string_view::npos) {
            require(message.find(kPiece) == std::string_view::npos);
        }
    }
    return 0;
}
