#include "tools/adcfg/simulate_key_memo.h"

#include <map>
#include <string>

#include "ads/sdk/string_cipher.h"

namespace adcfg {
namespace {

// A worker sees a handful of documents; a run that ciphers fresh ones (new salts each time)
// must not grow this without bound.
constexpr std::size_t kMostKept = 64;

std::map<std::string, std::vector<std::uint8_t>>& kept() {
    static std::map<std::string, std::vector<std::uint8_t>> keys;
    return keys;
}
std::size_t derived = 0;

}  // namespace

void KeyMemo::install() {
    EncryptStringSample::StringCipher::SetKeyDerivation(&KeyMemo::derive);
}

std::size_t KeyMemo::derivations() {
    return derived;
}

std::vector<std::uint8_t> KeyMemo::derive(std::span<const std::uint8_t> pass_phrase,
                                          std::span<const std::uint8_t> salt) {
    // The phrase's length first, so no two (phrase, salt) pairs share a name.
    std::string name = std::to_string(pass_phrase.size()) + ":";
    name.append(pass_phrase.begin(), pass_phrase.end());
    name.append(salt.begin(), salt.end());
    auto& keys = kept();
    if (auto it = keys.find(name); it != keys.end()) return it->second;
    std::vector<std::uint8_t> key = EncryptStringSample::StringCipher::DeriveKey(pass_phrase, salt);
    ++derived;
    if (keys.size() >= kMostKept) keys.clear();
    keys.emplace(std::move(name), key);
    return key;
}

}  // namespace adcfg
