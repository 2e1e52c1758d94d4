// Compares our Rijndael-256 CBC with libmcrypt's "rijndael-256", an independent implementation,
// on many random keys, IVs and lengths.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/crypto/rijndael256.h"
#include "tests/crypto/test_bytes.h"

#ifdef HAVE_MCRYPT_REFERENCE
#include <mcrypt.h>
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

#ifdef HAVE_MCRYPT_REFERENCE

// libmcrypt does no padding of its own, so the reference side pads here, written out
// separately from ours on purpose.
Bytes pkcs7_pad(const Bytes& plain) {
    Bytes out = plain;
    const std::size_t pad = 32 - plain.size() % 32;
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
    return out;
}

// libmcrypt's CBC encryption of already padded data; mcrypt keeps the chaining state in the
// handle, so each call opens a fresh one.
Bytes mcrypt_cbc_encrypt(Bytes key, Bytes iv, Bytes data) {
    MCRYPT td = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr,
                                   const_cast<char*>("cbc"), nullptr);
    if (td == MCRYPT_FAILED) {
        ADD_FAILURE() << "mcrypt_module_open failed";
        return {};
    }
    if (mcrypt_generic_init(td, key.data(), static_cast<int>(key.size()), iv.data()) < 0) {
        ADD_FAILURE() << "mcrypt_generic_init failed";
        mcrypt_module_close(td);
        return {};
    }
    EXPECT_EQ(mcrypt_generic(td, data.data(), static_cast<int>(data.size())), 0);
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    return data;
}

TEST(Rijndael256Mcrypt, CbcAgreesOnRandomKeysIvsAndLengths) {
    std::mt19937_64 rng(20240601);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 70; ++n) lengths.push_back(n);  // every tail, up to 3 blocks
    std::uniform_int_distribution<std::size_t> long_length(71, 6000);
    for (int i = 0; i < 130; ++i) lengths.push_back(long_length(rng));

    for (std::size_t n : lengths) {
        const Bytes key = crypto_test::pseudo_random_bytes(rng, 32);
        const Bytes iv = crypto_test::pseudo_random_bytes(rng, 32);
        const Bytes plain = crypto_test::pseudo_random_bytes(rng, n);

        const Bytes ours = platform::crypto::cbc_encrypt(key, iv, plain);
        ASSERT_EQ(ours, mcrypt_cbc_encrypt(key, iv, pkcs7_pad(plain))) << "length " << n;
        // With encryption equal to the reference, this pins our decryption too.
        const auto back = platform::crypto::cbc_decrypt(key, iv, ours);
        ASSERT_TRUE(back) << "length " << n << ": " << back.error();
        ASSERT_EQ(back.value(), plain) << "length " << n;
    }
}

#else

TEST(Rijndael256Mcrypt, CbcAgreesOnRandomKeysIvsAndLengths) {
    GTEST_SKIP() << "libmcrypt reference not available (HAVE_MCRYPT_REFERENCE unset)";
}

#endif

}  // namespace
