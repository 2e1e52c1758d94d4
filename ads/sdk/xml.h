#pragma once

namespace ZebAdSdk {

/// Kind of configuration document the start-up sequence expects next; held in
/// `Orveclocal::xmltype`. Each parsed "IDs" element moves it one step on.
enum XML {
    Local = 0,    ///< the local document shipped in the streaming assets
    Global = 1,   ///< the full (online-game) document from the web server
    AGlobal = 2,  ///< the account document from the web server
};

/// "Local", "Global" or "AGlobal"; "Unknown" for any other value.
const char* xml_kind_name(XML kind);

}  // namespace ZebAdSdk
