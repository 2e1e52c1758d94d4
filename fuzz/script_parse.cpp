// Arbitrary text as a run script. The parser either returns commands or names the first bad
// line; either way every command it hands on keeps the script grammar's bounds (the runner
// counts frames, seconds and days with them), and every line number lies in the text. The
// promises are written once in script_invariants.h, which the script's unit tests share.
//
// Seeds: fuzz/corpus/script_parse/ (the window test's scripted minute, every command once, two
// bad lines).

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/script.h"
#include "fuzz/fuzz_checks.h"
#include "fuzz/script_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::require(fuzz::script_breaks(text, app::Script::parse(text)).empty());
    return 0;
}
