// busgame as a player or a script author runs it: the built binary, through the shell.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <sqlite3.h>

#include "host/sqlite_settings_store.h"
#include "tests/support/shell_command.h"
#include "tests/support/test_run.h"

namespace {

namespace fs = std::filesystem;

// The folder comes from the build as a quoted string, which the compiler joins to the name that
// follows it.
const std::string kBusgame = BUSGAME_BIN_DIR "/busgame";

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads in binary, so comparisons see the exact bytes. A file that cannot be opened gives an empty
// string, not an error.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class BusgameCli : public ::testing::Test {
  protected:
    // Runs busgame with `args` (a shell command line) and collects both outputs. A run that
    // takes a bad time limit for a good one would never end: it is stopped (status 124).
    Result busgame(const std::string& args) const {
        // The error output takes a detour through a file so that it stays apart from the standard
        // output, which the shell helper returns.
        const std::string err_file = dir() + "/stderr.txt";
        // `args` reaches the shell as it stands, so a caller must quote a path with spaces, and ''
        // passes an empty argument.
        const testkit::ShellResult shell =
            testkit::run_shell("timeout 60 " + kBusgame + " " + args + " 2>" + err_file);
        Result r;
        r.status = shell.status;
        r.out = shell.out;
        r.err = read_file(err_file);
        // Removed before returning, because tests compare the whole folder before and after a run
        // and would otherwise find this file.
        fs::remove(err_file);
        return r;
    }
    const std::string& dir() const { return temp_.path(); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(fs::path(dir()) / name, std::ios::binary) << text;
    }
    // Every file under `folder` with its bytes.
    static std::map<std::string, std::string> snapshot(const fs::path& folder) {
        // Looks at one level only and keys each file by its bare name, so a new, missing or
        // altered file beside the store shows up as a difference.
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(folder))
            files[e.path().filename().string()] = read_file(e.path());
        return files;
    }

  private:
    testkit::TempDir temp_;
};

TEST_F(BusgameCli, ARunTimeLimitMustBeAFiniteNumberOfSecondsAboveZero) {
    // Each value goes wrong in its own way: not a number, negative, infinite, zero, a word, and an
    // empty argument once the shell has removed the quotes.
    for (const char* bad : {"nan", "-5", "inf", "0", "soon", "''"}) {
        for (const char* command : {"run", "play"}) {
            const Result r = busgame(std::string(command) + " --data-dir " + dir() +
                                     "/data --max-seconds " + bad);
            EXPECT_EQ(r.status, 1) << command << " " << bad;
            EXPECT_NE(r.err.find("--max-seconds"), std::string::npos) << r.err;
        }
    }
    // A good limit must still be accepted, or a program that refused every value would pass the
    // loop above.
    const Result ok = busgame("run --quiet --data-dir " + dir() + "/data --max-seconds 0.5");
    EXPECT_EQ(ok.status, 0) << ok.err;
}

