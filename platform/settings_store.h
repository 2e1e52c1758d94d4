#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// The persistent key-value store of 32-bit integers and strings. An absent key
/// reads as the default the caller gives. Every write is durable once it returns.
class SettingsStore {
  public:
    using Value = std::variant<int, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    virtual ~SettingsStore() = default;
    virtual int get_int(std::string_view key, int fallback = 0) = 0;
    virtual void set_int(std::string_view key, int value) = 0;
    virtual std::string get_string(std::string_view key, std::string_view fallback = "") = 0;
    virtual void set_string(std::string_view key, std::string_view value) = 0;
    virtual bool has_key(std::string_view key) = 0;
    /// Makes every write so far durable (writes already are; kept for platform parity).
    virtual void flush() = 0;
    /// Every stored key, sorted by key.
    virtual std::vector<Entry> entries() = 0;
};

}  // namespace platform
