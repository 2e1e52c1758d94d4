/*
 * Forks one child per crash point, and in that child registers a SQLite VFS that wraps the default
 * one and passes each call on to it. Writes, truncates, syncs and deletes first go through a
 * counter that can kill the child. For a power cut the child also logs these changes and copies a
 * file after each sync; the parent rebuilds the store from the copies and the log before each
 * check. The globals here are set only in the child, after the fork, so the parent's SQLite and
 * its next child start unchanged.
 */
#include "tests/support/crash_sweep.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <variant>
#include <vector>

#include "host/sqlite_settings_store.h"

namespace testkit {

namespace {

// A child's switch: counts changes to files once armed, kills itself at `kill_at`.
long g_points = 0;
// Set before the sweep's run starts. Points count from 1, so the initial 0 never matches.
long g_kill_at = 0;
// Stays true until the child ends, so changes made while the store closes inside the sweep's run
// are counted too.
bool g_armed = false;

// Must be called before the change it stands for. With g_kill_at at 3, the first two armed changes
// reach their files and the third does not.
void crash_point() {
    if (!g_armed) return;
    if (++g_points == g_kill_at) raise(SIGKILL);
}

// The VFS that was the default before ours. Forwarded calls must be given this pointer, not the
// wrapper's, because its methods expect their own object.
sqlite3_vfs* g_real = nullptr;

// ---------------------------------------------------------------- power cuts
// The store's files a power cut acts on, by their index in the cut log.
const char* const kCutSuffixes[] = {"", "-wal", "-journal"};
// Must equal the number of suffixes above. The index into that list is what the log stores, and
// read_cut_log stops at a record whose index is not below this.
constexpr int kCutFiles = 3;

// The child's record of what it asked of the store's files, written before each change
// reaches the file, so it is complete up to the kill.
std::string g_cut_store;
// Below 0 means that no power cut is being recorded, and log_cut and note_synced then do nothing.
int g_cut_log = -1;

// Written and read back as raw memory by the same program, so padding and byte order need no care.
// A 'W' record is followed directly by `length` bytes of data; the other kinds have length 0.
struct CutRecord {
    char
        kind;  // 'W' write, 'T' truncate, 'S' synced (the file is durable as it stands), 'D' delete
    std::uint8_t file;
    std::uint32_t length;
    std::int64_t offset;  // of a write; the new size of a truncate
};

// For the child only, since the parent's g_cut_store stays empty. The helpers that both processes
// call take the store's path as an argument instead.
std::string cut_path(int file) {
    return g_cut_store + kCutSuffixes[file];
}
std::string durable_path(const std::string& store, int file) {
    return store + kCutSuffixes[file] + ".durable";
}
std::string cut_log_path(const std::string& store) {
    return store + ".cut-log";
}

// The store file `name` is, or -1.
int cut_file_of(const char* name) {
    // SQLite passes the full path it got from xFullPathname, or null for a temporary file. The
    // sweep's store path must therefore be spelled as that full path, or no file matches and
    // nothing is logged.
    if (g_cut_store.empty() || name == nullptr) return -1;
    for (int i = 0; i < kCutFiles; ++i)
        if (cut_path(i) == name) return i;
    return -1;
}

// Uses the system call directly, with no buffer in the process, so what is written here outlives
// the SIGKILL. A write may take only part of the bytes, hence the loop. A failure ends the child
// with status 4, which the parent reports as a test failure.
void write_all(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0) _exit(4);
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

void log_cut(char kind, int file, std::int64_t offset, const void* data = nullptr,
             std::uint32_t length = 0) {
    if (file < 0 || g_cut_log < 0) return;
    const CutRecord r{kind, static_cast<std::uint8_t>(file), length, offset};
    write_all(g_cut_log, &r, sizeof r);
    if (length) write_all(g_cut_log, data, length);
}

// Keeps a missing file (nullopt) apart from an empty one (an empty string), because the rebuild
// removes the first and creates the second.
std::optional<std::string> read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_whole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A sync made `file` durable as it stands: keep that image for the power cut.
void note_synced(int file) {
    if (file < 0 || g_cut_log < 0) return;
    // The copy is taken before the 'S' record is logged, and no crash point lies between them.
    // Each such record therefore has its image on hand, and a later sync of the same file replaces
    // that image.
    if (auto bytes = read_whole(cut_path(file)))
        write_whole(durable_path(g_cut_store, file), *bytes);
    log_cut('S', file, 0);
}

// Our file handle; the real VFS's handle follows it in the same allocation.
struct CountingFile {
    sqlite3_file base;
    int cut_file;  // which of the store's files for a power cut, or -1
    // `this + 1` is the first byte after our part, where v_open has the real VFS build its handle.
    // This holds only because szOsFile asks SQLite for room for both.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

CountingFile* self(sqlite3_file* f) {
    return reinterpret_cast<CountingFile*>(f);
}
const sqlite3_io_methods& real_io(sqlite3_file* f) {
    return *self(f)->real()->pMethods;
}

int c_close(sqlite3_file* f) {
    return real_io(f).xClose(self(f)->real());
}
int c_read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return real_io(f).xRead(self(f)->real(), b, n, o);
}
int c_write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    // The order matters: a kill here leaves neither a record nor a change, so the log holds just
    // the writes that were let through.
    crash_point();
    log_cut('W', self(f)->cut_file, o, b, static_cast<std::uint32_t>(n));
    return real_io(f).xWrite(self(f)->real(), b, n, o);
}
int c_truncate(sqlite3_file* f, sqlite3_int64 size) {
    crash_point();
    log_cut('T', self(f)->cut_file, size);
    return real_io(f).xTruncate(self(f)->real(), size);
}
int c_sync(sqlite3_file* f, int flags) {
    crash_point();
    // Only a sync that succeeded makes the file durable. A kill at the crash point above comes
    // before the sync, so the earlier image still stands.
    const int rc = real_io(f).xSync(self(f)->real(), flags);
    if (rc == SQLITE_OK) note_synced(self(f)->cut_file);
    return rc;
}
int c_file_size(sqlite3_file* f, sqlite3_int64* size) {
    return real_io(f).xFileSize(self(f)->real(), size);
}
int c_lock(sqlite3_file* f, int l) {
    return real_io(f).xLock(self(f)->real(), l);
}
int c_unlock(sqlite3_file* f, int l) {
    return real_io(f).xUnlock(self(f)->real(), l);
}
int c_check_reserved(sqlite3_file* f, int* out) {
    return real_io(f).xCheckReservedLock(self(f)->real(), out);
}
int c_control(sqlite3_file* f, int op, void* arg) {
    return real_io(f).xFileControl(self(f)->real(), op, arg);
}
int c_sector_size(sqlite3_file* f) {
    return real_io(f).xSectorSize(self(f)->real());
}
int c_device(sqlite3_file* f) {
    return real_io(f).xDeviceCharacteristics(self(f)->real());
}
// The shared-memory calls are passed on without being counted or logged.
int c_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return real_io(f).xShmMap(self(f)->real(), region, size, extend, out);
}
int c_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
    return real_io(f).xShmLock(self(f)->real(), offset, n, flags);
}
void c_shm_barrier(sqlite3_file* f) {
    real_io(f).xShmBarrier(self(f)->real());
}
int c_shm_unmap(sqlite3_file* f, int remove) {
    return real_io(f).xShmUnmap(self(f)->real(), remove);
}
int c_fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
    return real_io(f).xFetch(self(f)->real(), o, n, out);
}
int c_unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return real_io(f).xUnfetch(self(f)->real(), o, p);
}

