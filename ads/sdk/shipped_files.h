#pragma once
// Where the game's shipped files are: in the streaming assets folder, each
// named with the stored "GameId" directly in front of its base name. On the
// phone the folder is reached through web requests of the plain path; on other
// platforms a web request needs the file URL of the same path.
//
// The start-up and the consent screens both read them, so this sits in the SDK
// below both.
#include <optional>
#include <string>

namespace platform {
class Files;
struct WebRequest;
}  // namespace platform

/// Locations of the shipped files behind the game-id prefix.
class ShippedFiles {
  public:
    /// The stored per-game prefix ("GameId"; "" when absent).
    static std::string game_id();
    /// The plain path: streaming assets folder, "/", prefix, `base_name`.
    static std::string path(const std::string& base_name);
    /// What a web request of the file asks for: the plain path on Android, its file URL elsewhere.
    static std::string location(const std::string& base_name);
    /// The file URL of an absolute path, with exactly one "/" after "file://" + "/".
    static std::string file_url(const std::string& absolute_path);
    /// The whole file at a plain path, or std::nullopt when it cannot be read.
    static std::optional<std::string> read(const std::string& plain_path);
    /// The run's file service; throws std::logic_error when the run has none.
    static platform::Files& files();

    /// The enciphered shipped file at a plain path, deciphered with the build pass phrase;
    /// std::nullopt after the debug-log line "filenotfound" when it cannot be read. Throws
    /// EncryptStringSample::CipherError when it does not decipher, ending the caller's step.
    static std::optional<std::string> read_deciphered(const std::string& plain_path);
    /// The same for the completed web request of an enciphered shipped file: std::nullopt
    /// after "filenotfound" when the request failed.
    static std::optional<std::string> deciphered(const platform::WebRequest& www);
};
