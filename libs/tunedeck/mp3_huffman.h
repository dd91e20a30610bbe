// mp3_huffman.h: Layer III Huffman decoding of the big-value pairs and the count1 quadruples, from
// lookup tables built once from the standard's code tables.
#pragma once

#include "tunedeck/mp3_reservoir.h"

namespace mp3huffman {

// Decodes the pairs of lines [from, to) of `out` with table_select `table` (linbits and signs
// included); `to - from` is even.
void DecodePairs(MP3MainDataReader& reader, int table, int* out, int from, int to);
// Decodes quadruples with count1 table `table` (0: A, 1: B), signs included, into `out` from line
// `from` while the reader is before bit `end` and four lines remain of 576; a quadruple that runs
// past `end` is not part of the granule and is left as zeros. Returns the line after the last.
int DecodeQuads(MP3MainDataReader& reader, int table, int* out, int from, int end);

} // namespace mp3huffman