// Version 3 like the unix VFS it wraps: WAL needs the shared-memory calls.
const sqlite3_io_methods kCountingIo = {
    3,          c_close,       c_read,           c_write,   c_truncate,    c_sync,   c_file_size,
    c_lock,     c_unlock,      c_check_reserved, c_control, c_sector_size, c_device, c_shm_map,
    c_shm_lock, c_shm_barrier, c_shm_unmap,      c_fetch,   c_unfetch,
};

int v_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    CountingFile* file = self(f);
    file->base.pMethods = nullptr;
    file->cut_file = cut_file_of(name);
    const int rc = g_real->xOpen(g_real, name, file->real(), flags, out_flags);
    // SQLite calls xClose on a handle whenever pMethods is set, even if the open failed. Ours is
    // therefore set exactly when the real VFS set its own, so a half-opened file is closed and one
    // that was never opened is left alone.
    if (file->real()->pMethods != nullptr) file->base.pMethods = &kCountingIo;
    return rc;
}
int v_delete(sqlite3_vfs*, const char* name, int sync_dir) {
    crash_point();
    // The delete is logged as a change that may still be lost, so a rebuild can bring the file
    // back from its last durable image.
    log_cut('D', cut_file_of(name), 0);
    return g_real->xDelete(g_real, name, sync_dir);
}
int v_access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int v_full_pathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
void* v_dl_open(sqlite3_vfs*, const char* name) {
    return g_real->xDlOpen(g_real, name);
}
void v_dl_error(sqlite3_vfs*, int n, char* out) {
    g_real->xDlError(g_real, n, out);
}
void (*v_dl_sym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return g_real->xDlSym(g_real, h, sym);
}
void v_dl_close(sqlite3_vfs*, void* h) {
    g_real->xDlClose(g_real, h);
}
int v_randomness(sqlite3_vfs*, int n, char* out) {
    return g_real->xRandomness(g_real, n, out);
}
int v_sleep(sqlite3_vfs*, int us) {
    return g_real->xSleep(g_real, us);
}
int v_current_time(sqlite3_vfs*, double* out) {
    return g_real->xCurrentTime(g_real, out);
}
int v_last_error(sqlite3_vfs*, int n, char* out) {
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0;
}
int v_current_time_int64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

