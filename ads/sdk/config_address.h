#pragma once
// What the game may fetch for an address or a file name that came from a configuration
// document (the local, account or full document). The web transport also reads file:// URLs
// and plain paths, so a document could otherwise name a file on the player's device and have
// it copied into the data folder. The rule:
//   - an address is fetched only as an http:// or https:// URL with a host;
//   - a configured file name (one that does not start with "http") is only ever looked up
//     inside the streaming assets folder, as a relative path of plain segments.
// Everything else is refused with one debug-log line of bounded length, once a run for each
// text however many parts of the game ask for it, and the caller skips that entry.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/engine/run_state.h"

namespace platform {
struct WebRequest;
enum class WebContent;
}  // namespace platform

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

    /// Starts the request of the web address `address` for a body of `content`; null when
    /// accept() refuses it (and has logged why).
    static std::shared_ptr<platform::WebRequest> get(std::string_view address,
                                                     platform::WebContent content);
    /// Starts the request of the configured name `name` at location(name); null when refused.
    static std::shared_ptr<platform::WebRequest> get_name(std::string_view name,
                                                          platform::WebContent content);

    /// `text` as one printable line of at most 200 characters and an ellipsis: what a log line
    /// shows of a text that came from a document.
    static std::string shown(std::string_view text);

  private:
    /// Logs `why` and the shown text, unless this text was refused before in the run.
    static void refuse(std::string_view why, std::string_view text);

    /// Hashes of the texts refused in this run; a handful, since documents are capped.
    static inline std::unordered_set<std::size_t> refused_;
    static inline engine::RunStateReset reset_{[] { refused_.clear(); }};
};

}  // namespace ZebAdSdk
