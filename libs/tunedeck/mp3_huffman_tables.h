// mp3_huffman_tables.h: the Layer III Huffman code tables (codes and lengths as the standard lists
// them); mp3_huffman.h builds the decoding tables from them.
#pragma once

#include <cstdint>

struct MP3HuffmanCodes {
    int size; // values per coordinate: the table holds size * size codes (16 for the quadruples)
    const uint16_t* codes;
    const uint8_t* lens;
    int linbits;
};

// The pair table of a table_select value 0..31 (table 0 has no codes: every pair is 0, 0).
MP3HuffmanCodes MP3PairCodes(int tableSelect);
// Quadruple table A (count1 table 0); table B is the four bits themselves, inverted.
MP3HuffmanCodes MP3QuadCodesA();