TEST_F(BusgameCli, AScriptThatCannotBeReadOrParsedStopsTheRunNamingTheFileAndLine) {
    // A folder with a script's name: on Linux it can be opened for reading although no bytes can
    // be read from it, so it needs a case of its own.
    fs::create_directories(dir() + "/folder.txt");
    write("huge.txt", "frames 1\nframes 1e300\n");
    struct Case {
        std::string script;
        std::string error;
    };
    for (const Case& c :
         {Case{dir() + "/folder.txt", "cannot read the script " + dir() + "/folder.txt (a folder)"},
          Case{dir() + "/none.txt", "cannot read the script " + dir() + "/none.txt"},
          Case{dir() + "/huge.txt",
               dir() + "/huge.txt:2: not a count from 0 to 100000000: 1e300"}}) {
        const Result r = busgame("run --quiet --data-dir " + dir() + "/data --script " + c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
}

// Every path below `folder`, folders marked with a trailing slash.
std::set<std::string> tree(const fs::path& folder) {
    // Holds paths and no contents. The slash makes a file and a folder of the same name count as
    // different.
    std::set<std::string> paths;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        paths.insert(fs::relative(e.path(), folder).string() + (e.is_directory() ? "/" : ""));
    return paths;
}

TEST_F(BusgameCli, ARefusedOptionWritesNothingAtAll) {
    // JSON cut off in the middle, so the file can be read but not parsed.
    write("broken-profile.json", "{ \"admob\": ");
    fs::create_directories(dir() + "/a-folder");
    fs::create_directories(dir() + "/kept");  // a data folder of an earlier run, still empty
    struct Case {
        std::string options;
        std::string error;
    };
    const Case cases[] = {
        {"--ad-profile nosuch", "no ad profile nosuch"},
        {"--ad-profile " + dir() + "/broken-profile.json", "broken-profile.json is bad"},
        {"--serve-config --full-document nosuch.xml", "no document nosuch.xml"},
        {"--events " + dir() + "/no-folder/events.jsonl", "cannot write the event log"},
        {"--events " + dir() + "/a-folder", "cannot write the event log"},
    };
    // Taken after the setup, so the files made above count as already there.
    const std::set<std::string> before = tree(dir());
    for (const Case& c : cases) {
        // A folder that does not exist, one that exists and is empty, and one whose parent is
        // missing too. With five options and two commands that makes 30 runs.
        for (const char* data : {"/fresh", "/kept", "/fresh/deeper"}) {
            for (const char* command : {"run --quiet", "play"}) {
                SCOPED_TRACE(std::string(command) + " " + c.options + " in " + data);
                const Result r = busgame(std::string(command) + " --max-seconds 1 " + c.options +
                                         " --data-dir " + dir() + data);
                EXPECT_EQ(r.status, 1);
                EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
                // Every run is held against the same first listing, so even an empty data folder
                // left behind counts as a change.
                EXPECT_EQ(tree(dir()), before);
            }
        }
    }
}

TEST_F(BusgameCli, AConfigurationPortInUseIsRefusedBeforeAnythingIsWritten) {
    // The port is held inside a network namespace of the test's own, so no other run on this
    // machine is disturbed, nor disturbs it.
    if (testkit::run_shell("unshare -rn true 2>/dev/null && command -v python3 >/dev/null")
            .status != 0)
        GTEST_SKIP() << "no network namespace or no python3 to hold the port here";
    // The holder runs in the background, and its process number is kept so that it can be stopped
    // later. The half second gives it time to take the port before busgame starts.
    const std::string hold_port =
        "python3 -c 'import socket,time; s=socket.socket(); s.bind((\"127.0.0.1\", 8765)); "
        "s.listen(); time.sleep(30)' >/dev/null 2>&1 & holder=$!; sleep 0.5\n";
    const std::set<std::string> before = tree(dir());
    // A new network namespace starts with its loopback down, so that is brought up first. The exit
    // code is saved before the holder is killed, because `kill` would overwrite it, and is then
    // passed on as the script's own.
    write("held.sh", "ip link set lo up\n" + hold_port + "timeout 60 " + kBusgame +
                         " run --quiet --serve-config --max-seconds 1 --data-dir " + dir() +
                         "/fresh --events " + dir() +
                         "/events.jsonl\nrc=$?\nkill $holder\nexit $rc\n");
    // Mapping the user to root inside the namespace is what lets the script bring the loopback up
    // without real privileges. Both outputs are merged, so the error text is looked for in `out`.
    const testkit::ShellResult held =
        testkit::run_shell("unshare -rn sh " + dir() + "/held.sh 2>&1");
    EXPECT_EQ(held.status, 1) << held.out;
    EXPECT_NE(held.out.find("cannot serve the configuration on port 8765"), std::string::npos)
        << held.out;
    std::set<std::string> after = tree(dir());
    // The script was written after the first listing, so it is taken out before the two are
    // compared.
    after.erase("held.sh");
    EXPECT_EQ(after, before);
}

TEST_F(BusgameCli, TheTimelineLeavesTheDebugLogToVerboseAndTheEventLog) {
    const std::string run = "run --offline --max-seconds 3 --data-dir " + dir() + "/data";
    const Result plain = busgame(run + " --events " + dir() + "/events.jsonl");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("scene    load Consent (0)"), std::string::npos) << plain.out;
    // The padded word is the timeline's column for log lines, so its absence means that none was
    // printed.
    EXPECT_EQ(plain.out.find("log      "), std::string::npos) << plain.out;
    EXPECT_NE(read_file(dir() + "/events.jsonl").find("\"text\":\"BusSim_\""), std::string::npos)
        << "the event log keeps every log line";

    // The same command with only the flag added and no event file, so the log lines must now
    // appear in the timeline itself.
    const Result verbose = busgame(run + " --verbose");
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.out.find("log      BusSim_"), std::string::npos) << verbose.out;
    EXPECT_NE(verbose.out.find("scene    load Consent (0)"), std::string::npos);
}

