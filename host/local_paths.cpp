#include "host/local_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>

namespace host {
namespace {

constexpr std::string_view kPrefix = "file://";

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
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hex_value(text[i + 1]);
        const int lo = hex_value(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        const char decoded = static_cast<char>(hi * 16 + lo);
        if (decoded == '\0') return std::nullopt;
        out += decoded;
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
    // stdio rather than iostreams: this sits on the frame loop for file:// requests, and a
    // block-wise fread is several times faster than a stream iterator.
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Close> file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string bytes;
    struct stat info {};
    if (fstat(fileno(file.get()), &info) == 0 && info.st_size > 0) {
        bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), max_bytes));
    }
    char block[64 * 1024];
    for (;;) {
        const std::size_t n = std::fread(block, 1, sizeof(block), file.get());
        if (n > max_bytes - bytes.size()) return std::nullopt;
        bytes.append(block, n);
        if (n < sizeof(block)) break;
    }
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

}  // namespace host
