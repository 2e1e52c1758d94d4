#pragma once
// An AES decryption round works on a 128-bit state of four columns; a 256-bit Rijndael state is
// two of them. One Rijndael-256 round is InvShiftRows over all eight columns (rows shifted by 0,
// 1, 3 and 4), then InvSubBytes and InvMixColumns, which work byte by byte and column by
// column. So a byte shuffle of the two halves, chosen such that the instruction's own
// four-column InvShiftRows then leaves every byte where the eight-column one would, turns the
// AES round on each half into the Rijndael-256 round. The instructions take the same time
// whatever the data, unlike the lookup tables.

#include <array>

namespace platform::crypto::detail {

// Byte i of the shuffled state comes from byte source[i] of the state (bytes in column order,
// four rows per column).
constexpr std::array<int, 32> half_round_source() {
    constexpr int kShift[4] = {0, 1, 3, 4};
    std::array<int, 32> source{};
    for (int half = 0; half < 2; ++half) {
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                const int from = (4 * half + (column + row) % 4 - kShift[row] + 8) % 8;
                source[16 * half + 4 * column + row] = 4 * from + row;
            }
        }
    }
    return source;
}

}  // namespace platform::crypto::detail
