#include "host/sqlite_settings_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

#include "host/settings_store_schema.h"
#include "host/store_snapshot.h"

namespace host {

namespace {

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeString = "string";

bool has_sqlite_header(const std::string& path) {
    static constexpr char kHeader[16] = "SQLite format 3";  // with its NUL
    char head[16] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(head, sizeof head) && std::equal(head, head + 16, kHeader);
}

// A path as a SQLite file URI, so that query parameters can follow it; every byte that could
// be read as part of the URI's syntax is escaped.
std::string file_uri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

}  // namespace

// A prepared statement kept for the life of the store; `use()` hands it out reset, so a step
// that threw half-way never leaves bindings or an open read behind for the next caller.
class SqliteSettingsStore::Statement {
  public:
    Statement(SqliteSettingsStore& owner, const char* sql) : owner_(owner) {
        if (sqlite3_prepare_v3(owner.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
            SQLITE_OK) {
            owner.fail("cannot prepare statement");
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    class Use {
      public:
        explicit Use(Statement& s) : s_(s) {}
        ~Use() {
            sqlite3_reset(s_.stmt_);
            sqlite3_clear_bindings(s_.stmt_);
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        sqlite3_stmt* operator->() const { return s_.stmt_; }
        sqlite3_stmt* get() const { return s_.stmt_; }
        void bind_text(int index, std::string_view text) {
            if (sqlite3_bind_text(s_.stmt_, index, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK) {
                s_.owner_.fail("cannot bind value");
            }
        }
        /// True while a row is available; throws on errors rather than ending quietly, so a
        /// read failure is never taken for "absent".
        bool step() {
            const int rc = sqlite3_step(s_.stmt_);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            s_.owner_.fail("statement failed");
        }

      private:
        Statement& s_;
    };

    Use use() { return Use(*this); }

  private:
    SqliteSettingsStore& owner_;
    sqlite3_stmt* stmt_ = nullptr;
};

namespace {

std::string column_text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
}

// The value a row holds, if it is a well-formed one; a row with a NULL payload or an integer
// beyond 32 bits (only an outside edit can make those) reads as absent.
std::optional<platform::SettingsStore::Value> row_value(sqlite3_stmt* stmt, int type_col,
                                                        int int_col, int str_col) {
    const std::string type = column_text(stmt, type_col);
    if (type == kTypeInt) {
        if (sqlite3_column_type(stmt, int_col) != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 v = sqlite3_column_int64(stmt, int_col);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return platform::SettingsStore::Value(static_cast<int>(v));
    }
    if (type == kTypeString) {
        if (sqlite3_column_type(stmt, str_col) == SQLITE_NULL) return std::nullopt;
        return platform::SettingsStore::Value(column_text(stmt, str_col));
    }
    return std::nullopt;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const std::string& path, int busy_timeout_ms)
    : SqliteSettingsStore(path, Access::ReadWrite, busy_timeout_ms) {}

SqliteSettingsStore::SqliteSettingsStore(const std::string& path, Access access,
                                         int busy_timeout_ms)
    : path_(path), access_(access) {
    try {
        if (access == Access::ReadWrite) {
            open_read_write(busy_timeout_ms);
        } else {
            open_read_only(busy_timeout_ms);
        }
        select_ = std::make_unique<Statement>(
            *this, "SELECT type, int_value, str_value FROM settings WHERE key = ?1");
        list_ = std::make_unique<Statement>(
            *this, "SELECT key, type, int_value, str_value FROM settings ORDER BY key");
        if (access == Access::ReadWrite) {
            upsert_ = std::make_unique<Statement>(
                *this,
                "INSERT INTO settings (key, type, int_value, str_value) VALUES (?1, ?2, ?3, ?4)"
                " ON CONFLICT (key) DO UPDATE SET type = excluded.type,"
                " int_value = excluded.int_value, str_value = excluded.str_value");
        }
    } catch (...) {
        select_.reset();
        upsert_.reset();
        list_.reset();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

void SqliteSettingsStore::open_file(const std::string& name, int flags) {
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        throw std::runtime_error("settings store " + path_ + ": cannot open: " +
                                 (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
    }
}

void SqliteSettingsStore::open_read_write(int busy_timeout_ms) {
    std::error_code error;
    if (path_ != ":memory:" && std::filesystem::is_regular_file(path_, error) &&
        std::filesystem::file_size(path_, error) > 0) {
        if (!has_sqlite_header(path_)) refuse("not a SQLite database");
        // A first look that cannot change the file: a read-write connection would already
        // roll back another program's unfinished transaction on its first read. With a log
        // beside the file the file alone may be half a checkpoint (its first page new, a page
        // it points to still only in the log), so the look reads the log too: a read-only
        // connection does, and writes neither the file nor the log.
        std::error_code log_error;
        const std::string log = path_ + "-wal";
        const bool has_log = std::filesystem::exists(log, log_error) &&
                             std::filesystem::file_size(log, log_error) > 0;
        if (has_log) {
            open_file(path_, SQLITE_OPEN_READONLY);
        } else {
            open_file(file_uri(path_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        }
        const SettingsStoreSchema first_look = inspect_schema();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if (first_look.kind == SettingsStoreSchema::Kind::Foreign) refuse(first_look.why);
    }
    open_file(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busy_timeout_ms);
    // Again through the connection that will write, which also sees what a log beside the
    // file holds; nothing has been written yet.
    const SettingsStoreSchema schema = inspect_schema();
    if (schema.kind == SettingsStoreSchema::Kind::Foreign) refuse(schema.why);
    // What the store promises (the write-ahead log with synchronous=NORMAL, as the phones'
    // own settings stores do): a write acknowledged to the game is in the log, so it survives
    // the app being killed at any moment; the log is synced only when SQLite folds it into
    // the file (a checkpoint), so a power cut may lose the writes the system had not yet put
    // on the disk, and the log's checksums leave the store as it stood after some earlier
    // commit, never a part of one. A new store is made with no sync at all: it holds nothing
    // a cut could lose, and its first page goes out in one write.
    const bool creating = schema.kind == SettingsStoreSchema::Kind::Empty;
    exec(creating ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL");
    exec("PRAGMA journal_mode=WAL");
    check_integrity();
    if (creating) {
        exec(SettingsStoreSchema::kCreateTable);
        exec("PRAGMA synchronous=NORMAL");
    }
    // Folding the log in at every close would cost two syncs a run and a new log (and its
    // header sync) at the next start; the log stays and is folded in when it grows.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void SqliteSettingsStore::open_read_only(int busy_timeout_ms) {
    // SQLite would take an empty file, or a missing one, for an empty database.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path_, error))
        throw std::runtime_error("settings store " + path_ + ": no such file");
    if (!has_sqlite_header(path_))
        refuse(std::filesystem::file_size(path_, error) == 0 ? "an empty file"
                                                             : "not a SQLite database");
    // With no write-ahead log beside the file, everything is in the file itself, and reading
    // it as immutable makes SQLite create nothing beside it. A log (a game running, or one
    // killed before it folded the log in) holds committed writes too; reading it needs a
    // wal-index file beside the database, so the store and its log are read from a private
    // copy instead of creating one beside the original.
    const std::string log = path_ + "-wal";
    if (std::filesystem::exists(log, error) && std::filesystem::file_size(log, error) > 0) {
        snapshot_ = std::make_unique<StoreSnapshot>(path_);
        open_file(snapshot_->path(), SQLITE_OPEN_READWRITE);
    } else {
        open_file(file_uri(path_) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busy_timeout_ms);
    check_integrity();
    const SettingsStoreSchema schema = inspect_schema();
    if (schema.kind == SettingsStoreSchema::Kind::Empty)
        refuse("no \"settings\" table with key, type, int_value and str_value");
    if (schema.kind == SettingsStoreSchema::Kind::Foreign) refuse(schema.why);
}

SettingsStoreSchema SqliteSettingsStore::inspect_schema() {
    try {
        return SettingsStoreSchema::inspect(db_);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("settings store " + path_ + ": cannot read it: " + e.what());
    }
}

void SqliteSettingsStore::refuse(const std::string& why) const {
    throw std::runtime_error("settings store " + path_ + ": not a settings store (" + why +
                             "); it is left as it is");
}

void SqliteSettingsStore::check_integrity() {
    // A file with a valid header but broken pages opens fine and would fail (or read wrong
    // values) much later; checking now lets the app report it up front. The store is a few
    // pages, so this is cheap.
    Statement check(*this, "PRAGMA quick_check");
    auto use = check.use();
    std::string verdict = use.step() ? column_text(use.get(), 0) : "no verdict";
    if (verdict != "ok") fail("database is damaged (" + verdict + ")");
}

SqliteSettingsStore::~SqliteSettingsStore() {
    select_.reset();
    upsert_.reset();
    list_.reset();
    sqlite3_close_v2(db_);
}

void SqliteSettingsStore::fail(std::string_view what) const {
    std::string message = "settings store " + path_ + ": " + std::string(what);
    if (db_ != nullptr) {
        message += ": ";
        message += sqlite3_errmsg(db_);
    }
    throw std::runtime_error(message);
}

void SqliteSettingsStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("settings store " + path_ + ": " + message + " (in \"" + sql +
                                 "\")");
    }
}

std::optional<platform::SettingsStore::Value> SqliteSettingsStore::read(std::string_view key) {
    if (remember_reads_)
        if (auto it = remembered_.find(key); it != remembered_.end()) return it->second;
    std::optional<Value> value;
    {
        auto use = select_->use();
        use.bind_text(1, key);
        if (use.step()) value = row_value(use.get(), 0, 1, 2);
    }
    if (remember_reads_) remembered_.emplace(std::string(key), value);
    return value;
}

int SqliteSettingsStore::get_int(std::string_view key, int fallback) {
    const auto value = read(key);
    if (!value || !std::holds_alternative<int>(*value)) return fallback;
    return std::get<int>(*value);
}

std::string SqliteSettingsStore::get_string(std::string_view key, std::string_view fallback) {
    auto value = read(key);
    if (!value || !std::holds_alternative<std::string>(*value)) return std::string(fallback);
    return std::get<std::string>(std::move(*value));
}

bool SqliteSettingsStore::has_key(std::string_view key) {
    return read(key).has_value();
}

void SqliteSettingsStore::refuse_if_read_only() const {
    if (access_ == Access::ReadOnly)
        throw std::runtime_error("settings store " + path_ + ": opened read-only");
}

void SqliteSettingsStore::put(std::string_view key, const Value& value) {
    refuse_if_read_only();
    if (auto it = remembered_.find(key); it != remembered_.end()) remembered_.erase(it);
    // Outside write_together one statement in autocommit mode is one transaction: it is
    // committed to the log before sqlite3_step returns DONE.
    auto use = upsert_->use();
    use.bind_text(1, key);
    if (const int* i = std::get_if<int>(&value)) {
        use.bind_text(2, kTypeInt);
        sqlite3_bind_int(use.get(), 3, *i);
        sqlite3_bind_null(use.get(), 4);
    } else {
        use.bind_text(2, kTypeString);
        sqlite3_bind_null(use.get(), 3);
        use.bind_text(4, std::get<std::string>(value));
    }
    if (use.step()) fail("write returned rows");
}

void SqliteSettingsStore::set_int(std::string_view key, int value) {
    put(key, Value(value));
}

void SqliteSettingsStore::set_string(std::string_view key, std::string_view value) {
    put(key, Value(std::string(value)));
}

void SqliteSettingsStore::begin_writes() {
    refuse_if_read_only();
    // IMMEDIATE takes the write lock now (waiting up to the busy timeout), so what is read
    // inside the transaction cannot be changed by another connection before it commits.
    exec("BEGIN IMMEDIATE");
}

void SqliteSettingsStore::commit_writes() {
    char* error = nullptr;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error != nullptr ? error : "unknown error";
        sqlite3_free(error);
        // A failed COMMIT can leave the transaction open; the writes are dropped, not kept
        // for whatever statement comes next.
        drop_writes();
        throw std::runtime_error("settings store " + path_ + ": cannot commit: " + message);
    }
}

void SqliteSettingsStore::drop_writes() noexcept {
    remembered_.clear();
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteSettingsStore::keep_locked() {
    if (access_ == Access::ReadOnly) return;
    exec("PRAGMA locking_mode=EXCLUSIVE");
    remember_reads_ = true;
}

void SqliteSettingsStore::flush() {
    if (access_ == Access::ReadOnly) return;
    // PASSIVE never waits for readers, and on a database without a WAL it is a no-op.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) !=
        SQLITE_OK) {
        fail("checkpoint failed");
    }
}

std::vector<platform::SettingsStore::Entry> SqliteSettingsStore::entries() {
    std::vector<Entry> out;
    auto use = list_->use();
    while (use.step()) {
        auto value = row_value(use.get(), 1, 2, 3);
        if (!value) continue;
        out.push_back(Entry{column_text(use.get(), 0), std::move(*value)});
    }
    return out;
}

}  // namespace host
