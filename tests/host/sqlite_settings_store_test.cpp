/*
 * Exercises the SQLite settings store, from typed values in memory to files shared by several
 * connections, left by a killed process or made by another program. Tests of persistence close a
 * store by ending its scope and open the same path again. Refusals are caught as text and searched
 * for the path and the reason, while folder snapshots taken before and after show whether a file
 * was touched. The crash tests fork a writer, because SIGKILL ends it without running the store's
 * destructor, and the parent then opens what is left.
 */
#include "host/sqlite_settings_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/settings_store_schema.h"
#include "tests/host/test_helpers.h"

namespace {

using host::SqliteSettingsStore;
using host_test::TempDir;
using Value = platform::SettingsStore::Value;

// Turns the outcome of an action into text that a test can compare. Only runtime_error is caught;
// another exception type goes on to the caller. The marker for no exception is compared literally
// in several tests below, so it has to change in all of them together.
std::string message_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(SqliteSettingsStore, ValuesRoundTrip) {
    struct Case {
        const char* key;
        Value value;
    };
    // The string with embedded NULs is built with an explicit length of 4, since construction from
    // the bare literal would stop after the "a". It shows that values are stored by length and not
    // up to a terminator.
    const std::vector<Case> cases = {
        {"zero", 0},
        {"negative", -1},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"empty", std::string()},
        {"utf8", std::string("Bus f\xC3\xBChrt \xE2\x86\x92 Z\xC3\xBCrich")},
        {"embedded nul", std::string("a\0b\0", 4)},
        {"large", std::string(200'000, 'x')},
    };
    SqliteSettingsStore store(":memory:");
    for (const auto& c : cases) {
        if (const int* i = std::get_if<int>(&c.value)) {
            store.set_int(c.key, *i);
        } else {
            store.set_string(c.key, std::get<std::string>(c.value));
        }
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store.has_key(c.key));
        if (const int* i = std::get_if<int>(&c.value)) {
            // The fallbacks 12345 and "fallback" equal none of the stored values, so a read that
            // misses its key cannot pass for the stored zero or empty string.
            EXPECT_EQ(store.get_int(c.key, 12345), *i);
        } else {
            EXPECT_EQ(store.get_string(c.key, "fallback"), std::get<std::string>(c.value));
        }
    }
}

// Reading a key as the type it does not hold gives the fallback: there is no conversion and no
// error, so "count" holding 3 does not read as "3".
TEST(SqliteSettingsStore, AbsentKeysAndOtherTypesReadTheFallback) {
    SqliteSettingsStore store(":memory:");
    store.set_int("count", 3);
    store.set_string("name", "bus");

    EXPECT_FALSE(store.has_key("missing"));
    EXPECT_EQ(store.get_int("missing", 7), 7);
    EXPECT_EQ(store.get_string("missing", "dflt"), "dflt");
    EXPECT_EQ(store.get_string("count", "dflt"), "dflt");
    EXPECT_EQ(store.get_int("name", -5), -5);
    // Keys are compared exactly: no case folding, no trimming.
    EXPECT_FALSE(store.has_key("Count"));
    EXPECT_FALSE(store.has_key("count "));
}

// A key holds one value of one type at a time. The entry count at the end shows that the three
// writes replaced each other and left no second row for the other type.
TEST(SqliteSettingsStore, WritingOtherTypeReplacesTheValue) {
    SqliteSettingsStore store(":memory:");
    store.set_string("k", "text");
    store.set_int("k", 42);
    EXPECT_EQ(store.get_int("k", -1), 42);
    EXPECT_EQ(store.get_string("k", "gone"), "gone");

    store.set_string("k", "back");
    EXPECT_EQ(store.get_string("k"), "back");
    EXPECT_EQ(store.get_int("k", -1), -1);

    const auto entries = store.entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].value, Value(std::string("back")));
}

TEST(SqliteSettingsStore, EntriesAreSortedByKeyBytes) {
    SqliteSettingsStore store(":memory:");
    store.set_int("b", 2);
    store.set_string("a", "one");
    store.set_int("B", 0);
    store.set_int("a2", 3);
    std::vector<std::string> keys;
    for (const auto& e : store.entries()) keys.push_back(e.key);
    // Order is by byte value: "B" (0x42) comes before "a" (0x61), and "a" before "a2" because a
    // prefix sorts first.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "a2", "b"}));
    EXPECT_EQ(store.entries()[1].value, Value(std::string("one")));
}

