#pragma once
// Where a configured cross-promotion address is fetched from. An address that
// starts with "http" must be a plain http:// or https:// address; any other
// text names a file inside the streaming assets folder and may not leave it
// (no "..", no absolute path, no "file:" or other scheme, no backslash). Every
// cross-promotion download goes through here.
#include <memory>
#include <optional>
#include <string>

namespace platform {
struct WebRequest;
enum class WebContent;
}

/// The one way the cross-promotion asks for a configured address.
class CrossPromoFetch {
  public:
    /// What a web request asks for, or nullopt (and `why`) for an address that is refused.
    static std::optional<std::string> location(const std::string& address, std::string* why);
    /// Starts the request of `address` for a body of `content` (a picture or a GIF, each with
    /// its own cap); null (and `why`) when the address is refused.
    static std::shared_ptr<platform::WebRequest> get(const std::string& address,
                                                     platform::WebContent content,
                                                     std::string* why);
};
