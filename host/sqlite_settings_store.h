#pragma once
// The settings store on a SQLite file. Guarantees: a write has been committed, in its own
// transaction, to a write-ahead log before set_int/set_string return, so it survives the
// process being killed at any moment; the log is synced (synchronous=NORMAL) only when it is
// folded into the file (a checkpoint: `flush`, or SQLite's own once the log has grown), so a
// power cut may lose the writes the system had not yet put on the disk, and leaves the store
// as it stood after some earlier commit, never part of one; the writes inside write_together
// are one transaction, committed as one when it returns; a key holds exactly one value of one type;
// a file that is not a sound database is refused when the store is opened, not later; a file
// that is not a store of ours (another program's database, a look-alike such as a "settings"
// table without its primary key or a "settings" view, not a database) is refused by name
// before anything is written to it, so it is never switched to WAL or given our table.
// Opened read-only, it changes nothing at all: no file is created next to the store, the
// journal mode stays as it is, no table is made, and an empty file is refused too. It reads
// the store as it stood when opened, with what a write-ahead log beside it holds (a game
// running, or killed before it folded its log in), read from a private copy (StoreSnapshot).
// Every failure is thrown as std::runtime_error naming the file. Not thread-safe: the engine
// uses it from the main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host {

class StoreSnapshot;
struct SettingsStoreSchema;

class SqliteSettingsStore final : public platform::SettingsStore {
  public:
    /// How the store is opened.
    enum class Access {
        ReadWrite,  ///< the game's store: the file and its table are made when missing
        ReadOnly,   ///< an existing store, only read (for tools); writes throw
    };

    /// Opens or creates the store at `path` (normally "<data dir>/settings.sqlite"; ":memory:"
    /// for a store that lives as long as this object). Throws std::runtime_error naming the file
    /// when it cannot be opened or is damaged. `busy_timeout_ms`: how long a write waits for
    /// another connection's lock before failing.
    explicit SqliteSettingsStore(const std::string& path, int busy_timeout_ms = 2000);
    /// As above with Access::ReadWrite; with Access::ReadOnly the file must exist and be a
    /// store of ours, and a folder that cannot be written is fine.
    SqliteSettingsStore(const std::string& path, Access access, int busy_timeout_ms = 2000);
    ~SqliteSettingsStore() override;

    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    /// The stored int, or `fallback` when the key is absent or holds a string.
    int get_int(std::string_view key, int fallback = 0) override;
    /// Stores `value` under `key`, replacing whatever the key held; committed on return. Throws
    /// on a store opened read-only.
    void set_int(std::string_view key, int value) override;
    /// The stored string, or `fallback` when the key is absent or holds an int.
    std::string get_string(std::string_view key, std::string_view fallback = "") override;
    /// Stores `value` (any bytes) under `key`, replacing whatever it held; committed on return.
    void set_string(std::string_view key, std::string_view value) override;
    /// True when the key holds a value of either type.
    bool has_key(std::string_view key) override;
    /// Folds the log into the file, syncing both: every write so far then outlives a power cut.
    void flush() override;
    /// Every key and its value, sorted by key (byte order).
    std::vector<Entry> entries() override;

    /// For a store no other connection opens while this one is open (a tool's scratch store):
    /// the file's locks are taken once and kept until the store closes, rather than taken and
    /// given back around every read and write, and what has been read is remembered, since
    /// only this connection can change it. What a write promises is unchanged; another
    /// connection cannot read or write the store until this one closes.
    void keep_locked();

    /// The path the store was opened with.
    const std::string& path() const { return path_; }

  protected:
    void begin_writes() override;
    void commit_writes() override;
    void drop_writes() noexcept override;

  private:
    class Statement;

    void open_file(const std::string& name, int flags);
    void open_read_write(int busy_timeout_ms);
    void open_read_only(int busy_timeout_ms);
    void check_integrity();
    SettingsStoreSchema inspect_schema();
    [[noreturn]] void refuse(const std::string& why) const;
    void exec(const char* sql);
    [[noreturn]] void fail(std::string_view what) const;
    void put(std::string_view key, const Value& value);
    /// The value at `key` (nullopt: none, or a row that holds no value of ours).
    std::optional<Value> read(std::string_view key);
    void refuse_if_read_only() const;

    std::string path_;
    Access access_;
    std::unique_ptr<StoreSnapshot> snapshot_;  // what a read-only store reads, when it has a log
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statement> select_;
    std::unique_ptr<Statement> upsert_;
    std::unique_ptr<Statement> list_;
    // Reads remembered while the store is kept locked; a write forgets its key, and a
    // transaction dropped forgets everything read during it.
    bool remember_reads_ = false;
    std::map<std::string, std::optional<Value>, std::less<>> remembered_;
};

}  // namespace host
