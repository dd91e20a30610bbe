// des.cpp: the password cipher. The tables are those of FIPS 46; what differs from the standard is
// marked where it happens: the packed PC-1 output, the half shift that re-reads its second byte,
// the S-box input extraction (S8 always reads 0) and the missing exchange of the final halves.
#include "veskutil/des.h"

#include <cstdint>
#include <cstring>
#include <mutex>

namespace {

using Byte = std::uint8_t;

constexpr Byte kIp[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                          62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                          57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                          61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr Byte kIpInverse[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                 38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                 36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                 34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
constexpr Byte kE[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                         12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                         22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
constexpr Byte kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                         2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
constexpr Byte kPc1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                           35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                           46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr Byte kPc2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                           26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                           51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr Byte kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr Byte kSBox[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4, 9,  7,  2, 13, 12, 0,  5,  10, 3,  13, 4,  7, 15, 2,
     8,  14, 12, 0,  1,  10, 6,  9, 11, 5,  0, 14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0,  8,  13, 3, 12, 9,  7, 5,  10, 6,  1,  13, 0,  11, 7,  4, 9,
     1, 10, 14, 3,  5,  12, 2,  15, 8, 6,  1,  4, 11, 13, 12, 3,  7,  14, 10, 15, 6, 8,
     0, 5,  9,  2,  6,  11, 13, 8,  1, 4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2, 8,  4, 6, 15, 11, 1,  10, 9,  3, 14, 5,  0,  12, 7,  1,  15, 13, 8, 10, 3,
     7,  4, 12, 5, 6, 11, 0,  14, 9,  2,  7, 11, 4,  1,  9,  12, 14, 2,  0,  6, 10, 13,
     15, 3, 5,  8, 2, 1,  14, 7,  4,  10, 8, 13, 15, 12, 9,  0,  3,  5,  6,  11},
};

// Where each S-box finds its 6-bit input in the 6 bytes of E(R) XOR K:
// ((byte >> right) << left, kept to 8 bits) & mask. S8 has none and reads 0.
struct SBoxInput {
    int byte, right, left;
    unsigned mask;
};
constexpr SBoxInput kSBoxInput[7] = {{0, 0, 4, 0x30}, {1, 0, 2, 0x3C}, {2, 0, 0, 0x3F}, {3, 2, 0, 0x3F},
                                     {4, 0, 2, 0x30}, {4, 0, 2, 0x3C}, {5, 0, 0, 0x3F}};

// Bit n (from 1, bit 1 the most significant bit of the first byte).
int Bit(const Byte* p, int n) {
    return (p[(n - 1) / 8] >> (7 - (n - 1) % 8)) & 1;
}

void SetBit(Byte* p, int n) {
    p[(n - 1) / 8] |= static_cast<Byte>(0x80 >> ((n - 1) % 8));
}

// out bit k = in bit table[k]; out has count bits.
void Permute(const Byte* in, const Byte* table, int count, Byte* out) {
    std::memset(out, 0, static_cast<std::size_t>((count + 7) / 8));
    for (int k = 1; k <= count; ++k) {
        if (Bit(in, table[k - 1])) {
            SetBit(out, k);
        }
    }
}

// Rotation of a packed half as the cipher does it: every step shifts b[1], not b[i], and the last
// step reads the b[1] the step before stored.
void ShiftHalf(Byte* b, int s) {
    unsigned carry = static_cast<unsigned>(b[0]) >> (8 - s);
    for (int i = 3; i >= 0; --i) {
        const unsigned t = (static_cast<unsigned>(b[1]) << s) + carry;
        b[i] = static_cast<Byte>(t & 0xFF);
        carry = t >> 8;
    }
}

struct CipherState {
    std::mutex lock;
    Byte key[8] = {};
    Byte subkeys[16][6] = {}; // all zero until a key is given
    Byte halves[8] = {};      // C in bytes 0 to 3, D in bytes 4 to 7
};

CipherState& State() {
    static CipherState state;
    return state;
}

void SetKey(CipherState& st, const char* key) {
    std::memset(st.key, 0, sizeof st.key);
    std::memcpy(st.key, key, strnlen(key, sizeof st.key));
    // PC-1's first 42 positions, seven to a byte in the upper bits; bytes 6 and 7 stay 0.
    std::memset(st.halves, 0, sizeof st.halves);
    for (int pos = 1; pos <= 42; ++pos) {
        if (Bit(st.key, kPc1[pos - 1])) {
            st.halves[(pos - 1) / 7] |= static_cast<Byte>(0x80 >> ((pos - 1) % 7));
        }
    }
    for (int n = 0; n < 16; ++n) {
        ShiftHalf(st.halves, kShifts[n]);
        ShiftHalf(st.halves + 4, kShifts[n]);
        Permute(st.halves, kPc2, 48, st.subkeys[n]);
    }
}

// f(R, K) = P(S(E(R) XOR K)) with the cipher's S-box inputs.
void F(const Byte* r, const Byte* k, Byte* out) {
    Byte x[6];
    Permute(r, kE, 48, x);
    for (int i = 0; i < 6; ++i) {
        x[i] ^= k[i];
    }
    Byte s[4] = {};
    for (int j = 0; j < 8; ++j) {
        unsigned v = 0;
        if (j < 7) {
            const SBoxInput& in = kSBoxInput[j];
            v = ((static_cast<unsigned>(x[in.byte] >> in.right) << in.left) & 0xFF) & in.mask;
        }
        const unsigned row = ((v >> 4) & 2) | (v & 1);
        const unsigned col = (v >> 1) & 0xF;
        const unsigned nibble = kSBox[j][row * 16 + col];
        s[j / 2] |= static_cast<Byte>(j % 2 == 0 ? nibble << 4 : nibble);
    }
    Permute(s, kP, 32, out);
}

void CipherBlock(const CipherState& st, Byte* block, bool decrypt) {
    Byte lr[8];
    Permute(block, kIp, 64, lr);
    Byte* l = lr;
    Byte* r = lr + 4;
    Byte f[4];
    for (int round = 0; round < 16; ++round) {
        if (!decrypt) {
            // (L, R) becomes (R, L XOR f(R, K)).
            F(r, st.subkeys[round], f);
            for (int i = 0; i < 4; ++i) {
                const Byte oldL = l[i];
                l[i] = r[i];
                r[i] = static_cast<Byte>(oldL ^ f[i]);
            }
        } else {
            // (L, R) becomes (f(L, K) XOR R, L), subkeys in reverse.
            F(l, st.subkeys[15 - round], f);
            for (int i = 0; i < 4; ++i) {
                const Byte oldL = l[i];
                l[i] = static_cast<Byte>(f[i] ^ r[i]);
                r[i] = oldL;
            }
        }
    }
    // L then R, without the standard's exchange.
    Permute(lr, kIpInverse, 64, block);
}

void Run(const char* key, char* data, long len, bool decrypt) {
    CipherState& st = State();
    std::lock_guard<std::mutex> guard(st.lock);
    if (key) {
        SetKey(st, key);
    }
    if (len <= 0) {
        return;
    }
    const long blocks = (len + 7) / 8;
    for (long b = 0; b < blocks; ++b) {
        CipherBlock(st, reinterpret_cast<Byte*>(data) + 8 * b, decrypt);
    }
}

} // namespace

void DES_Encrypt(const char* key, char* data, long len) {
    Run(key, data, len, false);
}

void DES_Decrypt(const char* key, char* data, long len) {
    Run(key, data, len, true);
}
