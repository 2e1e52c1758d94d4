#include "host/local_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/host/test_helpers.h"

namespace {

namespace fs = std::filesystem;
using host::LocalFiles;
using host_test::read_file;
using host_test::write_file;

class LocalFilesTest : public ::testing::Test {
  protected:
    LocalFilesTest() {
        fs::create_directories(dir / "assets");
        fs::create_directories(dir / "outside");
        write_file(dir / "assets" / "a.txt", "asset");
        write_file(dir / "outside" / "keep.txt", "keep");
    }

    // Appends the text as it is, without a separator, so data("-sibling") names a neighbour of the
    // data folder and not an entry in it.
    std::string data(const std::string& rest = "") const { return (dir / "data").string() + rest; }

    // Must be declared before files, whose initialiser takes both folder paths from it.
    host_test::TempDir dir;
    LocalFiles files{(dir / "assets").string() + "/", data("/")};
};

TEST_F(LocalFilesTest, FoldersAreAbsoluteWithoutTrailingSlash) {
    EXPECT_EQ(files.streaming_assets_path(), (dir / "assets").string());
    EXPECT_EQ(files.persistent_data_path(), data());
    EXPECT_TRUE(fs::is_directory(data()));  // created by the constructor
}

TEST_F(LocalFilesTest, WritesReadsListsAndRemovesInsideTheDataFolder) {
    ASSERT_TRUE(files.make_dirs(data("/cache/ads")));
    ASSERT_TRUE(files.write(data("/cache/ads/config.xml"), "v1"));
    // The length 4 is given because the content holds a NUL; built from the literal alone, the
    // string would stop after v2.
    ASSERT_TRUE(files.write(data("/cache/ads/config.xml"), std::string("v2\0x", 4)));
    ASSERT_TRUE(files.write(data("/cache/b.bin"), ""));
    EXPECT_EQ(files.read(data("/cache/ads/config.xml")), std::string("v2\0x", 4));
    EXPECT_EQ(files.read(data("/cache/b.bin")), "");
    // Replacing goes through a temporary beside the target, which must not be left behind.
    EXPECT_EQ(files.list(data("/cache/ads")), std::vector<std::string>{"config.xml"});
    EXPECT_EQ(files.list(data("/cache")), (std::vector<std::string>{"ads", "b.bin"}));

    // The folder still holds ads and b.bin here, so the removal has to be recursive.
    EXPECT_TRUE(files.remove(data("/cache")));
    EXPECT_FALSE(files.exists(data("/cache")));
    EXPECT_FALSE(files.remove(data("/cache")));  // nothing left to remove
}

TEST_F(LocalFilesTest, WriteNeedsAnExistingParentFolder) {
    EXPECT_FALSE(files.write(data("/no/such/folder.txt"), "x"));
    EXPECT_FALSE(fs::exists(data("/no")));
}

TEST_F(LocalFilesTest, ChangesOutsideTheDataFolderAreRefused) {
    fs::create_directory_symlink(dir / "outside", data("/link-out"));
    fs::create_directories(dir / "data-evil");  // shares the data folder's name as a prefix
    const std::string outside = (dir / "outside").string();
    // The routes out are .. segments, plain and file URL addresses, a folder name that merely
    // begins like the data folder's, and a link. link-out/sub does not exist, so the link has to
    // be noticed in a parent and not just in the final name.
    const std::vector<std::string> paths = {
        data("/../outside/new.txt"),
        data("/cache/../../outside/new.txt"),
        outside + "/new.txt",
        "file://" + outside + "/new.txt",
        (dir / "data-evil" / "new.txt").string(),
        data("/link-out/new.txt"),
        data("/link-out/sub/new.txt"),
        data("-sibling"),
        "relative-to-cwd.txt",
        // The system calls stop at a NUL: this one would name the data folder itself.
        data("/") + std::string(1, '\0'),
        "file://" + data("/%00"),
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files.write(path, "x"));
        EXPECT_FALSE(files.make_dirs(path));
        EXPECT_FALSE(files.remove(path));
    }
    // The data folder itself may be made (it exists) but never replaced or removed.
    for (const auto& path : {data(), data("/"), data("/."), data("/cache/..")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files.write(path, "x"));
        EXPECT_FALSE(files.remove(path));
        EXPECT_TRUE(files.make_dirs(path));
    }
    // The path begins with the data folder, but its parent is reached through the link, so the
    // file itself lies outside.
    EXPECT_FALSE(files.remove(data("/link-out/keep.txt")));
    // Nothing escaped: the outside folder and the data folder are as they were.
    EXPECT_EQ(files.list(outside), std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(files.list((dir / "data-evil").string()), std::vector<std::string>{});
    EXPECT_EQ(files.list(dir.path().string()),
              (std::vector<std::string>{"assets", "data", "data-evil", "outside"}));
    // The test itself put link-out there; a cache folder beside it would mean that a refused call
    // had still created parents.
    EXPECT_EQ(files.list(data()), std::vector<std::string>{"link-out"});
    EXPECT_TRUE(fs::is_directory(data()));
}

// Links below the data folder, at any depth and in any component, lead where they point: out is
// refused, in is allowed, whichever component the link is.
TEST_F(LocalFilesTest, LinksDeepInTheDataFolderAreFollowedAndChecked) {
    fs::create_directories(data("/a/b/real"));
    fs::create_directory_symlink(dir / "outside", data("/a/b/out"));
    fs::create_directory_symlink(data("/a/b/real"), data("/a/b/in"));
    fs::create_directory_symlink("../../../outside", data("/a/b/real/rel-out"));
    write_file(data("/a/b/file"), "f");
    struct Case {
        std::string path;
        bool inside;
    };
    const std::vector<Case> cases = {
        {data("/a/b/out/new.txt"), false},
        {data("/a/b/out/sub/new.txt"), false},
        {data("/a/b/real/rel-out/new.txt"), false},
        {data("/a/b/in/rel-out/new.txt"), false},
        {data("/a/b/in/new.txt"), true},
        {data("/a/b/real/new.txt"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(files.write(c.path, "x"), c.inside);
        EXPECT_EQ(files.make_dirs(fs::path(c.path).parent_path().string() + "/made"), c.inside);
    }
    // make_dirs acts through a link in its last component too.
    EXPECT_FALSE(files.make_dirs(data("/a/b/out")));
    EXPECT_TRUE(files.make_dirs(data("/a/b/in")));
    // A file where a folder should be is no way through.
    EXPECT_FALSE(files.write(data("/a/b/file/new.txt"), "x"));
    EXPECT_FALSE(files.make_dirs(data("/a/b/file/sub")));
    EXPECT_EQ(files.list((dir / "outside").string()), std::vector<std::string>{"keep.txt"});
    EXPECT_EQ(read_file(data("/a/b/real/new.txt")), "x");
}

// A data folder named through a link is checked against where the link leads.
TEST_F(LocalFilesTest, ADataFolderReachedThroughALinkConfinesToItsTarget) {
    fs::create_directory_symlink(data(), dir / "data-link");
    LocalFiles linked{(dir / "assets").string(), (dir / "data-link").string()};
    EXPECT_TRUE(linked.write((dir / "data-link" / "a.txt").string(), "a"));
    EXPECT_TRUE(linked.write(data("/b.txt"), "b"));
    EXPECT_FALSE(linked.write((dir / "data-link" / ".." / "outside" / "c.txt").string(), "c"));
    EXPECT_EQ(files.list(data()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(LocalFilesTest, RemovingALinkLeavesWhatItPointsTo) {
    fs::create_directory_symlink(dir / "outside", data("/link-out"));
    EXPECT_TRUE(files.remove(data("/link-out")));
    // symlink_status looks at the link itself instead of following it to the folder behind.
    EXPECT_FALSE(fs::exists(fs::symlink_status(data("/link-out"))));
    EXPECT_EQ(read_file(dir / "outside" / "keep.txt"), "keep");
}

TEST_F(LocalFilesTest, ReadsAnyAbsolutePathOrFileUrl) {
    const std::string asset = (dir / "assets" / "a.txt").string();
    EXPECT_EQ(files.read(asset), "asset");
    EXPECT_EQ(files.read("file://" + asset), "asset");
    EXPECT_EQ(files.read((dir / "outside" / "keep.txt").string()), "keep");
    EXPECT_TRUE(files.exists("file://" + asset));

    EXPECT_EQ(files.read((dir / "assets" / "missing.txt").string()), std::nullopt);
    EXPECT_EQ(files.read((dir / "assets").string()), std::nullopt);  // a folder
    // Here "elsewhere" is the host of the URL and not part of the path, so nothing is read
    // although the rest names a real file.
    EXPECT_EQ(files.read("file://elsewhere" + asset), std::nullopt);
    EXPECT_FALSE(files.exists((dir / "assets" / "missing.txt").string()));
    EXPECT_EQ(files.list((dir / "missing").string()), std::vector<std::string>{});
}

}  // namespace
