/*
 * Copies a SQLite database and its "-wal" log into a fresh temporary folder, and accepts the pair
 * only if neither source changed meanwhile. The constructor stamps both files, copies them, then
 * stamps them again; a difference starts another attempt, up to kTries. A failed copy throws at
 * once instead of using up the remaining attempts.
 */
#include "host/store_snapshot.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace host {

namespace {

// A game commits in a few milliseconds; three copies in a row that each saw a change mean
// it is writing without pause, and a later try will do.
constexpr int kTries = 3;

// Two absent files compare equal, so a log missing both before and after the copy counts as
// unchanged; one that appears in between differs in `present`.
struct Stamp {
    bool present = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long mtime_s = 0, mtime_ns = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp stamp_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

}  // namespace

StoreSnapshot::StoreSnapshot(const std::string& path) {
    std::string pattern = (fs::temp_directory_path() / "busgame-store-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("settings store " + path +
                                 ": cannot make a folder for a copy of it to read");
    folder_ = pattern;
    copy_ = (fs::path(folder_) / "settings.sqlite").string();
    const std::string log = path + "-wal";
    try {
        for (int attempt = 0; attempt < kTries; ++attempt) {
            const Stamp db_before = stamp_of(path), log_before = stamp_of(log);
            std::error_code ec;
            fs::copy_file(path, copy_, fs::copy_options::overwrite_existing, ec);
            if (ec)
                throw std::runtime_error("settings store " + path +
                                         ": cannot copy: " + ec.message());
            // An earlier attempt may have copied a log that is gone now; left here, it would sit
            // beside a newer database it does not belong to.
            fs::remove(copy_ + "-wal", ec);
            if (log_before.present) {
                fs::copy_file(log, copy_ + "-wal", fs::copy_options::overwrite_existing, ec);
                if (ec)
                    throw std::runtime_error("settings store " + path +
                                             ": cannot copy its log: " + ec.message());
            }
            if (stamp_of(path) == db_before && stamp_of(log) == log_before) return;
        }
        throw std::runtime_error("settings store " + path +
                                 ": it kept changing while it was read (a game is writing it); "
                                 "try again");
    } catch (...) {
        // The destructor does not run when the constructor throws, so the folder must go here.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        throw;
    }
}

StoreSnapshot::~StoreSnapshot() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

}  // namespace host
