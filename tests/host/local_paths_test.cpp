/*
 * Checks, from a table of inputs, how a file URL becomes a local path or is refused with an empty
 * optional.
 */
#include "host/local_paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(FileUrlToPath, DecodesTheAcceptedFormsAndRefusesTheRest) {
    struct Case {
        std::string url;
        std::optional<std::string> path;
    };
    // Decoding happens once and takes hex digits in either case: %2F becomes a slash and 100%25
    // becomes 100%. The s suffix on the last address keeps its NUL bytes, where a plain literal
    // would be cut off at the first.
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

}  // namespace
