// A worker's remembered keys open each document as the derivation itself would, derive a key
// once per pass phrase and salt, and still turn a wrong pass phrase away.
#include "tools/adcfg/simulate_key_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/sdk/string_cipher.h"

namespace simulate_key_memo_test {
namespace {

using EncryptStringSample::CipherError;
using EncryptStringSample::StringCipher;

TEST(KeyMemo, OpensEveryDocumentAsBeforeDerivingEachKeyOnce) {
    // Made without it (other tests of this process may have installed it), so that nothing
    // of these two is remembered yet.
    StringCipher::SetKeyDerivation(nullptr);
    const std::string first = StringCipher::Encrypt("<config>one</config>", "phrase");
    const std::string second = StringCipher::Encrypt("<config>two</config>", "phrase");
    adcfg::KeyMemo::install();
    const std::size_t before = adcfg::KeyMemo::derivations();
    for (int session = 0; session < 3; ++session) {
        EXPECT_EQ(StringCipher::Decrypt(first, "phrase"), "<config>one</config>");
        EXPECT_EQ(StringCipher::Decrypt(second, "phrase"), "<config>two</config>");
    }
    // Two salts: two keys, however many sessions open them.
    EXPECT_EQ(adcfg::KeyMemo::derivations() - before, 2u);

    // Another phrase over a remembered salt is a key of its own, and the wrong one.
    for (const char* wrong : {"phrasE", "phras", "phrase\n", ""}) {
        try {
            StringCipher::Decrypt(first, wrong);
            ADD_FAILURE() << "opened with " << wrong;
        } catch (const CipherError& e) {
            EXPECT_EQ(e.reason(), CipherError::Reason::BadPadding) << wrong;
        }
    }
    EXPECT_EQ(adcfg::KeyMemo::derivations() - before, 6u);
    // Documents made while it is installed open anywhere.
    const std::string made = StringCipher::Encrypt("<config>three</config>", "phrase");
    StringCipher::SetKeyDerivation(nullptr);
    EXPECT_EQ(StringCipher::Decrypt(made, "phrase"), "<config>three</config>");
    adcfg::KeyMemo::install();
}

TEST(KeyMemo, AFullMemoryKeepsTheKeysOfTheDocumentsInUse) {
    // Other documents opened before fill it but for one place, in a process of its own, and
    // leave it full whatever earlier tests of the process left in it.
    StringCipher::SetKeyDerivation(nullptr);
    std::vector<std::string> others;
    for (int i = 0; i < 63; ++i) others.push_back(StringCipher::Encrypt("<config/>", "other"));
    const std::string first = StringCipher::Encrypt("<config>one</config>", "phrase");
    const std::string second = StringCipher::Encrypt("<config>two</config>", "phrase");
    adcfg::KeyMemo::install();
    for (const std::string& other : others) StringCipher::Decrypt(other, "other");
    const std::size_t before = adcfg::KeyMemo::derivations();
    for (int session = 0; session < 3; ++session) {
        EXPECT_EQ(StringCipher::Decrypt(first, "phrase"), "<config>one</config>");
        EXPECT_EQ(StringCipher::Decrypt(second, "phrase"), "<config>two</config>");
    }
    EXPECT_EQ(adcfg::KeyMemo::derivations() - before, 2u);
}

}  // namespace
}  // namespace simulate_key_memo_test
