// The temporaries of the data folder's writer: a writer killed at its rename leaves one
// behind, and the next start removes it; nothing else that merely looks like one, and nothing
// outside the data folder, is touched.
#include "host/writer_temp_files.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/local_files.h"
#include "tests/host/test_helpers.h"

namespace {

// Set in a child that is to die the way a phone does at the worst moment of a write.
bool g_kill_at_rename = false;

}  // namespace

// Stands in front of the C library's rename for the whole test program (the file system
// library calls it through the dynamic linker), so a child can be killed at exactly that call.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (g_kill_at_rename) raise(SIGKILL);
    using Rename = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

namespace {

namespace fs = std::filesystem;
using host::LocalFiles;
using host_test::read_file;
using host_test::write_file;

// A pid that no process has now: a child that has ended and been reaped.
long ended_pid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriterTempFiles, AWriterKilledAtItsRenameLeavesNothingAfterTheNextStart) {
    host_test::TempDir dir;
    const fs::path data = dir / "data";
    write_file(data / "cache" / "icon.png", "old icon");

    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LocalFiles files((dir / "assets").string(), data.string());
        g_kill_at_rename = true;
        files.write((data / "cache" / "icon.png").string(), "new icon");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    const std::string leftover = ".icon.png.tmp-" + std::to_string(child);
    ASSERT_EQ(names_in(data / "cache"), (std::vector<std::string>{leftover, "icon.png"}));

    LocalFiles next_start((dir / "assets").string(), data.string());
    EXPECT_EQ(names_in(data / "cache"), std::vector<std::string>{"icon.png"});
    EXPECT_EQ(read_file(data / "cache" / "icon.png"), "old icon");
}

// The pid is kept between writes; a child of a fork must still name its temporaries with its own,
// or the sweep would take its leftover for the running parent's and keep it.
TEST(WriterTempFiles, AForkedChildNamesItsTemporariesWithItsOwnPid) {
    host_test::TempDir dir;
    const fs::path data = dir / "data";
    LocalFiles files((dir / "assets").string(), data.string());
    ASSERT_TRUE(files.write((data / "icon.png").string(), "old icon"));
    EXPECT_EQ(host::writer_pid(), static_cast<long>(getpid()));

    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        g_kill_at_rename = true;
        files.write((data / "icon.png").string(), "new icon");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    EXPECT_EQ(names_in(data),
              (std::vector<std::string>{".icon.png.tmp-" + std::to_string(child), "icon.png"}));
    LocalFiles next_start((dir / "assets").string(), data.string());
    EXPECT_EQ(names_in(data), std::vector<std::string>{"icon.png"});
}

TEST(WriterTempFiles, OnlyTheWritersOwnLeftoversInsideTheDataFolderGo) {
    host_test::TempDir dir;
    const fs::path data = dir / "data";
    const fs::path outside = dir / "outside";
    const std::string dead = std::to_string(ended_pid());
    const std::string gone = ".icon.png.tmp-" + dead;

    const std::vector<std::string> removed = {gone, ".a.tmp-" + dead, ".x.tmp-1.tmp-" + dead};
    const std::vector<std::string> kept = {
        "icon.png.tmp-" + dead,                        // no leading dot
        ".icon.png.tmp-",                              // no pid
        ".icon.png.tmp-12a",                           // not a number
        ".icon.png.tmp-0" + dead,                      // a pid is never written with a zero first
        "..tmp-" + dead,                               // no target name
        ".icon.png.tmp-" + dead + ".bak",              // something after the pid
        ".icon.png.TMP-" + dead,                       // another mark
        ".icon.png.tmp-" + std::to_string(getppid()),  // a writer still running
    };
    for (const auto& name : removed) write_file(data / "cache" / name, "x");
    for (const auto& name : kept) write_file(data / "cache" / name, "x");
    write_file(data / gone, "x");  // the data folder itself counts too
    fs::create_directories(data / "cache" / (".folder.tmp-" + dead));
    // Outside the data folder, reached directly or through links inside it.
    write_file(outside / gone, "someone else's");
    write_file(dir / gone, "someone else's");
    fs::create_symlink(outside, data / "linked");
    fs::create_symlink(outside / gone, data / (".link.tmp-" + dead));

    LocalFiles files((dir / "assets").string(), data.string());

    for (const auto& name : removed) EXPECT_FALSE(fs::exists(data / "cache" / name)) << name;
    EXPECT_FALSE(fs::exists(data / gone));
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(data / "cache" / name)) << name;
    EXPECT_TRUE(fs::is_directory(data / "cache" / (".folder.tmp-" + dead)));
    EXPECT_EQ(read_file(outside / gone), "someone else's");
    EXPECT_EQ(read_file(dir / gone), "someone else's");
    EXPECT_TRUE(fs::is_symlink(data / (".link.tmp-" + dead)));
}

}  // namespace
