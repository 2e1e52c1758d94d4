/*
 * Judges from its schema whether a SQLite database is empty, holds exactly the settings table, or
 * is something else, without writing to it. The inspection lists all schema objects, sets the
 * settings entry apart from the others, and compares columns only once that entry is known to be a
 * table. The first test that fails supplies the reason. The create statement, the index name and
 * the expected columns describe one table, so a change to one must be carried through to the
 * others.
 */
#include "host/settings_store_schema.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string_view>
#include <vector>

namespace host {

// Harmless to run on a store that already has the table, which it leaves as it is.
const char* const SettingsStoreSchema::kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'string')),"
    " int_value INTEGER,"
    " str_value TEXT)";

namespace {

constexpr const char* kNoTable = "no \"settings\" table with key, type, int_value and str_value";
// The index SQLite makes for the table's text primary key.
constexpr std::string_view kKeyIndex = "sqlite_autoindex_settings_1";
// How many names of other objects a reason lists.
constexpr std::size_t kShownNames = 3;

// One column as SQLite describes it; pk is the column's place in the primary key counted from 1,
// or 0 when it is not part of it.
struct Column {
    std::string name, type;
    bool not_null = false;
    int pk = 0;
};

// Rows of `sql`, each as its text columns; throws on any error.
std::vector<std::vector<std::string>> rows(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<std::vector<std::string>> out;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            // A NULL column comes back as a null pointer, which std::string must not be given, so
            // it is stored as "".
            row.emplace_back(text ? text : "");
        }
        out.push_back(std::move(row));
    }
    // The message is copied before the statement is finalized, since SQLite owns that text and
    // later calls may overwrite it. An empty string here means the rows ended normally.
    const std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    if (!error.empty()) throw std::runtime_error(error);
    return out;
}

std::string names(const std::vector<std::string>& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size() && i < kShownNames; ++i) {
        if (i > 0) out += ", ";
        out += '"';
        out += list[i];
        out += '"';
    }
    // Four names a, b, c and d come out as "a", "b", "c", ... so the reason stays short however
    // full the database is.
    if (list.size() > kShownNames) out += ", ...";
    return out;
}

SettingsStoreSchema foreign(std::string why) {
    return {SettingsStoreSchema::Kind::Foreign, std::move(why)};
}

// Why the "settings" table's columns are not the store's, or "" when they are.
std::string column_mismatch(sqlite3* db) {
    std::vector<Column> columns;
    for (auto& r :
         rows(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('settings')"))
        columns.push_back({r[0], r[1], r[2] == "1", std::stoi(r[3])});
    // Compared position by position, so the order must match the create statement.
    const Column want[] = {{"key", "TEXT", true, 1},
                           {"type", "TEXT", true, 0},
                           {"int_value", "INTEGER", false, 0},
                           {"str_value", "TEXT", false, 0}};
    // Equal counts come first, because the later checks index both lists with the same i.
    if (columns.size() != std::size(want)) return kNoTable;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name != want[i].name) return kNoTable;
    if (columns[0].pk != 1) return "the \"settings\" table has no primary key on \"key\"";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        // Catches a key spread over more columns: with PRIMARY KEY (key, type), "key" still has pk
        // 1, but "type" has 2 where 0 is wanted.
        if (c.pk != want[i].pk) return "the \"settings\" table has another primary key";
        if (c.type != want[i].type || c.not_null != want[i].not_null)
            return "the \"settings\" table's column \"" + c.name + "\" is not " + want[i].type +
                   (want[i].not_null ? " NOT NULL" : "");
    }
    return "";
}

}  // namespace

SettingsStoreSchema SettingsStoreSchema::inspect(sqlite3* db) {
    // Indexes, views and triggers are listed here as well as tables, so they count as content too.
    const auto objects = rows(db, "SELECT type, name FROM sqlite_schema ORDER BY name");
    if (objects.empty()) return {Kind::Empty, ""};
    std::string settings_type;
    std::vector<std::string> others;
    for (const auto& o : objects) {
        if (o[1] == "settings") {
            settings_type = o[0];
        } else if (o[1] != kKeyIndex) {
            // The key's own index is left out because it comes with the table; a database holding
            // just those two leaves this list empty.
            others.push_back(o[1]);
        }
    }
    if (settings_type.empty()) {
        std::string why = kNoTable;
        why += "; it holds ";
        why += names(others);
        return foreign(why);
    }
    if (settings_type != "table")
        return foreign("\"settings\" is a " + settings_type + ", not a table");
    if (std::string why = column_mismatch(db); !why.empty()) return foreign(why);
    // Right columns are not enough: one added index named "i" makes the database foreign, and the
    // reason names it.
    if (!others.empty())
        return foreign("it holds more than the \"settings\" table: " + names(others));
    return {Kind::Ours, ""};
}

}  // namespace host
