// mp3_huffman.h: Layer III Huffman decoding of the big-value pairs and the count1 quadruples, from
// lookup tables built once from the standard's code tables.
#pragma once

#include "tunedeck/mp3_reservoir.h"

namespace mp3huffman {

// Decodes one pair with table_select `table` (linbits and signs included).
void DecodePair(MP3MainDataReader& reader, int table, int& x, int& y);
// Decodes one quadruple with count1 table `table` (0: A, 1: B), signs included.
void DecodeQuad(MP3MainDataReader& reader, int table, int& v, int& w, int& x, int& y);

} // namespace mp3huffman
