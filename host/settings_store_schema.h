#pragma once
// What a SQLite file holds, as the settings store judges it before it reads or changes
// anything: nothing yet (a new or empty database, which the store may make its own), our
// store (exactly the one "settings" table the store makes, with its key index), or something
// else, with the reason in words. Another program's database, or a look-alike such as a
// "settings" table without its primary key or a "settings" view, is never taken for ours.
#include <string>

struct sqlite3;

namespace host {

struct SettingsStoreSchema {
    /// The statement that makes the store's table.
    static const char* const kCreateTable;

    enum class Kind { Empty, Ours, Foreign };
    Kind kind = Kind::Empty;
    /// For Foreign: what is wrong, e.g. "\"settings\" is a view, not a table".
    std::string why;

    /// Reads the schema of `db` (its main database). Throws std::runtime_error with SQLite's
    /// message when it cannot be read.
    static SettingsStoreSchema inspect(sqlite3* db);
};

}  // namespace host
