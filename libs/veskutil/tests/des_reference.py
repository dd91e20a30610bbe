#!/usr/bin/env python3
"""des_reference.py: an independent model of the password cipher that des_test.cpp checks against.

The saved-login passwords use a cipher built on the DES tables that departs from the standard in
its key schedule packing, its half shifts, its S-box input extraction and its final swap. This
script models that cipher bit by bit from its description, without sharing code with the C++
version, and prints the vectors hard-coded in des_test.cpp. It also models standard DES on the same
tables and, when the openssl command is present, checks it against openssl, which proves the
tables are typed correctly.

Run: python3 des_reference.py
"""

import shutil
import subprocess

IP = [58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
      62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
      57, 49, 41, 33, 25, 17, 9, 1, 59, 51, 43, 35, 27, 19, 11, 3,
      61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7]
IP_INV = [40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
          38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
          36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
          34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9, 49, 17, 57, 25]
E = [32, 1, 2, 3, 4, 5, 4, 5, 6, 7, 8, 9, 8, 9, 10, 11, 12, 13, 12, 13, 14, 15, 16, 17,
     16, 17, 18, 19, 20, 21, 20, 21, 22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1]
P = [16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
     2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25]
PC1 = [57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18,
       10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
       63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
       14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4]
PC2 = [14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10, 23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
       41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32]
SHIFTS = [1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1]
SBOX = [
    [[14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7],
     [0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8],
     [4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0],
     [15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13]],
    [[15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10],
     [3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5],
     [0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15],
     [13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9]],
    [[10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8],
     [13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1],
     [13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7],
     [1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12]],
    [[7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15],
     [13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9],
     [10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4],
     [3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14]],
    [[2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9],
     [14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6],
     [4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14],
     [11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3]],
    [[12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11],
     [10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8],
     [9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6],
     [4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13]],
    [[4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1],
     [13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6],
     [1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2],
     [6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12]],
    [[13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7],
     [1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2],
     [7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8],
     [2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11]],
]


# Bits are lists of 0/1, index 0 being bit 1 (the most significant bit of the first byte).
def to_bits(data):
    return [(byte >> (7 - k)) & 1 for byte in data for k in range(8)]


