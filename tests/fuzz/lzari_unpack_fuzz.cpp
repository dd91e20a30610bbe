// lzari_unpack_fuzz.cpp: libFuzzer target for the unpacker of packed song files
// (controls/singbox2/packed_song.h). The input is decoded as a code stream to the size in its first
// two bytes, and then unpacked in place as a whole packed file: a result must have exactly the
// stated size, and a file that is not unpacked must stay byte for byte as it was.
#include "controls/singbox2/lzari_decoder.h"
#include "controls/singbox2/packed_song.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 2) {
        const std::size_t stated = data[0] | data[1] << 8;
        if (singbox2::LzariDecode({data + 2, size - 2}, stated).size() != stated) {
            std::abort();
        }
    }
    static const std::string path = "/tmp/lzari-unpack-fuzz-" + std::to_string(getpid()) + ".mid";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const singbox2::UnpackResult result = singbox2::UnpackSongFile(path);
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> after{std::istreambuf_iterator<char>(in), {}};
    if (result == singbox2::UnpackResult::Unpacked) {
        const std::size_t stated = data[2] | data[3] << 8 | data[4] << 16 | std::size_t{data[5]} << 24;
        if (after.size() != stated) {
            std::abort();
        }
    } else if (after != std::vector<std::uint8_t>(data, data + size)) {
        std::abort();
    }
    return 0;
}
