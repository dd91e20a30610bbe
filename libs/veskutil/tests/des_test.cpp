// des_test.cpp: the password cipher against fixed vectors from des_reference.py (an independent
// model written from the cipher's description), its key handling, block handling and locking.
#include "veskutil/des.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Unhex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return out;
}

std::string Encrypt(const char* key, std::string data, long len) {
    DES_Encrypt(key, data.data(), len);
    return data;
}

std::string Encrypt(const char* key, const std::string& data) {
    return Encrypt(key, data, static_cast<long>(data.size()));
}

std::string Decrypt(const char* key, std::string data) {
    DES_Decrypt(key, data.data(), static_cast<long>(data.size()));
    return data;
}

} // namespace

// Expected values printed by tests/des_reference.py.
TEST(Des, MatchesTheReferenceModel) {
    struct Case {
        std::string key;
        std::string plainHex;
        std::string cipherHex;
    } cases[] = {
        {"abcdefgh", "70617373776f7264", "67614473c603121b"},
        {"LUMOWIN8", "0000000000000000", "6584f120ff940246"},
        {"key", "0123456789abcdef", "9e23596664f74338"},
        {"\xC7\xD1\xB1\xDB", "c7d1b1db70773132", "475305d8120b88cf"},
        {"", "6d656d6265722d70617373776f72642d", "d26d2a7043961dd239fb94542a6e3d32"},
        {std::string(8, '\xFF'), "ffffffffffffffffffffffffffffffff", "6bb525ef0a4b9e5c6bb525ef0a4b9e5c"},
    };
    for (const auto& c : cases) {
        const std::string cipher = Encrypt(c.key.c_str(), Unhex(c.plainHex));
        EXPECT_EQ(Hex(cipher), c.cipherHex) << Hex(c.key);
        EXPECT_EQ(Hex(Decrypt(c.key.c_str(), cipher)), c.plainHex) << Hex(c.key);
    }
}

TEST(Des, IsNotStandardDes) {
    // openssl enc -des-ecb -nopad -provider legacy -provider default -K 6162636465666768 of
    // "password" gives 402fda0cde783273.
    EXPECT_NE(Hex(Encrypt("abcdefgh", "password")), "402fda0cde783273");
}

TEST(Des, RoundTripAndNullKeyReuse) {
    const std::string plain = "member password, 3 blocks"; // 25 bytes: padded to 32 below
    const std::string buffer = plain + std::string(7, '\0');
    const std::string sealed = Encrypt("LUMOWIN8", buffer, static_cast<long>(plain.size()));
    EXPECT_NE(sealed, buffer);
    EXPECT_EQ(Decrypt(nullptr, sealed), buffer); // the subkeys of the last call with a key
    EXPECT_EQ(Decrypt("LUMOWIN8", sealed), buffer);
    EXPECT_NE(Decrypt("other-key", sealed), buffer);
}

TEST(Des, KeyIsCutAtItsZeroAndAtEightBytes) {
    const std::string block = "password";
    const char padded[] = {'a', 'b', 'c', 0, 0, 0, 0, 0, 'x', 0};
    const char afterZero[] = {'a', 'b', 'c', 0, 'q', 'q', 0};
    EXPECT_EQ(Encrypt("abc", block), Encrypt(padded, block));
    EXPECT_EQ(Encrypt("abc", block), Encrypt(afterZero, block));
    EXPECT_EQ(Encrypt("abcdefgh1", block), Encrypt("abcdefgh2", block));
    // The eighth byte counts. Few key bits reach the output at all (the parity bits and many others
    // never do), so the keys compared differ in one that does.
    EXPECT_NE(Encrypt("abcdefgh", block), Encrypt("abcdefg(", block));
}

TEST(Des, LenZeroStillReplacesTheSubkeys) {
    const std::string block = "password";
    const std::string withB = Encrypt("Bkey", block);
    Encrypt("Akey", block);
    std::string untouched = "unchanged";
    DES_Encrypt("Bkey", untouched.data(), 0);
    EXPECT_EQ(untouched, "unchanged");
    EXPECT_EQ(Encrypt(nullptr, block), withB);
    DES_Decrypt("Akey", untouched.data(), -5);
    EXPECT_EQ(untouched, "unchanged");
    EXPECT_NE(Encrypt(nullptr, block), withB);
}

TEST(Des, PartialBlockIsCipheredWhole) {
    std::string data = "0123456789abcdefTAIL";
    const std::string original = data;
    DES_Encrypt("key", data.data(), 9);
    EXPECT_NE(data.substr(0, 8), original.substr(0, 8));
    EXPECT_NE(data.substr(8, 8), original.substr(8, 8));
    EXPECT_EQ(data.substr(16), "TAIL");
    DES_Decrypt("key", data.data(), 9);
    EXPECT_EQ(data, original);
}

TEST(Des, EqualBlocksGiveEqualBlocks) {
    const std::string cipher = Encrypt("key", "SAMEBLK!SAMEBLK!other!!!");
    EXPECT_EQ(cipher.substr(0, 8), cipher.substr(8, 8));
    EXPECT_NE(cipher.substr(0, 8), cipher.substr(16, 8));
}

TEST(Des, ConcurrentCallsDoNotMixKeys) {
    // Keys whose ciphers of the block differ, so that a call run with another call's subkeys shows.
    const std::vector<std::string> keys = {"LUMOWIN8", "Akey", "Bkey", "other-key"};
    std::vector<std::string> expected;
    for (const auto& key : keys) {
        expected.push_back(Encrypt(key.c_str(), "password"));
    }
    for (std::size_t i = 1; i < expected.size(); ++i) {
        ASSERT_NE(expected[i], expected[i - 1]);
    }
    std::vector<int> mismatches(keys.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < keys.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                if (Encrypt(keys[t].c_str(), "password") != expected[t]) {
                    ++mismatches[t];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(mismatches, std::vector<int>(keys.size(), 0));
}