// Static because SQLite keeps the pointer it is registered with.
sqlite3_vfs g_counting_vfs;

// Puts the counting layer in as SQLite's default, so every store opened after it uses it.
void install_counting_vfs() {
    sqlite3_initialize();
    // Has to be looked up before the registration below. Afterwards the default would be this
    // layer itself, and every forwarded call would recurse.
    g_real = sqlite3_vfs_find(nullptr);
    g_counting_vfs = sqlite3_vfs{};
    // Version 2 is the one that adds xCurrentTimeInt64; the system-call hooks of version 3 are not
    // offered.
    g_counting_vfs.iVersion = 2;
    g_counting_vfs.szOsFile = static_cast<int>(sizeof(CountingFile)) + g_real->szOsFile;
    g_counting_vfs.mxPathname = g_real->mxPathname;
    g_counting_vfs.zName = "crash-sweep";
    g_counting_vfs.xOpen = v_open;
    g_counting_vfs.xDelete = v_delete;
    g_counting_vfs.xAccess = v_access;
    g_counting_vfs.xFullPathname = v_full_pathname;
    g_counting_vfs.xDlOpen = v_dl_open;
    g_counting_vfs.xDlError = v_dl_error;
    g_counting_vfs.xDlSym = v_dl_sym;
    g_counting_vfs.xDlClose = v_dl_close;
    g_counting_vfs.xRandomness = v_randomness;
    g_counting_vfs.xSleep = v_sleep;
    g_counting_vfs.xCurrentTime = v_current_time;
    g_counting_vfs.xGetLastError = v_last_error;
    g_counting_vfs.xCurrentTimeInt64 = v_current_time_int64;
    sqlite3_vfs_register(&g_counting_vfs, 1);
}