TEST(SqliteSettingsStore, ValuesPersistAcrossReopenInWalMode) {
    TempDir dir;
    const std::string path = (dir / "settings.sqlite").string();
    {
        // Ending this scope closes the first store, so the values checked next have come through
        // the file. Three writes leave two entries because "level" was written twice.
        SqliteSettingsStore store(path);
        store.set_int("level", 9);
        store.set_string("player", "Ann");
        store.set_int("level", 10);
    }
    {
        SqliteSettingsStore store(path);
        EXPECT_EQ(store.get_int("level"), 10);
        EXPECT_EQ(store.get_string("player"), "Ann");
        EXPECT_EQ(store.entries().size(), 2u);
    }
    // The journal mode is a property of the file; read it back with a connection of our own.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST(SqliteSettingsStore, DamagedOrUnopenableFilesAreRefusedNamingTheFile) {
    TempDir dir;
    const auto garbage = dir / "garbage.sqlite";
    // The 8192 equal bytes do not start with the SQLite header, so this file is no database at
    // all.
    host_test::write_file(garbage, std::string(8192, '\x5a'));

    // A real store whose b-tree pages are overwritten after the header: SQLite opens it happily
    // and would only trip over it on some later read.
    const auto broken = dir / "broken.sqlite";
    {
        SqliteSettingsStore store(broken.string());
        // 400 values of 100 bytes take more than 40000 bytes, so the file reaches well past the
        // stretch that is overwritten below.
        for (int i = 0; i < 400; ++i) {
            store.set_string("key" + std::to_string(i), std::string(100, 'v'));
        }
    }
    {
        // The store leaves its log at close; fold it into the file (and remove it) so the
        // damage below is in the only copy of the pages.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(broken.string().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    {
        // Opening for both input and output keeps the existing bytes; output alone would cut the
        // file to nothing first.
        std::fstream f(broken, std::ios::in | std::ios::out | std::ios::binary);
        // The junk covers bytes 4104 to 8103. The first 4096 bytes, with the database header in
        // them, stay intact, so the file still looks like a SQLite database.
        f.seekp(4096 + 8);
        const std::string junk(4000, '\xA7');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }

    const std::vector<std::string> paths = {garbage.string(), broken.string(),
                                            (dir / "no-such-folder" / "s.sqlite").string()};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        // Nothing is read after the constructor, so opening alone has to find the damage.
        const std::string message = message_of([&] { SqliteSettingsStore store(path); });
        EXPECT_NE(message, "(nothing thrown)");
        EXPECT_NE(message.find(path), std::string::npos) << message;
    }
}

