#pragma once
#include "platform/engine/run_state.h"

namespace ZebAdSdk {

/// Kind of configuration document the start-up sequence expects next. Each
/// parsed "IDs" element moves it one step on.
enum XML {
    Local = 0,    ///< the local document shipped in the streaming assets
    Global = 1,   ///< the full (online-game) document from the web server
    AGlobal = 2,  ///< the account document from the web server
};

/// The document kind of the run. The record reader and the fetch read and move
/// it; the start-up controller shows the same value as `Orveclocal::xmltype`.
struct DocumentKind {
    /// Kind of configuration document expected next; the local one at the start of a run.
    static inline XML expected = Local;

  private:
    static inline engine::RunStateReset reset_{[] { expected = Local; }};
};

/// "Local", "Global" or "AGlobal"; "Unknown" for any other value.
const char* xml_kind_name(XML kind);

}  // namespace ZebAdSdk