// Every way out is _exit or the kill, so the child never returns into the parent's test code. The
// statuses tell the failures apart: 2 an exception, 4 a failed log write, 5 a log that could not
// be opened.
[[noreturn]] void run_child(const CrashSweep& sweep, int point) {
    try {
        install_counting_vfs();
        g_kill_at = point;
        if (!sweep.power_cut_store.empty()) {
            g_cut_store = sweep.power_cut_store;
            // Opened before the sweep's run, so changes made while setting up, before arm, are
            // logged as well. They may not be synced yet when the cut comes.
            g_cut_log = ::open(cut_log_path(g_cut_store).c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
            if (g_cut_log < 0) _exit(5);
        }
        sweep.run([] {
            // Restarts the count, so point 1 is the first change after arming.
            g_points = 0;
            g_armed = true;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crash sweep child: %s\n", e.what());
        _exit(2);
    } catch (...) {
        _exit(2);
    }
    // _exit: the test framework's exit handlers belong to the parent.
    _exit(0);
}

// Before a child: the files as the operation starts from are on the disk.
void start_power_cut(const std::string& store) {
    std::filesystem::remove(cut_log_path(store));
    for (int i = 0; i < kCutFiles; ++i) {
        const std::string durable = durable_path(store, i);
        std::filesystem::remove(durable);
        // A file that does not exist gets no image, so if it is created later and never synced, a
        // cut can make it vanish again.
        if (auto bytes = read_whole(store + kCutSuffixes[i])) write_whole(durable, *bytes);
    }
}

// After a kill: each file as the last sync left it, with a choice of what came after laid
// over it. Choice 0 loses everything not synced, choice 1 keeps all of it (a plain kill),
// the others keep each change with an even chance.
// The cut log's records in order, each with the bytes it wrote; a record cut short ends it.
struct LoggedChange {
    CutRecord record;
    // Points into the log string handed to read_cut_log, which must outlive the list.
    const char* data;
};
std::vector<LoggedChange> read_cut_log(const std::string& log) {
    std::vector<LoggedChange> out;
    for (std::size_t at = 0; at + sizeof(CutRecord) <= log.size();) {
        CutRecord r;
        std::memcpy(&r, log.data() + at, sizeof r);
        if (r.file >= kCutFiles || at + sizeof r + r.length > log.size()) break;
        out.push_back({r, log.data() + at + sizeof r});
        at += sizeof r + r.length;
    }
    return out;
}

void lay_down_power_cut(const std::string& store, int point, int choice) {
    // Seeded from the point and the choice alone, so a failing pair loses the same changes when it
    // is run again.
    std::mt19937 random(static_cast<unsigned>(point) * 7919u + static_cast<unsigned>(choice));
    auto kept = [&] { return choice == 1 || (choice > 1 && (random() & 1) != 0); };
    std::optional<std::string> files[kCutFiles];
    for (int i = 0; i < kCutFiles; ++i) files[i] = read_whole(durable_path(store, i));
    const std::string log = read_whole(cut_log_path(store)).value_or("");
    const std::vector<LoggedChange> changes = read_cut_log(log);
    // Only what came after each file's last sync can be lost.
    std::size_t after_sync[kCutFiles] = {0, 0, 0};
    // Worked out per file: for the records W, S, W on one file the value is 2, so only the last
    // write is open to loss. A sync of the log file does not protect the database file.
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (changes[i].record.kind == 'S') after_sync[changes[i].record.file] = i + 1;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const CutRecord& r = changes[i].record;
        // The draw comes last, so random bits are used only for changes that can be lost.
        if (i < after_sync[r.file] || r.kind == 'S' || !kept()) continue;
        std::optional<std::string>& file = files[r.file];
        if (r.kind == 'D') {
            file.reset();
        } else if (r.kind == 'T') {
            file = file.value_or("");
            file->resize(static_cast<std::size_t>(r.offset));
        } else if (r.kind == 'W') {
            file = file.value_or("");
            const auto end = static_cast<std::size_t>(r.offset) + r.length;
            // If an earlier write was lost, the gap is filled with zeros: 4096 bytes kept at
            // offset 4096 of an empty file give 8192 bytes, the first half zero.
            if (file->size() < end) file->resize(end);
            std::memcpy(file->data() + r.offset, changes[i].data, r.length);
        }
    }
    for (int i = 0; i < kCutFiles; ++i) {
        const std::string path = store + kCutSuffixes[i];
        if (files[i]) {
            write_whole(path, *files[i]);
        } else {
            std::filesystem::remove(path);
        }
    }
    // The wal-index lives in shared memory on a phone: a cut takes it.
    std::filesystem::remove(store + "-shm");
}

void end_power_cut(const std::string& store) {
    std::filesystem::remove(cut_log_path(store));
    for (int i = 0; i < kCutFiles; ++i) std::filesystem::remove(durable_path(store, i));
}

}  // namespace

// Each round repeats the operation from the reset state with the kill one change later. When the
// child for point 5 is the first to end with status 0, the operation had 4 points and 4 is
// returned.
int sweep_crash_points(const CrashSweep& sweep, int limit) {
    const std::string& cut = sweep.power_cut_store;
    for (int point = 1; point <= limit; ++point) {
        if (sweep.reset) sweep.reset();
        if (!cut.empty()) start_power_cut(cut);
        // Empties the parent's output buffers, so the child does not inherit pending text that it
        // could print a second time.
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0) {
            ADD_FAILURE() << "fork failed";
            return point - 1;
        }
        if (child == 0) run_child(sweep, point);
        int status = 0;
        if (waitpid(child, &status, 0) != child) {
            ADD_FAILURE() << "waitpid failed";
            return point - 1;
        }
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            if (cut.empty()) {
                sweep.check(point);
                continue;
            }
            for (int choice = 0; choice < sweep.power_cut_choices; ++choice) {
                SCOPED_TRACE("power cut choice " + std::to_string(choice));
                // Rebuilds all the files from the images and the log each time, so what the
                // previous check did to the store does not carry over. The images and the log must
                // stay until the last choice is done.
                lay_down_power_cut(cut, point, choice);
                sweep.check(point);
            }
            end_power_cut(cut);
            continue;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            if (!cut.empty()) end_power_cut(cut);
            sweep.check(0);
            return point - 1;
        }
        ADD_FAILURE() << "the child of crash point " << point << " ended with status " << status;
        return point - 1;
    }
    ADD_FAILURE() << "more than " << limit << " crash points";
    return limit;
}

void fresh_store(const std::string& path,
                 const std::vector<platform::SettingsStore::Entry>& entries) {
    // Leftover journal or log files must go along with the database, or SQLite could apply them to
    // the new one. Removing a file that does not exist is no error.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(path + suffix);
    // Local, so it is destroyed before this returns and the sweep does not fork while holding it;
    // a SQLite connection must not be carried across a fork.
    host::SqliteSettingsStore store(path);
    for (const auto& entry : entries) {
        if (const int* i = std::get_if<int>(&entry.value)) {
            store.set_int(entry.key, *i);
        } else {
            store.set_string(entry.key, std::get<std::string>(entry.value));
        }
    }
}

}  // namespace testkit
