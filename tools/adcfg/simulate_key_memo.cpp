#include "tools/adcfg/simulate_key_memo.h"

#include <deque>
#include <map>
#include <string>

#include "ads/sdk/string_cipher.h"

namespace adcfg {
namespace {

// A worker sees a handful of documents; a run that ciphers fresh ones (new salts each time)
// must not grow this without bound.
constexpr std::size_t kMostKept = 64;

struct Kept {
    std::map<std::string, std::vector<std::uint8_t>> keys;
    std::deque<std::string> oldest_first;
};
Kept& kept() {
    static Kept k;
    return k;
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
    Kept& k = kept();
    if (auto it = k.keys.find(name); it != k.keys.end()) return it->second;
    std::vector<std::uint8_t> key = EncryptStringSample::StringCipher::DeriveKey(pass_phrase, salt);
    ++derived;
    // The oldest goes first, so the keys of the documents in use now stay.
    if (k.keys.size() >= kMostKept) {
        k.keys.erase(k.oldest_first.front());
        k.oldest_first.pop_front();
    }
    k.oldest_first.push_back(name);
    k.keys.emplace(std::move(name), key);
    return key;
}

}  // namespace adcfg
