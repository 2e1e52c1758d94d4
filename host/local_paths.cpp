/*
 * Sorts request addresses into network URLs, file URLs and the rest, turns a file URL into a local
 * path, and loads a file whole. Only read_file_bytes touches the disk; the other functions work on
 * the text alone. A file URL passes the prefix test, then the check of its authority, then
 * percent-decoding, and the result is a path read_file_bytes can open. Nothing is kept between
 * calls.
 */
#include "host/local_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace host {
namespace {

constexpr std::string_view kPrefix = "file://";

// Gives -1 for anything but a hex digit, which the caller must rule out before combining two
// values.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            // A NUL, written out or escaped, would silently cut the path short at the system
            // call.
            if (text[i] == '\0') return std::nullopt;
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: in "a%4" the '%' is at 1, and 1 + 2 reaches the
        // size 3, so it is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hex_value(text[i + 1]);
        const int lo = hex_value(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "%2F" gives 2 * 16 + 15 = 47, which is '/'.
        const char decoded = static_cast<char>(hi * 16 + lo);
        if (decoded == '\0') return std::nullopt;
        out += decoded;
        // Skips the two digits, and decoded output is not scanned again: "%2541" becomes "%41",
        // not "A".
        i += 2;
    }
    return out;
}

}  // namespace

std::string url_scheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // Turns away names that merely contain a colon, such as "dir/a:b", where the slash cannot
        // be part of a scheme.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

bool is_web_url(std::string_view url) {
    const std::string scheme = url_scheme(url);
    return scheme == "http" || scheme == "https";
}

bool is_file_url(std::string_view url) {
    if (url.size() < kPrefix.size()) return false;
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kPrefix[i]) return false;
    }
    return true;
}

std::optional<std::string> file_url_to_path(std::string_view url) {
    if (!is_file_url(url)) return std::nullopt;
    std::string_view rest = url.substr(kPrefix.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view authority = rest.substr(0, slash);
    if (!authority.empty() && authority != "localhost") return std::nullopt;
    return percent_decode(rest.substr(slash));
}

std::optional<std::string> read_file_bytes(const std::string& path, std::size_t max_bytes) {
    // Plain read(2) in 64 KiB blocks rather than iostreams (this sits on the frame loop for
    // file:// requests) or stdio (whose buffer set-up asks the kernel for the file's status a
    // second time on every open).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // Closes the descriptor on every way out, including an exception while the string grows.
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } const closer{fd};
    std::string bytes;
    struct stat info {};
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        // The reported size is only a hint to save regrowth; the loop below decides how much is
        // read.
        bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), max_bytes));
    }
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof(block));
        if (n < 0) {
            // A signal arrived before any data did, so the read is simply repeated.
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        // Subtracting cannot wrap, because the bytes held never exceed max_bytes, while adding n
        // to them could overflow near SIZE_MAX. With a limit of 10 and 8 held, a block of 3 is
        // refused.
        if (static_cast<std::size_t>(n) > max_bytes - bytes.size()) return std::nullopt;
        bytes.append(block, static_cast<std::size_t>(n));
    }
    return bytes;
}

}  // namespace host
