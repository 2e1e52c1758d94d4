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

}  // namespace platform::crypto::base64
