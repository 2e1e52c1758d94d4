#pragma once
// Fetching one cross-promotion icon: from its cache file when there is one,
// else from its web address, caching the bytes the server sent once they decode.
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
    /// The address is no web address; the address rule has logged that already.
    bool address_refused = false;
    /// Why there is no icon, for the log.
    std::string why;

    /// Fetches the icon of `package` at `address` into `out`; a routine for the caller to
    /// co_await.
    static engine::Routine run(std::string package, std::string address, IconFetch& out);

    /// Logs why a fetch that was refused here (a name, an address or a picture) has no icon,
    /// unless its request failed or the refusal is logged already.
    void log_refusal() const;
};
