#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

/// The scheme `url` starts with ("http", "ftp", ...), in lower case; "" when it starts with
/// none (a plain path, a relative name).
std::string url_scheme(std::string_view url);

/// True when the scheme of `url` is http or https, in any case: the requests that go to the
/// network, however a document spelled them.
bool is_web_url(std::string_view url);

/// True when `url` starts with "file://" (scheme compared case-insensitively).
bool is_file_url(std::string_view url);

/// The absolute local path a file URL names: "file:///abs/p" and "file://localhost/abs/p" give
/// "/abs/p", with percent-escapes decoded. std::nullopt when `url` is not a file URL, names
/// another host, or decodes to something that cannot be a path (a NUL, escaped or not; a bad
/// escape).
std::optional<std::string> file_url_to_path(std::string_view url);

/// The whole content of the file at `path`, read in blocks (so files that report no size, as
/// in /proc, still read fully); std::nullopt when it cannot be opened or read, or holds more
/// than `max_bytes`.
std::optional<std::string> read_file_bytes(const std::string& path,
                                           std::size_t max_bytes = SIZE_MAX);

}  // namespace host
