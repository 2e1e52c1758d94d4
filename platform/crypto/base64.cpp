#include "platform/crypto/base64.h"

#include <array>
#include <cstdio>

namespace platform::crypto::base64 {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::uint8_t kInvalid = 0xFF;
constexpr std::uint8_t kPad = 0xFE;
constexpr std::uint8_t kSpace = 0xFD;

constexpr std::array<std::uint8_t, 256> make_decode_table() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    table['='] = kPad;
    for (unsigned char c : {' ', '\t', '\r', '\n', '\v', '\f'}) table[c] = kSpace;
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecode = make_decode_table();

std::string describe_char(unsigned char c, std::size_t offset) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "base64: invalid character 0x%02X at offset %zu", c, offset);
    return buf;
}

// One table per position in a group of four: the symbol's bits already in place, or kNotData
// for anything else (white space, padding, invalid), so four lookups and three ORs decode a
// group and one test tells whether it was plain data.
constexpr std::uint32_t kNotData = 1u << 24;

constexpr std::array<std::uint32_t, 256> make_group_table(int shift) {
    std::array<std::uint32_t, 256> table{};
    for (std::size_t c = 0; c < 256; ++c) {
        const std::uint8_t v = kDecode[c];
        table[c] = v < 64 ? std::uint32_t{v} << shift : kNotData;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kGroup0 = make_group_table(18);
constexpr std::array<std::uint32_t, 256> kGroup1 = make_group_table(12);
constexpr std::array<std::uint32_t, 256> kGroup2 = make_group_table(6);
constexpr std::array<std::uint32_t, 256> kGroup3 = make_group_table(0);

Result<std::vector<std::uint8_t>> decode_strict(std::string_view text) {
    using R = Result<std::vector<std::uint8_t>>;

    // Strip white space first so that every later rule sees only the significant characters;
    // values are kept as 6-bit symbols (or kPad).
    std::vector<std::uint8_t> symbols;
    symbols.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::uint8_t v = kDecode[c];
        if (v == kSpace) continue;
        if (v == kInvalid) return R::failure(describe_char(c, i));
        symbols.push_back(v);
    }

    if (symbols.size() % 4 != 0) {
        return R::failure("base64: length " + std::to_string(symbols.size()) +
                          " (without white space) is not a multiple of 4");
    }

    // Padding may only be the last one or two symbols of the last group.
    std::size_t pads = 0;
    while (pads < symbols.size() && symbols[symbols.size() - 1 - pads] == kPad) ++pads;
    const std::size_t data_end = symbols.size() - pads;
    for (std::size_t i = 0; i < data_end; ++i) {
        if (symbols[i] == kPad) return R::failure("base64: data after padding");
    }
    if (pads > 2) return R::failure("base64: " + std::to_string(pads) + " padding characters");

    std::vector<std::uint8_t> out;
    out.reserve(symbols.size() / 4 * 3);
    std::size_t i = 0;
    for (; i + 4 <= data_end; i += 4) {
        const std::uint32_t v =
            (symbols[i] << 18) | (symbols[i + 1] << 12) | (symbols[i + 2] << 6) | symbols[i + 3];
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
        out.push_back(static_cast<std::uint8_t>(v));
    }
    if (pads == 0) return R::success(std::move(out));

    // A padded final group: 2 symbols carry one byte, 3 symbols carry two. The bits below them
    // must be zero, otherwise several texts would decode to the same bytes.
    std::uint32_t v = (symbols[i] << 18) | (symbols[i + 1] << 12);
    if (pads == 1) v |= symbols[i + 2] << 6;
    const std::uint32_t unused_mask = pads == 2 ? 0x00FFFF : 0x0000FF;
    if ((v & unused_mask) != 0) return R::failure("base64: non-zero bits under the padding");
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (pads == 1) out.push_back(static_cast<std::uint8_t>(v >> 8));
    return R::success(std::move(out));
}

}  // namespace

std::string encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const std::uint32_t v = bytes[i] << 16;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

Result<std::vector<std::uint8_t>> decode(std::string_view text) {
    using R = Result<std::vector<std::uint8_t>>;
    // One pass that only ever succeeds: groups of plain data four characters at a time, white
    // space and a canonical padded end one character at a time. Anything else is a fault, and
    // the careful decoder below names it.
    std::vector<std::uint8_t> out(text.size() / 4 * 3 + 4);
    std::uint8_t* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    std::uint32_t group = 0;
    int held = 0;  // symbols in `group`
    while (p < end) {
        if (held == 0) {
            while (end - p >= 4) {
                const std::uint32_t v =
                    kGroup0[p[0]] | kGroup1[p[1]] | kGroup2[p[2]] | kGroup3[p[3]];
                if (v & kNotData) break;
                o[0] = static_cast<std::uint8_t>(v >> 16);
                o[1] = static_cast<std::uint8_t>(v >> 8);
                o[2] = static_cast<std::uint8_t>(v);
                o += 3;
                p += 4;
            }
            if (p == end) break;
        }
        const std::uint8_t v = kDecode[*p];
        if (v < 64) {
            group = group << 6 | v;
            if (++held == 4) {
                o[0] = static_cast<std::uint8_t>(group >> 16);
                o[1] = static_cast<std::uint8_t>(group >> 8);
                o[2] = static_cast<std::uint8_t>(group);
                o += 3;
                group = 0;
                held = 0;
            }
        } else if (v != kSpace) {
            break;
        }
        ++p;
    }
    if (p < end && kDecode[*p] == kPad && (held == 2 || held == 3)) {
        // The padded last group: 4 - held pad characters, white space between and after.
        int pads = 0;
        for (; p < end; ++p) {
            const std::uint8_t v = kDecode[*p];
            if (v == kPad) {
                ++pads;
            } else if (v != kSpace) {
                break;
            }
        }
        const std::uint32_t unused_mask = held == 2 ? 0x0F : 0x03;
        if (p == end && pads == 4 - held && (group & unused_mask) == 0) {
            group <<= 6 * pads;
            *o++ = static_cast<std::uint8_t>(group >> 16);
            if (held == 3) *o++ = static_cast<std::uint8_t>(group >> 8);
            held = 0;
        }
    }
    if (p != end || held != 0) return decode_strict(text);
    out.resize(static_cast<std::size_t>(o - out.data()));
    return R::success(std::move(out));
}

}  // namespace platform::crypto::base64
