#pragma once
// A private copy of a SQLite file and its write-ahead log, in a fresh folder under the system
// temp folder, removed with the object. Reading the log in needs a wal-index file beside the
// database; made beside the copy, it never lands beside the original, whose folder may be
// read-only and whose files must stay exactly as they are. A log that changes while it is
// copied (a game is writing) is copied again, so the copy is one the game committed.
#include <string>

namespace host {

class StoreSnapshot {
  public:
    /// Copies `path` and `path`-wal. Throws std::runtime_error naming `path` when they cannot
    /// be read or copied, or keep changing.
    explicit StoreSnapshot(const std::string& path);
    ~StoreSnapshot();
    StoreSnapshot(const StoreSnapshot&) = delete;
    StoreSnapshot& operator=(const StoreSnapshot&) = delete;

    /// The copy of the database, with its log beside it.
    const std::string& path() const { return copy_; }

  private:
    std::string folder_;
    std::string copy_;
};

}  // namespace host
