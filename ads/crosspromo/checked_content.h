#pragma once
// What this process has already found out about content it downloaded or read back, keyed by
// the SHA-256 of its bytes: whether a picture decodes within its limits, and the frames a GIF
// decodes to, encoded as the cache stores them. The same bytes always give the same answer, so
// an answer is taken instead of decoding again: the check stays complete (every byte was
// decoded once), it is not done twice.
//
// Off unless a program turns it on: a game downloads each picture once, and would only pay
// for the digests and the memory; the what-if tool's workers play session after session over
// the same content. The answers are a pure function of the bytes, not run state: they outlive
// the run-state resets on purpose. Memory is bounded: at most kMaxBytes of GIF frames (the
// oldest answers go first) and kMaxPictures picture answers.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/crypto/sha256.h"

class CheckedContent {
  public:
    using Digest = platform::crypto::Sha256;

    /// A GIF's frames as the cache stores them: each frame's PNG and its delay in seconds.
    struct GifFrames {
        int width = 0, height = 0;
        std::vector<std::string> png;
        std::vector<float> delays;
    };

    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
    static constexpr std::size_t kMaxPictures = 4096;

    /// Whether answers are kept and given; off at start.
    static bool enabled();
    static void set_enabled(bool on);

    static Digest digest(const std::string& bytes);

    /// The picture check's verdict on these bytes ("" for a picture that decodes), if known.
    static std::optional<std::string> picture(const Digest& digest);
    static void note_picture(const Digest& digest, std::string verdict);

    /// The frames of a GIF decoded before, or null; a GIF that did not decode is an error text.
    struct GifAnswer {
        std::shared_ptr<const GifFrames> frames;  ///< null when `error` is set
        std::string error;
    };
    static std::optional<GifAnswer> gif(const Digest& digest);
    static void note_gif(const Digest& digest, GifAnswer answer);
};