TEST(SqliteSettingsStoreTogether, WritesTogetherAreKeptAllOrNone) {
    struct Case {
        const char* name;
        bool throws;
    };
    // The same two writes run once to the end and once cut off by an exception. Coins go from 900
    // to 600 and "bus" appears in the first case; in the second coins are 900 again and "bus" is
    // absent.
    for (const Case c : {Case{"returns", false}, Case{"throws", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = (dir / "settings.sqlite").string();
        {
            SqliteSettingsStore store(path);
            store.set_int("coins", 900);
            int seen_inside = 0;
            // The exception has to leave write_together with its own text, because the caller must
            // learn that the writes were dropped.
            const std::string message = message_of([&] {
                store.write_together([&] {
                    store.set_int("coins", 600);
                    store.set_string("bus", "owned");
                    seen_inside = store.get_int("coins");
                    // Thrown after both writes, so there is something to undo for each.
                    if (c.throws) throw std::runtime_error("cut off");
                });
            });
            EXPECT_EQ(seen_inside, 600) << "reads inside see the writes made so far";
            EXPECT_EQ(message, c.throws ? "cut off" : "(nothing thrown)");
            // The store takes single writes again afterwards.
            store.set_int("other", 1);
        }
        SqliteSettingsStore reopened(path);
        EXPECT_EQ(reopened.get_int("coins"), c.throws ? 900 : 600);
        EXPECT_EQ(reopened.has_key("bus"), !c.throws);
        EXPECT_EQ(reopened.get_int("other"), 1);
    }
}

// The inner call returns normally, yet its write is not final: it shares the outer call's fate.
// Were it committed by itself, "inner" would survive the exception.
TEST(SqliteSettingsStoreTogether, AnInnerCallJoinsTheOuterOne) {
    SqliteSettingsStore store(":memory:");
    const std::string message = message_of([&] {
        store.write_together([&] {
            store.write_together([&] { store.set_int("inner", 1); });
            store.set_int("outer", 1);
            throw std::runtime_error("cut off");
        });
    });
    EXPECT_EQ(message, "cut off");
    EXPECT_FALSE(store.has_key("inner")) << "dropped with the outer call";
    EXPECT_FALSE(store.has_key("outer"));
}

TEST(SqliteSettingsStore, AStoreKeptLockedKeepsItsWritesAndLetsTheFileGoWhenClosed) {
    TempDir dir;
    const std::string path = (dir / "settings.sqlite").string();
    {
        SqliteSettingsStore store(path);
        store.set_int("coins", 100);
        // The lock is taken in the middle of a run, so the test covers a write made before it as
        // well as those made after it.
        store.keep_locked();
        store.set_int("coins", 250);
        store.write_together([&] {
            store.set_string("player", "Ann");
            store.set_int("Vehicle2", 1);
        });
        EXPECT_EQ(store.get_int("coins"), 250);
        // Nobody else gets in while it is open, and is told which file.
        const std::string refused = message_of([&] { SqliteSettingsStore other(path, 50); });
        EXPECT_NE(refused.find(path), std::string::npos) << refused;
        EXPECT_EQ(store.get_string("player"), "Ann");
        // What was read follows every write, and a dropped transaction leaves nothing behind,
        // not even what was read inside it.
        EXPECT_FALSE(store.has_key("level"));
        // The key is read while it is absent on purpose: if the store remembers the miss, that
        // memory has to give way to the 2 written next.
        EXPECT_EQ(store.get_int("level", -1), -1);
        store.set_int("level", 2);
        EXPECT_TRUE(store.has_key("level"));
        EXPECT_EQ(store.get_int("level"), 2);
        EXPECT_EQ(store.get_string("level", "none"), "none");
        EXPECT_THROW(store.write_together([&] {
            store.set_int("level", 9);
            store.set_string("player", "Bob");
            EXPECT_EQ(store.get_int("level"), 9);
            EXPECT_EQ(store.get_string("player"), "Bob");
            throw std::runtime_error("cancelled");
        }),
                     std::runtime_error);
        EXPECT_EQ(store.get_int("level"), 2);
        EXPECT_EQ(store.get_string("player"), "Ann");
        // Changing the type under the lock must also end the old int reading: "level" then gives
        // the fallback -1 as an int.
        store.set_string("level", "three");
        EXPECT_EQ(store.get_int("level", -1), -1);
        EXPECT_EQ(store.get_string("level"), "three");
        store.set_int("level", 3);
    }
    // The scope above has closed the locking store, so this open of the same path is admitted, and
    // the write at the end shows that it can change the file too.
    SqliteSettingsStore store(path);
    EXPECT_EQ(store.get_int("coins"), 250);
    EXPECT_EQ(store.get_string("player"), "Ann");
    EXPECT_EQ(store.get_int("Vehicle2"), 1);
    EXPECT_EQ(store.get_int("level"), 3);
    store.set_int("level", 4);
    EXPECT_EQ(store.get_int("level"), 4);
}

TEST(SqliteSettingsStoreTogether, AnotherConnectionSeesNoneOfItUntilItReturns) {
    TempDir dir;
    const std::string path = (dir / "settings.sqlite").string();
    SqliteSettingsStore game(path);
    game.set_int("coins", 900);
    // Opens a new reader for each call, because a read-only store keeps showing the state it found
    // when opened. An absent "Vehicle2" reads as 0, hence "900 0" while the outer write is still
    // under way.
    auto read = [&] {
        SqliteSettingsStore reader(path, SqliteSettingsStore::Access::ReadOnly);
        return std::to_string(reader.get_int("coins")) + " " +
               std::to_string(reader.get_int("Vehicle2"));
    };
    game.write_together([&] {
        game.set_int("coins", 600);
        game.set_int("Vehicle2", 1);
        EXPECT_EQ(read(), "900 0");
    });
    EXPECT_EQ(read(), "600 1");
}

// Every file of a folder with its bytes: what "changes nothing" is checked against.
std::map<std::string, std::string> folder_snapshot(const std::filesystem::path& dir) {
    // The map orders files by name, so two snapshots compare equal whatever order the directory is
    // listed in. A file added, removed or changed makes them differ, including the log and index
    // files beside a store.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        // Size and a hash of the bytes keep a failure's report readable.
        const std::string bytes = host_test::read_file(entry.path());
        files[entry.path().filename().string()] = std::to_string(bytes.size()) + " bytes, hash " +
                                                  std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

// Opens read-only, so that asking for the mode does not change the file under test. The initial
// text is also what comes back when the query fails after the open.
std::string journal_mode_of(const std::string& path) {
    sqlite3* db = nullptr;
    std::string mode = "(cannot open)";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The mode was copied out above because the column text dies with its statement.
        // Finalizing comes before closing, since SQLite refuses to close a connection with a live
        // statement; finalizing a null one does nothing.
        sqlite3_finalize(stmt);
    }
    // Runs after a failed open as well: SQLite normally hands out a handle even then, and it has
    // to be released.
    sqlite3_close(db);
    return mode;
}

// Creates the file when it does not exist and runs one or more statements separated by semicolons.
// A database made this way has SQLite's default rollback journal, which is why the tests below
// expect the mode "delete". The ASSERT leaves this helper only, not the test that called it.
void run_sql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqliteSettingsStoreReadOnly, ReadsTheStoreAndLeavesTheFolderAsItWas) {
    TempDir dir;
    const std::string path = (dir / "settings.sqlite").string();
    {
        SqliteSettingsStore store(path);
        store.set_int("level", 4);
        store.set_string("player", "Ann");
    }
    // Taken once the writing store is closed, so whatever it leaves beside the file belongs to the
    // expected state.
    const auto before = folder_snapshot(dir.path());
    {
        SqliteSettingsStore store(path, SqliteSettingsStore::Access::ReadOnly);
        EXPECT_EQ(store.get_int("level"), 4);
        EXPECT_EQ(store.get_string("player"), "Ann");
        EXPECT_EQ(store.entries().size(), 2u);
        // The empty write_together is refused as well: the call itself is an error on a read-only
        // store, whether or not anything would be written.
        for (const std::string& refused : {message_of([&] { store.set_int("level", 5); }),
                                           message_of([&] { store.write_together([] {}); })}) {
            EXPECT_NE(refused.find(path), std::string::npos) << refused;
            EXPECT_NE(refused.find("read-only"), std::string::npos) << refused;
        }
        // flush() is accepted on a read-only store; the snapshot after this scope shows that it
        // writes nothing.
        store.flush();
    }
    EXPECT_EQ(folder_snapshot(dir.path()), before);

    // Permissions do not bind root, so the folder is only really read-only for anyone else.
    if (::geteuid() != 0) {
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        // The outcome is kept as text and judged later, so the folder gets its write permission
        // back even when the open throws.
        const std::string message = message_of([&] {
            SqliteSettingsStore store(path, SqliteSettingsStore::Access::ReadOnly);
            EXPECT_EQ(store.get_int("level"), 4);
        });
        std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        EXPECT_EQ(message, "(nothing thrown)");
    }
}

TEST(SqliteSettingsStoreReadOnly, SeesWhatARunningGameHadWrittenWhenOpened) {
    TempDir dir;
    const std::string path = (dir / "settings.sqlite").string();
    // This store stays open through the whole test, so the readers have to get in beside a live
    // writer.
    SqliteSettingsStore game(path);
    game.set_int("coins", 700);  // still in the write-ahead log while the game runs
    SqliteSettingsStore reader(path, SqliteSettingsStore::Access::ReadOnly);
    EXPECT_EQ(reader.get_int("coins"), 700);
    game.set_int("coins", 800);
    EXPECT_EQ(reader.get_int("coins"), 700) << "the store as it stood when opened";
    SqliteSettingsStore later(path, SqliteSettingsStore::Access::ReadOnly);
    EXPECT_EQ(later.get_int("coins"), 800);
}

// A file that some other program left where the store belongs, and the reason it is refused.
struct ForeignFile {
    // Name inside the test's folder. One test also picks out "notes.sqlite" by it.
    const char* file;
    // Creates the file at the path it is given.
    std::function<void(const std::string&)> make;
    // Expected right after "settings store <path>: " and searched for as a substring, so it may
    // stop before the message does, as the two-column case does.
    const char* why;
};

// The files that are refused both by a read-only open and by the game. Files with nothing in them
// are not listed here, since the game turns those into a store; the read-only test adds them to
// its own copy.
const std::vector<ForeignFile>& foreign_files() {
    static const std::vector<ForeignFile> files = {
        {"foreign.sqlite",
         [](const std::string& p) {
             run_sql(p, "CREATE TABLE people (name TEXT); INSERT INTO people VALUES ('Ann')");
         },
         "not a settings store (no \"settings\" table with key, type, int_value and str_value; "
         "it holds \"people\")"},
        {"two-columns.sqlite",
         [](const std::string& p) { run_sql(p, "CREATE TABLE settings (key TEXT, value TEXT)"); },
         "not a settings store (no \"settings\" table"},
        {"no-primary-key.sqlite",
         [](const std::string& p) {
             // The columns are right and there is even a plausible row, but without a primary key
             // nothing stops two rows from holding the same key.
             run_sql(p,
                     "CREATE TABLE settings (key TEXT NOT NULL, type TEXT NOT NULL,"
                     " int_value INTEGER, str_value TEXT);"
                     " INSERT INTO settings VALUES ('TotalEarning', 'int', 5, NULL)");
         },
         "not a settings store (the \"settings\" table has no primary key on \"key\")"},
        {"view.sqlite",
         [](const std::string& p) {
             // The view offers the four expected columns, so a check of column names alone would
             // accept it.
             run_sql(p,
                     "CREATE TABLE t (key TEXT, type TEXT, int_value INTEGER, str_value TEXT);"
                     " CREATE VIEW settings AS SELECT * FROM t");
         },
         "not a settings store (\"settings\" is a view, not a table)"},
        {"more.sqlite",
         [](const std::string& p) {
             // The settings table itself is exactly the store's own, so the extra table is the one
             // reason for refusal. The joined string lives until run_sql returns, which keeps the
             // c_str() pointer valid for the call.
             run_sql(p, (std::string(host::SettingsStoreSchema::kCreateTable) +
                         "; CREATE TABLE people (name TEXT)")
                            .c_str());
         },
         "not a settings store (it holds more than the \"settings\" table: \"people\")"},
        {"notes.sqlite", [](const std::string& p) { host_test::write_file(p, "bus times\n"); },
         "not a settings store (not a SQLite database)"},
    };
    return files;
}

TEST(SqliteSettingsStoreReadOnly, AFileThatIsNotOurStoreIsRefusedByNameAndLeftAlone) {
    TempDir dir;
    std::vector<ForeignFile> cases = foreign_files();
    // Setting user_version gives a database with a header but no table. A reader cannot create the
    // table, so it refuses what the game would accept.
    cases.push_back({"empty-database.sqlite",
                     [](const std::string& p) { run_sql(p, "PRAGMA user_version = 7"); },
                     "not a settings store (no \"settings\" table"});
    cases.push_back({"empty.sqlite", [](const std::string& p) { host_test::write_file(p, ""); },
                     "not a settings store (an empty file)"});
    // Makes nothing, so the snapshot comparison shows that a read-only open does not create the
    // missing file.
    cases.push_back({"missing.sqlite", [](const std::string&) {}, "no such file"});
    for (const ForeignFile& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (dir / c.file).string();
        c.make(path);
        // The cases share one folder, so the snapshot is taken anew after each file is made; it
        // also covers the files of the earlier cases.
        const auto before = folder_snapshot(dir.path());
        const std::string message = message_of(
            [&] { SqliteSettingsStore store(path, SqliteSettingsStore::Access::ReadOnly); });
        EXPECT_NE(message.find("settings store " + path + ": " + c.why), std::string::npos)
            << message;
        EXPECT_EQ(folder_snapshot(dir.path()), before);
    }
    // WAL mode is recorded in the database file and outlasts the connection, so "delete" here
    // means that no open has switched it.
    EXPECT_EQ(journal_mode_of((dir / "foreign.sqlite").string()), "delete");
}

TEST(SqliteSettingsStore, TheGameRefusesAFileThatIsNotOurStoreAndNeverChangesIt) {
    TempDir dir;
    for (const ForeignFile& c : foreign_files()) {
        SCOPED_TRACE(c.file);
        const std::string path = (dir / c.file).string();
        c.make(path);
        const auto before = folder_snapshot(dir.path());
        const std::string message = message_of([&] { SqliteSettingsStore store(path); });
        EXPECT_NE(message.find("settings store " + path + ": " + c.why), std::string::npos)
            << message;
        EXPECT_EQ(folder_snapshot(dir.path()), before) << "switched to WAL or given a table";
        // A plain text file has no journal mode to ask for.
        if (std::string(c.file) != "notes.sqlite") {
            EXPECT_EQ(journal_mode_of(path), "delete");
        }
    }
}

// Nothing of anyone's is lost by taking over a file of zero bytes or a database without tables, so
// the game builds its table there. The second open shows that the result passes the store's own
// checks.
TEST(SqliteSettingsStore, AnEmptyFileOrDatabaseBecomesTheStore) {
    TempDir dir;
    const std::string empty_file = (dir / "empty.sqlite").string();
    const std::string empty_database = (dir / "empty-database.sqlite").string();
    host_test::write_file(empty_file, "");
    run_sql(empty_database, "PRAGMA user_version = 7");
    for (const std::string& path : {empty_file, empty_database}) {
        SCOPED_TRACE(path);
        {
            SqliteSettingsStore store(path);
            store.set_int("TotalEarning", 5);
        }
        SqliteSettingsStore reopened(path);
        EXPECT_EQ(reopened.get_int("TotalEarning"), 5);
    }
}

// A store as a game killed in the middle of its run leaves it: its last writes still in the
// write-ahead log beside it, with the log's index file.
void leave_a_killed_games_store(const std::string& path) {
    // The child does the writing because the kill has to end a whole process; the test process
    // must live on to look at the files.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            SqliteSettingsStore store(path);
            // These two values are repeated where the killed store is read below, so they have to
            // change together.
            store.set_int("TotalEarning", 1200);
            store.set_string("DailyRewardCalendar", "1 2025-06-12 3");
            raise(SIGKILL);  // with the store open, before it folds its log in
        } catch (...) {
        }
        // Reached when the store threw instead of being killed. The parent then sees an ordinary
        // exit, and its check for a signal fails.
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    // With an empty log the callers would only be reading the main file, and reading the log is
    // what they are about.
    ASSERT_TRUE(std::filesystem::file_size(path + "-wal") > 0);
}

