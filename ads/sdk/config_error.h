#pragma once
#include <stdexcept>
#include <string>

namespace ZebAdSdk {

/// A configuration document that cannot be read on: XML that does not parse, a
/// required attribute missing, a bad "NativePopupCount". What was read before
/// the fault stays in the record.
class ConfigError : public std::runtime_error {
  public:
    /// `message` is what() and names the attribute and the "IDs" element.
    explicit ConfigError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace ZebAdSdk
