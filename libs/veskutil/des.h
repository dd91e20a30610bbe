// des.h: the cipher of the saved member passwords. It is built on the DES tables but is not DES:
// its key schedule and round function depart from the standard, and the values already saved in
// the registry are read back by later runs, so these routines must give exactly its bytes.
#pragma once

// Both work in place, 8 bytes at a time (each block alone), on (len+7)/8 blocks: data must hold
// whole blocks. A key (its bytes up to the terminating zero, at most 8, zero-padded) replaces the
// process-wide subkeys, also when len is 0 or less, in which case data is untouched; a null key
// reuses the subkeys of the last call that had one. Calls from several threads are serialised.
void DES_Encrypt(const char* key, char* data, long len);
void DES_Decrypt(const char* key, char* data, long len);