// Reads the store at `path` as someone who cannot write to its folder, in a child process;
// "" when every value came out, else what went wrong.
std::string read_from_a_read_only_folder(const std::filesystem::path& dir,
                                         const std::string& path) {
    namespace fs = std::filesystem;
    // The pipe carries the child's verdict back, since a failed expectation in a forked child
    // would not reach the parent's test result.
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    // Root writes anywhere: the reader then gives up root for nobody, for whom the folder
    // (root's, 0755) is read-only; anyone else takes the write permission off the folder.
    const bool root = ::geteuid() == 0;
    if (root) {
        // Nobody needs read and search permission on the folder to open the store at all; only
        // writing must stay closed to it.
        fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    } else {
        fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string result;
        // The group goes first: once the user is no longer root, the process may not change its
        // group.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) {
            result = "cannot become nobody";
        } else {
            result = message_of([&] {
                SqliteSettingsStore store(path, SqliteSettingsStore::Access::ReadOnly);
                if (store.get_int("TotalEarning") != 1200 ||
                    store.get_string("DailyRewardCalendar") != "1 2025-06-12 3")
                    throw std::runtime_error("the values in the log are not seen");
            });
            if (result == "(nothing thrown)") result.clear();
        }
        // Success writes zero bytes, so the parent meets the end of the pipe at once and returns
        // the empty string.
        if (write(fds[1], result.data(), result.size()) < 0) _exit(3);
        _exit(0);
    }
    // The parent has to drop its own writing end, or the loop below would never see the end of the
    // pipe and would wait for ever.
    close(fds[1]);
    std::string result;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) result.append(buffer, n);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    // Given back only after the child has ended, so that its whole read ran without write
    // permission on the folder.
    if (!root) fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    return result;
}

