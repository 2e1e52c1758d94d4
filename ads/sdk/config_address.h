#pragma once
// What the game may fetch for an address or a file name that came from a configuration
// document (the local, account or full document). The web transport also reads file:// URLs
// and plain paths, so a document could otherwise name a file on the player's device and have
// it copied into the data folder. The rule:
//   - an address is fetched only as an http:// or https:// URL with a host;
//   - a configured file name (one that does not start with "http") is only ever looked up
//     inside the streaming assets folder, as a relative path of plain segments.
// Everything else is refused with one debug-log line, and the caller skips that entry.
#include <optional>
#include <string>
#include <string_view>

namespace ZebAdSdk {

/// The fetch policy for configured addresses and file names.
class ConfigAddress {
  public:
    /// True for an http:// or https:// URL (scheme in any case) with a non-empty host, no
    /// backslash before its path, and no spaces or control characters anywhere.
    static bool is_web_address(std::string_view address);

    /// is_web_address(address); otherwise logs "configured address refused, only http:// and
    /// https:// are fetched: " and the address, and returns false.
    static bool accept(std::string_view address);

    /// `folder` + "/" + `name` when `name` is a relative path of plain segments (letters,
    /// digits, ".", "_" and "-", none of them "." or ".."), so it cannot leave the folder;
    /// std::nullopt for anything else: absolute paths, empty segments, escapes, backslashes,
    /// colons, non-ASCII bytes.
    static std::optional<std::string> streaming_path(std::string_view name,
                                                     std::string_view folder);

    /// What a web request of a configured name asks for: a name that starts with "http" as it
    /// is (when accept() takes it); any other name inside the run's streaming assets folder,
    /// as the platform's engine reads that folder (the plain path on Android, its file URL
    /// elsewhere). std::nullopt, after one debug-log line, when refused.
    static std::optional<std::string> location(std::string_view name);
};

}  // namespace ZebAdSdk
