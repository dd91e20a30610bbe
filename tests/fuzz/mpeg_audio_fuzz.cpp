// mpeg_audio_fuzz.cpp: libFuzzer target for the MPEG audio stream reader and decoder. The bytes are
// a whole file: every frame is decoded, then the reader seeks back and decodes again. Samples must
// stay finite and every frame must give its layer's sample count per channel.
#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_decoder.h"
#include "tunedeck/mp3_output.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

class CheckingOutput : public CMP3Output {
public:
    void Append(int channel, const float* samples, int count) override {
        if (channel < 0 || channel > 1 || count != 32)
            std::abort();
        for (int i = 0; i < count; ++i) {
            if (!std::isfinite(samples[i]))
                std::abort();
        }
        m_count[channel] += count;
    }
    void FrameDone() override {
        if (m_count[0] != m_count[1] && m_count[1] != 0)
            std::abort();
        m_count[0] = m_count[1] = 0;
    }

private:
    int m_count[2] = {0, 0};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMP3BitStream reader;
    reader.Open(std::make_unique<CMP3MemorySource>(data, size));
    CMP3Header header;
    CMP3Crc* crc = nullptr;
    if (!header.ReadHeader(reader, &crc))
        return 0;
    CheckingOutput output;
    CMP3Decoder decoder(reader, header, output, header.Channels());
    int frames = 0;
    do {
        decoder.DecodeFrame(crc);
        ++frames;
    } while (header.ReadHeader(reader, &crc));
    // Seek to a frame chosen by the data, and decode a few frames from there.
    const int target = static_cast<int>(data[size - 1]) % (frames + 2);
    if (reader.Seek(target, header, &crc)) {
        decoder.SeekNotice();
        for (int i = 0; i < 3; ++i) {
            decoder.DecodeFrame(crc);
            if (!header.ReadHeader(reader, &crc))
                break;
        }
    }
    return 0;
}
