/*
 * Turns GIF metadata into text and back. parse_gif_metadata splits the text, reads the four
 * integers strictly, applies GifLimits::check and only then reads delays, which are lenient: a bad
 * delay costs its own value, a bad integer the whole record.
 */
#include "ads/crosspromo/gif_metadata.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Keeps empty lines, so "a\nb\n" gives three entries, the last one empty, and an empty text gives
// one.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type from = 0;
    for (;;) {
        const auto lf = text.find('\n', from);
        lines.push_back(text.substr(from, lf == std::string::npos ? std::string::npos : lf - from));
        if (lf == std::string::npos) return lines;
        from = lf + 1;
    }
}

// A whole line of decimal digits with an optional leading minus, inside int.
std::optional<int> integer(const std::string& line) {
    int value = 0;
    const char* end = line.data() + line.size();
    auto [ptr, ec] = std::from_chars(line.data(), end, value);
    // The number must fill the line: "12px" and "12\r" are refused because reading stops before
    // the end, and a value too large for int sets ec.
    if (ec != std::errc() || ptr != end || line.empty()) return std::nullopt;
    return value;
}

float delay(const std::string& line) {
    float value = 0;
    const char* end = line.data() + line.size();
    auto [ptr, ec] = std::from_chars(line.data(), end, value);
    // from_chars also accepts "inf" and "nan", hence the finite test; a negative delay passes
    // through.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return 0;
    return value;
}

std::string delay_text(float value) {
    // Shortest text that reads back to the same float.
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, ptr) : "0";
}

}  // namespace

std::string GifLimits::check(long long frames, long long width, long long height) {
    if (frames < 1 || frames > kMaxFrames)
        return "frame count " + std::to_string(frames) + " outside 1.." +
               std::to_string(kMaxFrames);
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return "size " + std::to_string(width) + "x" + std::to_string(height) + " outside 1.." +
               std::to_string(kMaxSide) + " a side";
    // The range tests above bound this product at 512 x 1024 x 1024, so it cannot overflow. At
    // 1024x1024, 64 frames meet the pixel limit exactly and pass, while 65 are refused.
    const auto total = static_cast<unsigned long long>(frames) *
                       static_cast<unsigned long long>(width) *
                       static_cast<unsigned long long>(height);
    if (total > kMaxTotalPixels)
        return std::to_string(total) + " pixels over all frames exceed " +
               std::to_string(kMaxTotalPixels);
    return {};
}

std::string GifMetadata::text() const {
    std::string out = name + "\n" + std::to_string(id) + "\n" + std::to_string(frame_count) + "\n" +
                      std::to_string(width) + "\n" + std::to_string(height);
    // The break goes before each delay, not after it: a trailing one would read back as an extra
    // delay line, and a full list would then be refused. The name must hold no line break either,
    // or every later field shifts by a line.
    for (float d : delays) out += "\n" + delay_text(d);
    return out;
}

ParsedGifMetadata parse_gif_metadata(const std::string& text) {
    if (text.size() > GifLimits::kMaxMetadataBytes)
        return {std::nullopt, "metadata text of " + std::to_string(text.size()) + " bytes"};
    const std::vector<std::string> lines = split_lines(text);
    if (lines.size() < 5)
        return {std::nullopt, "metadata text has " + std::to_string(lines.size()) + " lines"};
    static const char* const kFields[] = {"identifier", "frame count", "width", "height"};
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        auto n = integer(lines[1 + i]);
        if (!n) return {std::nullopt, std::string(kFields[i]) + " is not an integer"};
        numbers[i] = *n;
    }
    if (auto why = GifLimits::check(numbers[1], numbers[2], numbers[3]); !why.empty())
        return {std::nullopt, why};
    // Neither side can wrap: there are at least 5 lines, and the frame count has passed the check
    // as 1 or more. With 3 frames, 9 lines are refused for their 4 delays, while 7 lines pass and
    // delay_at(2) gives 0.
    if (lines.size() - 5 > static_cast<std::size_t>(numbers[1]))
        return {std::nullopt, "more delay lines than frames"};
    GifMetadata m{lines[0], numbers[0], numbers[1], numbers[2], numbers[3], {}};
    for (std::size_t i = 5; i < lines.size(); ++i) m.delays.push_back(delay(lines[i]));
    return {std::move(m), {}};
}
