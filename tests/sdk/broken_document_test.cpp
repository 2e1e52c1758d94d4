// A document the reader cannot read on ends with one line that says what is
// wrong and where: the attribute, the value when there is one, the element, the
// document kind and the byte the element starts at. A run shows that line in
// its log, so it is pinned here word for word.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/sdk/config_error.h"
#include "ads/sdk/orvex_ads.h"
#include "ads/startup/orveclocal.h"
#include "tests/sdk/config_documents.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using namespace sdk_test;
using ZebAdSdk::OrvexAds;
using ZebAdSdk::XML;

// Feeds documents with one defect each to OrvexAds::temp_parsingxml and compares the ConfigError
// it throws, character for character, with the expected line. A case supplies the attributes of
// each element and the start of the message; the test builds the text from them and works out the
// rest, the element number, document kind and byte, from that same text. The reader takes its
// starting kind from static state, which has to be set before each parse.
struct BrokenCase {
    const char* what;
    // The kind in force for the first element only; a later element is expected to be read as an
    // account document.
    XML kind;
    // In document order. Elements before the failing one must be complete, or the reader would
    // stop too early.
    std::vector<Attrs> elements;
    int failing_element;  // from 1
    const char* line;     // the message up to " in IDs element"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase; without it a failing case would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.what;
}

Attrs full_with_back_fill() {
    Attrs attrs = with(minimal_local(), {{"BackFillEnabled", "true"}});
    // Adds PackageF to PackageJ, five more packages, so that taking PackageJ away again leaves
    // exactly one thing missing.
    for (char letter = 'F'; letter <= 'J'; ++letter)
        attrs = with(attrs, {{std::string("Package") + letter, "http://h/p/com.x.png"}});
    return attrs;
}

const char* kind_label(XML kind) {
    // These are the words the message uses: Global appears as "full", and whatever is neither
    // Local nor Global as "account".
    return kind == ZebAdSdk::Local ? "local" : kind == ZebAdSdk::Global ? "full" : "account";
}

// Where the n-th (from 1) "IDs" element's name starts in `text`.
std::size_t element_offset(const std::string& text, int n) {
    std::size_t at = std::string::npos;
    // npos + 1 wraps round to 0, so the first search begins at the start of the text and each
    // later one just past the previous match. The text must hold at least n such elements.
    for (int i = 0; i < n; ++i) at = text.find("<IDs", at + 1);
    // Steps over the "<": for a tag found at byte 30 the message has to say 31.
    return at + 1;
}

// SdkTest already brings GoogleTest's Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class BrokenDocumentTest : public SdkTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDocumentTest, EndsWithALineThatSaysWhatAndWhere) {
    const BrokenCase& c = GetParam();
    const std::string text = document(c.elements);
    Orveclocal::xmltype = c.kind;
    // Static like xmltype, so every case sets it rather than inherit what an earlier test left.
    OrvexAds::isadIDS_loadcounter = 2;
    // A Local document that fails at its second element is therefore expected to say "account
    // document".
    const XML failing_kind = c.failing_element == 1 ? c.kind : ZebAdSdk::AGlobal;
    const std::string expected = std::string(c.line) + " in IDs element " +
                                 std::to_string(c.failing_element) + " (" +
                                 kind_label(failing_kind) + " document, byte " +
                                 std::to_string(element_offset(text, c.failing_element)) + ")";
    try {
        OrvexAds::temp_parsingxml(text);
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test through GoogleTest itself.
        FAIL() << "the document was read to the end";
    } catch (const ZebAdSdk::ConfigError& e) {
        EXPECT_EQ(std::string(e.what()), expected);
    }
}

// Each case takes one attribute away from a sufficient document or spoils one value, so only one
// complaint is possible. The popup count shows the order of checks: "seven" and "-3" are no
// non-negative integers, while " 1001" is read as a number despite its leading space and then
// exceeds 1000. The message quotes the value as written, space included. PackageJ is required in a
// document that has BackFillEnabled set to "true".
INSTANTIATE_TEST_SUITE_P(
    Documents, BrokenDocumentTest,
    ::testing::Values(BrokenCase{"required text missing",
                                 ZebAdSdk::Local,
                                 {without(minimal_local(), {"AdmobBanner"})},
                                 1,
                                 "missing required attribute \"AdmobBanner\""},
                      BrokenCase{"required flag missing",
                                 ZebAdSdk::Global,
                                 {without(minimal_local(), {"ADMobFill"})},
                                 1,
                                 "missing required attribute \"ADMobFill\""},
                      BrokenCase{
                          "variant and its base both missing",
                          ZebAdSdk::Local,
                          {without(minimal_local(), {"FBNativePauseID"})},
                          1,
                          "missing required attribute \"FBNative_Pause_AllID\" (or its fallback "
                          "\"FBNativePauseID\")"},
                      BrokenCase{"popup count that is a word",
                                 ZebAdSdk::Local,
                                 {with(minimal_local(), {{"NativePopupCount", "seven"}})},
                                 1,
                                 "\"NativePopupCount\" = \"seven\" is not a non-negative integer"},
                      BrokenCase{"negative popup count",
                                 ZebAdSdk::Global,
                                 {with(minimal_local(), {{"NativePopupCount", "-3"}})},
                                 1,
                                 "\"NativePopupCount\" = \"-3\" is not a non-negative integer"},
                      BrokenCase{"popup count above the limit",
                                 ZebAdSdk::Local,
                                 {with(minimal_local(), {{"NativePopupCount", " 1001"}})},
                                 1,
                                 "\"NativePopupCount\" = \" 1001\" is above the limit of 1000"},
                      BrokenCase{"cross-promotion package missing from an account document",
                                 ZebAdSdk::AGlobal,
                                 {without(minimal_account(), {"PackageD"})},
                                 1,
                                 "missing required attribute \"PackageD\""},
                      BrokenCase{"back-fill on without its tenth package",
                                 ZebAdSdk::Global,
                                 {without(full_with_back_fill(), {"PackageJ"})},
                                 1,
                                 "missing required attribute \"PackageJ\""},
                      BrokenCase{"address missing after everything else",
                                 ZebAdSdk::Local,
                                 {without(minimal_local(), {"AUR"})},
                                 1,
                                 "missing required attribute \"AUR\""},
                      BrokenCase{"second element read as the next kind",
                                 ZebAdSdk::Local,
                                 {minimal_local(), without(minimal_account(), {"BackFillEnabled"})},
                                 2,
                                 "missing required attribute \"BackFillEnabled\""}));

}  // namespace