TEST(SqliteSettingsStoreReadOnly, ReadsAKilledGamesLogWithoutWritingAnything) {
    struct Case {
        const char* name;
        bool keep_index;  // the log's index file: left by the kill, or lost (a copied folder)
    };
    for (const Case c : {Case{"log and its index", true}, Case{"log alone", false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = (dir / "settings.sqlite").string();
        leave_a_killed_games_store(path);
        // SQLite normally rebuilds a missing index file beside the database. A reader that may
        // write nothing has to get at the log without that.
        if (!c.keep_index) std::filesystem::remove(path + "-shm");
        const auto before = folder_snapshot(dir.path());
        {
            SqliteSettingsStore store(path, SqliteSettingsStore::Access::ReadOnly);
            EXPECT_EQ(store.get_int("TotalEarning"), 1200);
            EXPECT_EQ(store.get_string("DailyRewardCalendar"), "1 2025-06-12 3");
        }
        EXPECT_EQ(folder_snapshot(dir.path()), before) << "a file beside the store was made";
        // The first read could have written but must not; this one cannot, so an open that depends
        // on making a file fails here.
        const std::string read = read_from_a_read_only_folder(dir.path(), path);
        // Root inside a user namespace (a test run in a private network) has no nobody to become.
        if (read == "cannot become nobody") GTEST_SKIP() << read;
        EXPECT_EQ(read, "");
        EXPECT_EQ(folder_snapshot(dir.path()), before);
    }
}

// Reads ints from `fd` into `out` until `want` have arrived, the writer closes, or `limit`
// passes.
void read_reported(int fd, std::vector<int>& out, std::size_t want,
                   std::chrono::milliseconds limit) {
    // One deadline for the whole call, not for each read, and on the steady clock so that a change
    // of the system time does not move it.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string pending;
    // The wanted count ends the loop but does not cap the result: one read may bring 4096 bytes,
    // or 1024 ints of 4 bytes, and the inner loop takes them all. With 299 already there, that
    // makes 1323.
    while (out.size() < want) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n <= 0) return;
        pending.append(buffer, static_cast<std::size_t>(n));
        // A read need not end on an int boundary. Of 6 bytes, 4 become a value and 2 wait in
        // pending for the next read.
        while (pending.size() >= sizeof(int)) {
            int value;
            // Copied bytewise, because the string's buffer gives no promise of int alignment.
            std::memcpy(&value, pending.data(), sizeof(int));
            out.push_back(value);
            pending.erase(0, sizeof(int));
        }
    }
}

