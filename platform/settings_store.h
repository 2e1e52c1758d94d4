#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// The persistent key-value store of 32-bit integers and strings. An absent key
/// reads as the default the caller gives. Every write is committed once it returns: it
/// outlives the app being killed at any moment. A power cut may lose the last writes the
/// system had not yet put on the disk (`flush` makes everything so far outlive one too),
/// and never leaves a part of a write or of a `write_together`.
///
/// Keys that must agree (coins and what they paid for) are written together:
/// `write_together` makes the writes inside it one transaction, so a process
/// killed at any moment leaves either all of them or none.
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
    /// Makes every write so far outlive a power cut as well.
    virtual void flush() = 0;
    /// Every stored key, sorted by key.
    virtual std::vector<Entry> entries() = 0;

    /// Runs `writes`; the writes it makes are durable together when this returns, and none of
    /// them is kept when `writes` throws (the exception goes on to the caller) or the process
    /// dies before. Reads inside see the writes made so far. A call inside another joins it:
    /// its writes are kept or dropped with the outer call's.
    void write_together(const std::function<void()>& writes);

  protected:
    /// The transaction `write_together` runs in; never nested by it.
    virtual void begin_writes() = 0;
    /// Makes the writes since `begin_writes` durable; throws (having dropped them) on failure.
    virtual void commit_writes() = 0;
    /// Drops the writes since `begin_writes`.
    virtual void drop_writes() noexcept = 0;

  private:
    int together_depth_ = 0;
};

}  // namespace platform
