// Arbitrary text as a run script. The parser either returns commands or names the first bad
// line; either way every number it hands on is finite and not negative (the runner counts
// frames and seconds with them), frame counts are whole, and every line number lies in the
// text.
//
// Seeds: fuzz/corpus/script_parse/ (the window test's scripted minute, every command once, two
// bad lines).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"
#include "fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::require;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const app::Script script = app::Script::parse(text);

    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (script.error) {
        require(script.error->line >= 1 && script.error->line <= lines);
        require(!script.error->message.empty());
    }
    int last_line = 0;
    for (const app::ScriptCommand& c : script.commands) {
        require(c.line > last_line && c.line <= lines);
        last_line = c.line;
        require(std::isfinite(c.number) && c.number >= 0);
        if (c.kind == app::ScriptCommand::Kind::Frames) require(c.number == std::floor(c.number));
    }
    if (script.error) require(script.error->line > last_line);
    return 0;
}
