#include <gtest/gtest.h>

#include <string>

#include "platform/services/Cipher.h"
#include "ServicesTestSupport.h"

using Engine::Bytes;
using Engine::Cipher;

namespace {

Bytes Hex(const std::string& hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

const Bytes shippedKey = Cipher::ToBytes("Q7MZ3KX9PL2WD8RN5TBYH4FJ6GC1VSAE");
const Bytes shippedIv = Cipher::ToBytes("K4P9X2MW7RZ3TQ8N");

}  // namespace

// NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt, all four blocks. With PKCS#7 a full
// block of padding follows; its value is what `openssl enc -aes-256-cbc` gives.
TEST(Cipher, MatchesTheNistCbcAes256Vector) {
    Bytes key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = Hex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    Bytes expected = Hex(
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"
        "3f461796d6b0d6b2e0c2a72b4d80e644");

    auto cipher = Cipher::Encrypt(key, iv, plain);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(*cipher, expected);
    auto back = Cipher::Decrypt(key, iv, *cipher);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);
}

TEST(Cipher, RoundTripsEveryLengthAroundTheBlockSize) {
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        Bytes plain(n);
        for (size_t i = 0; i < n; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        auto cipher = Cipher::Encrypt(shippedKey, shippedIv, plain);
        ASSERT_TRUE(cipher) << n;
        EXPECT_EQ(cipher->size(), (n / 16 + 1) * 16) << n;  // always padded, whole blocks
        auto back = Cipher::Decrypt(shippedKey, shippedIv, *cipher);
        ASSERT_TRUE(back) << n;
        EXPECT_EQ(*back, plain) << n;
    }
}

TEST(Cipher, RefusesWrongKeyAndIvLengths) {
    Bytes plain = ServicesTest::BytesOf("hello");
    auto cipher = Cipher::Encrypt(shippedKey, shippedIv, plain);
    ASSERT_TRUE(cipher);
    // A longer key is refused like a shorter one, although its first 32 bytes
    // would make a working key.
    Bytes longKey = shippedKey;
    longKey.push_back('X');
    Bytes shortIv(shippedIv.begin(), shippedIv.end() - 1), longIv = shippedIv;
    longIv.push_back('X');
    struct Case { const char* what; Bytes key, iv; };
    const Case cases[] = {
        {"31-byte key", Bytes(shippedKey.begin(), shippedKey.end() - 1), shippedIv},
        {"33-byte key", longKey, shippedIv},
        {"15-byte IV", shippedKey, shortIv},
        {"17-byte IV", shippedKey, longIv},
    };
    for (const Case& k : cases) {
        EXPECT_FALSE(Cipher::Encrypt(k.key, k.iv, plain)) << k.what;
        EXPECT_FALSE(Cipher::Decrypt(k.key, k.iv, *cipher)) << k.what;
    }
}

TEST(Cipher, DecryptFailsCleanlyOnBadLengthOrPadding) {
    auto full = Cipher::Encrypt(shippedKey, shippedIv, Bytes(40, 'x'));
    ASSERT_TRUE(full);
    for (size_t n : {0u, 1u, 15u, 17u, 47u}) {
        Bytes cut(full->begin(), full->begin() + static_cast<long>(n));
        EXPECT_FALSE(Cipher::Decrypt(shippedKey, shippedIv, cut)) << "length " << n;
    }

    // The first block alone of a two-block ciphertext decrypts to the chosen block,
    // whose last bytes are then read as padding.
    struct Case { const char* name; Bytes tail; };
    const Case cases[] = {
        {"pad byte 0", {0x00}},
        {"pad byte 17", {0x11}},
        {"pad bytes disagree", {0x02, 0x03, 0x03}},  // says 3, but one of the 3 is 2
    };
    for (const auto& c : cases) {
        Bytes block(16, 'a');
        std::copy(c.tail.begin(), c.tail.end(), block.end() - static_cast<long>(c.tail.size()));
        auto cipher = Cipher::Encrypt(shippedKey, shippedIv, block);
        ASSERT_TRUE(cipher);
        Bytes first(cipher->begin(), cipher->begin() + 16);
        EXPECT_FALSE(Cipher::Decrypt(shippedKey, shippedIv, first)) << c.name;
    }
}
