#pragma once
// Fetching one cross-promotion icon: from its cache file when there is one,
// else from its address, caching the bytes the server sent once they decode.
#include <memory>
#include <string>

#include "platform/engine/routine.h"

namespace engine {
class Texture;
}

/// The outcome of one icon fetch.
struct IconFetch {
    /// The decoded icon; null when it could not be had.
    std::shared_ptr<engine::Texture> texture;
    /// The request failed (as opposed to a refused name, address or picture).
    bool request_failed = false;
    /// Why there is no icon, for the log.
    std::string why;

    /// Fetches the icon of `package` at `address` into `out`; a routine for the caller to
    /// co_await.
    static engine::Routine run(std::string package, std::string address, IconFetch& out);
};
