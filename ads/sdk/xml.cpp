/*
 * Maps a document kind to a fixed name, with a fallback for values outside the enum.
 */
#include "ads/sdk/xml.h"

namespace ZebAdSdk {

const char* xml_kind_name(XML kind) {
    switch (kind) {
        case Local:
            return "Local";
        case Global:
            return "Global";
        case AGlobal:
            return "AGlobal";
    }
    return "Unknown";
}

}  // namespace ZebAdSdk