// A write counts as made once set_int has returned and its number has gone into the pipe. The
// parent kills the writer at an arbitrary moment and then looks for each reported key. A write cut
// off before its report may be there or not, and is not checked.
TEST(SqliteSettingsStoreDurability, EveryWriteReportedBeforeSigkillIsThere) {
    TempDir dir;
    const std::string path = (dir / "settings.sqlite").string();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The writer: reports each key only after set_int has returned, and never stops by
        // itself. _exit keeps it from running the test framework's exit handlers.
        close(fds[0]);
        try {
            SqliteSettingsStore store(path);
            for (int i = 0;; ++i) {
                store.set_int("key" + std::to_string(i), i);
                if (write(fds[1], &i, sizeof(i)) != static_cast<ssize_t>(sizeof(i))) _exit(3);
            }
        } catch (...) {
            _exit(2);
        }
    }
    // With the parent's writing end closed, the writer's death ends the pipe, so the second round
    // of reading stops there instead of waiting out its limit.
    close(fds[1]);

    std::vector<int> reported;
    // Stops at 300 reports or after 3 seconds, so a slow disk shortens the sample instead of
    // holding up the test.
    read_reported(fds[0], reported, 300, std::chrono::seconds(3));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Reports already in the pipe were made before the kill and count as well.
    read_reported(fds[0], reported, SIZE_MAX, std::chrono::seconds(1));
    close(fds[0]);

    // A normal exit means that the writer failed by itself: code 2 when the store threw, 3 when
    // the pipe did not take a report.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own, status " << status;
    ASSERT_GE(reported.size(), 20u) << "the writer made too few writes to show anything";

    SqliteSettingsStore store(path);
    for (std::size_t n = 0; n < reported.size(); ++n) {
        const int i = reported[n];
        // The writer counts from 0, so the n-th report must be n; a gap would mean that a report
        // went missing on the way.
        ASSERT_EQ(i, static_cast<int>(n)) << "reports out of order";
        // The fallback -1 is never written, so a lost key cannot pass for a stored value, not even
        // key0 with its 0.
        ASSERT_EQ(store.get_int("key" + std::to_string(i), -1), i) << "write " << i << " lost";
    }
}

}  // namespace
