/*
 * Pins down how a file URL becomes a path and how a whole file is read under a byte limit. Both
 * functions answer with an optional, so a refusal is expected as nullopt, apart from the empty
 * string that an empty file gives. The two tests share nothing, and the reading test makes its
 * files in a temporary folder of its own.
 */
#include "host/local_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/host/test_helpers.h"

namespace {

using namespace std::string_literals;

TEST(FileUrlToPath, DecodesTheAcceptedFormsAndRefusesTheRest) {
    struct Case {
        std::string url;
        std::optional<std::string> path;
    };
    // Scheme and hex digits count in either case, and an escaped slash (%2F) comes out as a plain
    // one. The host may be empty or localhost, and a path must follow it.
    const std::vector<Case> cases = {
        {"file:///data/banner.png", "/data/banner.png"},
        {"FILE://localhost/data/banner.png", "/data/banner.png"},
        {"file:///Ad%20Images/%c3%a9t%C3%A9%2Fx", "/Ad Images/\xc3\xa9t\xc3\xa9/x"},
        {"file:///100%25", "/100%"},
        {"file://example.com/etc/passwd", std::nullopt},
        {"file://localhost", std::nullopt},
        {"http:///data/banner.png", std::nullopt},
        {"file:///cut%4", std::nullopt},
        {"file:///cut%", std::nullopt},
        {"file:///bad%g0", std::nullopt},
        // A NUL would open another file than the one named: the path would end before it.
        {"file:///data/nul%00.png", std::nullopt},
        {"file:///data/banner\x01\0\0\0"s, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(host::file_url_to_path(c.url), c.path);
    }
}

// Sizes around the 64 KiB read block and the byte limit, a file that reports no size, and what
// cannot be read at all.
TEST(ReadFileBytes, ReadsWholeFilesUpToTheLimitAndNothingElse) {
    host_test::TempDir dir;
    for (const std::size_t size : {0u, 1u, 65535u, 65536u, 65537u, 200000u}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        // The i / 251 term shifts the pattern, which would otherwise repeat after 256 bytes. At a
        // distance of 65536 it adds 261 or 262, so a 64 KiB block read twice or out of order does
        // not compare equal.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
        const auto path = (dir / ("f" + std::to_string(size))).string();
        host_test::write_file(path, bytes);
        EXPECT_EQ(host::read_file_bytes(path), bytes);
        EXPECT_EQ(host::read_file_bytes(path, size), bytes);
        // For an empty file size - 1 would wrap round to the largest size_t and be no limit.
        if (size > 0) {
            EXPECT_EQ(host::read_file_bytes(path, size - 1), std::nullopt);
        }
    }
    const auto status = host::read_file_bytes("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("Pid:"), std::string::npos);
    EXPECT_EQ(host::read_file_bytes(dir.path().string()), std::nullopt);
    EXPECT_EQ(host::read_file_bytes((dir / "missing").string()), std::nullopt);
}

}  // namespace