def to_bytes(bits):
    return bytes(sum(bits[8 * i + k] << (7 - k) for k in range(8)) for i in range(len(bits) // 8))


def permute(bits, table):
    return [bits[n - 1] for n in table]


def xor(a, b):
    return [x ^ y for x, y in zip(a, b)]


def sbox_lookup(j, v):
    row = ((v >> 4) & 2) | (v & 1)
    col = (v >> 1) & 0xF
    return [(SBOX[j][row][col] >> (3 - k)) & 1 for k in range(4)]


# ---- standard DES, only to prove the tables ----

def standard_subkeys(key):
    cd = permute(to_bits(key), PC1)
    c, d = cd[:28], cd[28:]
    keys = []
    for s in SHIFTS:
        c, d = c[s:] + c[:s], d[s:] + d[:s]
        keys.append(permute(c + d, PC2))
    return keys


def standard_f(r, k):
    x = xor(permute(r, E), k)
    out = []
    for j in range(8):
        six = x[6 * j:6 * j + 6]
        out += sbox_lookup(j, sum(b << (5 - i) for i, b in enumerate(six)))
    return permute(out, P)


def standard_encrypt_block(key, block):
    keys = standard_subkeys(key)
    bits = permute(to_bits(block), IP)
    left, right = bits[:32], bits[32:]
    for k in keys:
        left, right = right, xor(left, standard_f(right, k))
    return to_bytes(permute(right + left, IP_INV))


# ---- the password cipher ----

# (byte index, right shift, left shift, mask) of each S-box's 6-bit input; None: the input is 0.
SBOX_INPUT = [(0, 0, 4, 0x30), (1, 0, 2, 0x3C), (2, 0, 0, 0x3F), (3, 2, 0, 0x3F),
              (4, 0, 2, 0x30), (4, 0, 2, 0x3C), (5, 0, 0, 0x3F), None]


def key_bytes(key):
    """Bytes up to the first zero, at most 8, zero-padded to 8."""
    taken = key.split(b"\0", 1)[0][:8]
    return taken + bytes(8 - len(taken))


def shift_half(half, s):
    b = list(half)
    carry = b[0] >> (8 - s)
    for i in (3, 2, 1, 0):
        t = (b[1] << s) + carry  # b1 on every step, as the stored values require
        b[i] = t % 256
        carry = t // 256
    return b


def variant_subkeys(key):
    key_bits = to_bits(key_bytes(key))
    packed = [0] * 8
    for pos in range(1, 43):  # PC-1 positions 1..42, seven per byte, upper seven bits
        byte, slot = divmod(pos - 1, 7)
        packed[byte] |= key_bits[PC1[pos - 1] - 1] << (7 - slot)
    c, d = packed[:4], packed[4:]
    keys = []
    for s in SHIFTS:
        c, d = shift_half(c, s), shift_half(d, s)
        keys.append(permute(to_bits(bytes(c + d)), PC2))
    return keys


def variant_f(r, k):
    b = to_bytes(xor(permute(r, E), k))
    out = []
    for j, source in enumerate(SBOX_INPUT):
        if source is None:
            v = 0
        else:
            i, rs, ls, mask = source
            v = (((b[i] >> rs) << ls) & 0xFF) & mask
        out += sbox_lookup(j, v)
    return permute(out, P)


def variant_block(keys, block, decrypt):
    bits = permute(to_bits(block), IP)
    left, right = bits[:32], bits[32:]
    if not decrypt:
        for k in keys:
            left, right = right, xor(left, variant_f(right, k))
    else:
        for k in reversed(keys):
            left, right = xor(variant_f(left, k), right), left
    return to_bytes(permute(left + right, IP_INV))  # no exchange of the halves


def variant(key, data, decrypt=False):
    keys = variant_subkeys(key)
    blocks = (len(data) + 7) // 8
    padded = data + bytes(blocks * 8 - len(data))
    return b"".join(variant_block(keys, padded[8 * n:8 * n + 8], decrypt) for n in range(blocks))


def check_tables_against_openssl():
    if shutil.which("openssl") is None:
        print("# openssl not found: standard DES not cross-checked")
        return
    for key, block in [(bytes.fromhex("133457799BBCDFF1"), bytes.fromhex("0123456789ABCDEF")),
                       (b"abcdefgh", b"password"), (b"LUMOWIN8", b"\xC7\xD1\xB1\xDB1234")]:
        ours = standard_encrypt_block(key, block)
        theirs = subprocess.run(
            ["openssl", "enc", "-des-ecb", "-nopad", "-provider", "legacy", "-provider", "default",
             "-K", key.hex()], input=block, capture_output=True, check=True).stdout
        assert ours == theirs, (key, block, ours.hex(), theirs.hex())
    print("# standard DES on these tables matches openssl")


VECTORS = [
    (b"abcdefgh", b"password"),
    (b"LUMOWIN8", b"\x00" * 8),
    (b"key", bytes.fromhex("0123456789ABCDEF")),
    (b"\xC7\xD1\xB1\xDB", b"\xC7\xD1\xB1\xDB" + b"pw12"),
    (b"", b"member-password-"),
    (b"\xFF" * 8, b"\xFF" * 16),
]


def main():
    check_tables_against_openssl()
    for key, plain in VECTORS:
        cipher = variant(key, plain)
        assert variant(key, cipher, decrypt=True) == plain
        print(f"key {key.hex() or '(empty)'} plain {plain.hex()} -> {cipher.hex()}")
    key, plain = VECTORS[0]
    print(f"standard DES of the first vector: {standard_encrypt_block(key, plain).hex()}")


if __name__ == "__main__":
    main()
