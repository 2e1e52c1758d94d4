/*
 * Reads a whole stream into memory, runs it through the SDK's string cipher under the configured
 * pass phrase and writes the result in one go. Both commands resolve the settings before touching
 * the input, so a failure there consumes none of it.
 */
#include "tools/adcfg/cipher_commands.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <string>

#include "ads/sdk/string_cipher.h"

namespace adcfg {
namespace {
std::string read_all(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

int run_encrypt(const SecretSource& secret, std::istream& in, std::ostream& out) {
    const auto settings = resolve_settings(secret, true);
    out << EncryptStringSample::StringCipher::Encrypt(read_all(in), settings.config_passphrase);
    return 0;
}

int run_decrypt(const SecretSource& secret, std::istream& in, std::ostream& out) {
    const auto settings = resolve_settings(secret, true);
    out << EncryptStringSample::StringCipher::Decrypt(read_all(in), settings.config_passphrase);
    return 0;
}

}  // namespace adcfg
