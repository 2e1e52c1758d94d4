/*
 * Remembers verdicts on pictures and GIFs by the SHA-256 of their bytes, so content seen before
 * can be answered without repeating the check. Callers take a digest, look it up and note the
 * result on a miss. Pictures are limited by count and GIFs by total bytes, with the oldest noted
 * dropped first. While the memo is disabled, lookups miss and notes are ignored.
 */
#include "ads/crosspromo/checked_content.h"

#include <deque>
#include <map>
#include <span>

namespace {

// Each order queue lists exactly the keys of its map, oldest first; eviction relies on the two
// staying in step.
struct Memo {
    std::map<CheckedContent::Digest, std::string> pictures;
    std::deque<CheckedContent::Digest> picture_order;
    std::map<CheckedContent::Digest, CheckedContent::GifAnswer> gifs;
    std::deque<CheckedContent::Digest> gif_order;
    std::size_t gif_bytes = 0;
};

bool g_enabled = false;

Memo& memo() {
    static Memo m;
    return m;
}

std::size_t bytes_of(const CheckedContent::GifAnswer& answer) {
    std::size_t n = answer.error.size();
    if (answer.frames)
        for (const std::string& png : answer.frames->png) n += png.size();
    return n;
}

}  // namespace

bool CheckedContent::enabled() {
    return g_enabled;
}

void CheckedContent::set_enabled(bool on) {
    g_enabled = on;
    // Switching off also forgets everything, so switching on again starts empty.
    if (!on) memo() = Memo{};
}

CheckedContent::Digest CheckedContent::digest(const std::string& bytes) {
    return platform::crypto::sha256(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::string> CheckedContent::picture(const Digest& digest) {
    if (!g_enabled) return std::nullopt;
    const auto& pictures = memo().pictures;
    auto it = pictures.find(digest);
    if (it == pictures.end()) return std::nullopt;
    return it->second;
}

void CheckedContent::note_picture(const Digest& digest, std::string verdict) {
    if (!g_enabled) return;
    Memo& m = memo();
    // The first verdict for a digest stands. Queuing a duplicate would put the key in the order
    // twice and evict it too early.
    if (!m.pictures.emplace(digest, std::move(verdict)).second) return;
    m.picture_order.push_back(digest);
    while (m.picture_order.size() > kMaxPictures) {
        m.pictures.erase(m.picture_order.front());
        m.picture_order.pop_front();
    }
}

std::optional<CheckedContent::GifAnswer> CheckedContent::gif(const Digest& digest) {
    if (!g_enabled) return std::nullopt;
    const auto& gifs = memo().gifs;
    auto it = gifs.find(digest);
    if (it == gifs.end()) return std::nullopt;
    return it->second;
}

void CheckedContent::note_gif(const Digest& digest, GifAnswer answer) {
    if (!g_enabled) return;
    Memo& m = memo();
    const std::size_t size = bytes_of(answer);
    // Refusing an oversized answer means eviction always stops before the entry just added. With a
    // limit of 100, 90 held and 30 arriving, the total of 120 sheds old entries until it is 100 or
    // less.
    if (size > kMaxBytes || m.gifs.count(digest)) return;
    m.gif_bytes += size;
    m.gifs.emplace(digest, std::move(answer));
    m.gif_order.push_back(digest);
    while (m.gif_bytes > kMaxBytes) {
        auto oldest = m.gifs.find(m.gif_order.front());
        // Subtracted before the erase, because the size is recomputed from the stored answer.
        m.gif_bytes -= bytes_of(oldest->second);
        m.gifs.erase(oldest);
        m.gif_order.pop_front();
    }
}
