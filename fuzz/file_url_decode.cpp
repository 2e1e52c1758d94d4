// Arbitrary text as a file URL. A path comes back only for a file URL, is absolute, holds no
// NUL (it goes straight to the system calls) and is never longer than the URL. Encoding that
// path again, every byte after its first slash escaped, under either accepted authority must give
// it back unchanged.
//
// Seeds: fuzz/corpus/file_url_decode/ (plain, localhost, escaped and refused forms).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "host/local_paths.h"

namespace {

std::string escape_every_byte(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::require;
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> path = host::file_url_to_path(url);
    if (!host::is_file_url(url)) {
        require(!path);
        return 0;
    }
    if (!path) return 0;
    require(!path->empty() && path->front() == '/');
    require(path->find('\0') == std::string::npos);
    require(path->size() <= url.size());

    // The slash after the authority stays as it is; every byte after it is escaped.
    const std::string escaped = "/" + escape_every_byte(std::string_view(*path).substr(1));
    for (const char* prefix : {"file://", "FILE://localhost"}) {
        const std::optional<std::string> again = host::file_url_to_path(prefix + escaped);
        require(again && *again == *path);
    }
    return 0;
}