TEST_F(BusgameCli, PrefsPrintsTheStoreAndChangesNothing) {
    fs::create_directories(dir() + "/data");
    const std::string store_path = dir() + "/data/settings.sqlite";
    {
        // The inner block closes the store before the snapshot is taken, so later differences can
        // only come from the `prefs` run.
        host::SqliteSettingsStore store(store_path);
        store.set_int("UnlockedLevel", 3);
        store.set_string("Player", "Ann");
    }
    const auto before = snapshot(dir() + "/data");
    const Result r = busgame("prefs --data-dir " + dir() + "/data");
    EXPECT_EQ(r.status, 0) << r.err;
    // The names come out in sorted order, not in the order written: UnlockedLevel was stored first
    // but is printed second. Tabs separate name, type and value.
    EXPECT_EQ(r.out, "Player\tstring\tAnn\nUnlockedLevel\tint\t3\n");
    EXPECT_EQ(snapshot(dir() + "/data"), before);
}

TEST_F(BusgameCli, PrefsRefusesAFileThatIsNotOurStoreAndLeavesItAlone) {
    struct Case {
        const char* name;
        std::string bytes;  // "" with `sql`: made by SQLite
        const char* sql;
    };
    // From a database with no settings table at all, through two that have the name but the wrong
    // make, to a file that is no database and one of zero length.
    for (const Case& c :
         {Case{"foreign", "", "CREATE TABLE people (name TEXT)"},
          Case{"no primary key", "",
               "CREATE TABLE settings (key TEXT NOT NULL, type TEXT NOT NULL,"
               " int_value INTEGER, str_value TEXT);"
               " INSERT INTO settings VALUES ('TotalEarning', 'int', 5, NULL)"},
          Case{"a view", "",
               "CREATE TABLE t (key TEXT, type TEXT, int_value INTEGER, str_value TEXT);"
               " CREATE VIEW settings AS SELECT * FROM t"},
          Case{"not SQLite", "bus times\n", nullptr}, Case{"empty", "", nullptr}}) {
        SCOPED_TRACE(c.name);
        const fs::path data = fs::path(dir()) / c.name;
        fs::create_directories(data);
        const std::string store_path = (data / "settings.sqlite").string();
        if (c.sql) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(store_path.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            // Closed before the snapshot, so that SQLite has finished with the file and its
            // folder.
            sqlite3_close(db);
        } else {
            // With empty `bytes` this still creates the file. SQLite itself accepts a zero-length
            // file as an empty database, so opening it without an error proves nothing about a
            // store.
            std::ofstream(store_path, std::ios::binary) << c.bytes;
        }
        const auto before = snapshot(data);
        // Quoted because two of the case names contain spaces.
        const Result r = busgame("prefs --data-dir '" + data.string() + "'");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(store_path + ": not a settings store"), std::string::npos) << r.err;
        EXPECT_EQ(snapshot(data), before) << "the file or its folder changed";
    }
}

TEST_F(BusgameCli, PrefsPrintsAKilledGamesStoreWithItsLogAndMakesNoFileBesideIt) {
    const fs::path data = fs::path(dir()) / "data";
    fs::create_directories(data);
    const std::string store_path = (data / "settings.sqlite").string();
    // A separate process is needed because the store must die without its destructor. A normal
    // close of the last connection would fold SQLite's write-ahead log into the main file and
    // delete it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            host::SqliteSettingsStore store(store_path);
            store.set_int("TotalEarning", 1200);
            raise(SIGKILL);  // with its last write still in the log
        } catch (...) {
        }
        // Reached only when the store threw. `_exit` ends the child at once, without running the
        // test program's exit handlers or flushing output buffers copied from the parent.
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells the intended kill from the child's exit with code 2, which would mean that the store
    // was never written as planned.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    // As a folder copied without the log's index file has it.
    fs::remove(store_path + "-shm");
    // Without the log file the rest would prove nothing, as the value could be read from the main
    // file alone.
    ASSERT_TRUE(fs::exists(store_path + "-wal"));
    const auto before = snapshot(data);

    const Result r = busgame("prefs --data-dir " + data.string());
    EXPECT_EQ(r.status, 0) << r.err;
    // The value has to be read through the log, while the snapshot below shows that neither the
    // removed index file was made again nor the log merged.
    EXPECT_EQ(r.out, "TotalEarning\tint\t1200\n");
    EXPECT_EQ(snapshot(data), before) << "a file beside the store was made or changed";
}

}  // namespace
