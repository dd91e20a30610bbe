// layer1_encoder.h: a small Layer I encoder for the tests (no Debian encoder writes Layer I). It runs
// the standard's analysis filter bank, picks scale factors, spreads the frame's bits over the
// sub-bands greedily and writes valid frames in every mode, with or without CRC, at the MPEG-1 and
// LSF rates. It aims at valid streams, not at good sound.
#pragma once

#include <string>
#include <vector>

// options: {"layer1", mode ("s", "j", "d", "m"), bit rate in kbit/s, "crc" or "nocrc", and for
// joint stereo the mode extension "0".."3"}. The WAV file is 16-bit PCM.
bool EncodeLayer1(const std::string& wav, const std::string& out, const std::vector<std::string>& options);
