#pragma once
// The keys of the documents a simulation worker opens, remembered. Every session deciphers
// the same served documents, and each time the key derivation (PBKDF2, a thousand rounds) was
// most of the work. A key depends on nothing but the pass phrase and the document's salt, so
// the key remembered for them is the one the derivation would give; each session still asks
// for its documents and deciphers them itself. The keys stay in this process's memory until it
// ends; the game never installs this.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace adcfg {

class KeyMemo {
  public:
    /// Puts the memory in front of the cipher's key derivation (again: nothing happens).
    static void install();
    /// How many keys were actually derived since the start (a remembered one is not counted).
    static std::size_t derivations();

  private:
    static std::vector<std::uint8_t> derive(std::span<const std::uint8_t> pass_phrase,
                                            std::span<const std::uint8_t> salt);
};

}  // namespace adcfg
