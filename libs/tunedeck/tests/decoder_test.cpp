// decoder_test.cpp: what the decoder decides itself: the 16-bit rule, dropping a frame whose CRC
// fails, no output after a seek until the reservoir holds the frame's main data, silence, the choice
// of sub-band classes, and bad input (broken side information, corrupt and truncated streams).
#include "float_collector.h"
#include "layer1_encoder.h"
#include "stream_maker.h"
#include "temp_folder.h"

#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_decoder.h"
#include "tunedeck/mp3_subband_classes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

namespace {

using Bytes = std::vector<uint8_t>;

// Tests the decoder's own decisions on streams that are encoded on the spot, built bit by bit or
// deliberately damaged. The helpers make a stream, load it into memory and decode it into a
// collecting or counting output; tests that need to watch single frames drive the reader, header
// and decoder themselves. In that case a header is read first, then its frame is decoded, and the
// next header follows. A frame that is read but dropped counts for the reader and not for the
// output, and several tests rest on this difference.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Decodes bytes from memory; frames read, and what came out.
int DecodeBytes(const Bytes& bytes, CMP3Output& output) {
    CMP3BitStream reader;
    reader.Open(std::make_unique<CMP3MemorySource>(bytes.data(), bytes.size()));
    return CMP3Decoder::DecodeAll(reader, output);
}

// A stream made at test time: `encoder` with "IN" and "OUT" for the files.
std::string Encode(const TempFolder& folder, const char* signal, int rate, int channels,
                   std::vector<std::string> encoder) {
    // An empty string stands for failure of the signal maker or the encoder, so callers must check
    // the path before reading the file.
    const std::string wav = MakeSignal(folder.path().string(), signal, rate, channels, 1.0);
    const std::string out = (folder.path() / "stream.mpa").string();
    if (wav.empty())
        return {};
    if (encoder.front() == "layer1")
        return EncodeLayer1(wav, out, encoder) ? out : std::string();
    // The list was passed by value, so the placeholders can be replaced in place.
    for (std::string& a : encoder)
        a = a == "IN" ? wav : a == "OUT" ? out : a;
    return RunTool(encoder) ? out : std::string();
}

TEST(DecoderTest, SixteenBitRuleScalesLimitsAndTruncates) {
    struct Case {
        float in;
        int16_t out;
    };
    // The scale is 32768: 0.5 gives 16384, and 1.0 gives 32768, which is limited to 32767, while
    // -1.0 fits exactly. Fractions are cut towards zero, not rounded down: -100.7 becomes -100,
    // and both 0.9 and -0.9 become 0.
    const Case cases[] = {{1.5f, 32767},      {-1.5f, -32768},   {1.0f, 32767},
                          {-1.0f, -32768},    {0.5f, 16384},     {32767.9f / 32768, 32767},
                          {-0.9f / 32768, 0}, {0.9f / 32768, 0}, {-100.7f / 32768, -100},
                          {0.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MP3ToPcm16(c.in), c.out) << c.in;
}

TEST(DecoderTest, SixteenBitOutputIsTheRuleAppliedToTheFloatOutput) {
    TempFolder folder;
    const std::string path =
        Encode(folder, "sweep", 44100, 2, {"lame", "--quiet", "-t", "-b", "128", "IN", "OUT"});
    ASSERT_FALSE(path.empty());
    const Bytes bytes = ReadAll(path);
    // The same bytes are decoded twice, once as floats and once as PCM. Converting the floats one
    // by one must give exactly the PCM, so a faster block conversion may not differ by even one
    // step.
    FloatCollector floats(2);
    CMP3Pcm16Buffer pcm(2);
    ASSERT_GT(DecodeBytes(bytes, floats), 0);
    ASSERT_GT(DecodeBytes(bytes, pcm), 0);
    ASSERT_EQ(pcm.Samples().size(), floats.Samples().size());
    EXPECT_EQ(pcm.Frames(), floats.frames);
    for (size_t i = 0; i < floats.Samples().size(); ++i)
        ASSERT_EQ(pcm.Samples()[i], MP3ToPcm16(floats.Samples()[i])) << i;
}

TEST(DecoderTest, FrameWithWrongCrcIsDroppedAndTheNextPlays) {
    TempFolder folder;
    const std::string path =
        Encode(folder, "tone", 48000, 2, {"twolame", "--quiet", "-p", "-b", "192", "IN", "OUT"});
    ASSERT_FALSE(path.empty());
    // At 192 kbit/s and 48 kHz a frame has 144 * 192000 / 48000 = 576 bytes. Four header bytes and
    // two CRC bytes come before the allocation, hence the 6. The hit must fall on data that the
    // CRC covers: the allocation is covered, whereas scale factors and samples are not.
    Bytes bytes = ReadAll(path);
    // Frame 3 starts at 3 frame lengths (48 kHz: no padding); its first allocation byte is hit.
    bytes[3 * 576 + 6] ^= 0xA5;
    CMP3BitStream reader;
    reader.Open(std::make_unique<CMP3MemorySource>(bytes.data(), bytes.size()));
    CMP3Header header;
    CMP3Crc* crc = nullptr;
    ASSERT_TRUE(header.ReadHeader(reader, &crc));
    // frameLength leaves out the 4 header bytes. This check proves the offset used above; with
    // another length the flip would land elsewhere.
    ASSERT_EQ(header.frameLength + 4, 576);
    FloatCollector out(2);
    CMP3Decoder decoder(reader, header, out, 2);
    std::vector<int> dropped;
    int frames = 0;
    // The first header has been read already, so the loop decodes before it reads the next one.
    do {
        if (!decoder.DecodeFrame(crc))
            dropped.push_back(reader.CurrentFrame());
        ++frames;
    } while (header.ReadHeader(reader, &crc));
    EXPECT_EQ(dropped, std::vector<int>{3});
    // The dropped frame adds neither a frame nor samples: the output gets shorter and no silence
    // is put in its place.
    EXPECT_EQ(out.frames, frames - 1);
    EXPECT_EQ(out.Samples().size(), static_cast<size_t>(out.frames) * 1152 * 2);
}

// The 9-bit main_data_begin of an MPEG-1 Layer III frame without CRC.
int MainDataBegin(const CMP3BitStream& reader) {
    // Eight bits come from the first byte and the lowest from the top of the second: 0x12, 0x80
    // gives 36 | 1 = 37. With a CRC the side information would start two bytes later, so the
    // stream must be made without -p.
    return reader.BodyByte(0) << 1 | reader.BodyByte(1) >> 7;
}

TEST(DecoderTest, AfterASeekNothingIsOutputUntilTheReservoirHoldsTheMainData) {
    TempFolder folder;
    const std::string path =
        Encode(folder, "noise", 44100, 2, {"lame", "--quiet", "-t", "-b", "96", "IN", "OUT"});
    ASSERT_FALSE(path.empty());
    CMP3BitStream reader;
    ASSERT_TRUE(reader.Open(path));
    CMP3Header header;
    CMP3Crc* crc = nullptr;
    ASSERT_TRUE(header.ReadHeader(reader, &crc));
    FloatCollector out(2);
    CMP3Decoder decoder(reader, header, out, 2);
    // Played from the start, every frame finds its earlier data, so none may be refused here.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(decoder.DecodeFrame(crc));
        ASSERT_TRUE(header.ReadHeader(reader, &crc));
    }
    // A frame that refers back into earlier frames' data.
    int target = 20;
    // Seek also reads the target's header, so the frame is ready to decode. A frame with
    // main_data_begin 0 needs no earlier data and would play at once, which would prove nothing.
    for (; target < 30; ++target) {
        ASSERT_TRUE(reader.Seek(target, header, &crc));
        if (MainDataBegin(reader) > 0)
            break;
    }
    ASSERT_LT(target, 30);
    // Tells the decoder that the data it has kept no longer precedes this frame. The frame must
    // then be refused, although its own bytes are intact.
    decoder.SeekNotice();
    const int before = out.frames;
    EXPECT_FALSE(decoder.DecodeFrame(crc));
    EXPECT_EQ(out.frames, before);
    // Within a few frames the reservoir holds enough again.
    bool played = false;
    // A frame can reach back at most 511 bytes. At 96 kbit/s and 44.1 kHz a stereo frame carries
    // about 277 bytes of main data, so two frames are enough and four leave a margin.
    for (int i = 0; i < 4 && !played; ++i) {
        ASSERT_TRUE(header.ReadHeader(reader, &crc));
        played = decoder.DecodeFrame(crc);
    }
    EXPECT_TRUE(played);
}

TEST(DecoderTest, SilentStreamGivesZeros) {
    TempFolder folder;
    const std::string path = Encode(folder, "silence", 44100, 2, {"layer1", "s", "192", "crc"});
    ASSERT_FALSE(path.empty());
    FloatCollector out(2);
    // The lower limit on frames keeps the loop below from passing on an empty output.
    ASSERT_GT(DecodeBytes(ReadAll(path), out), 10);
    ASSERT_EQ(out.Samples().size(), static_cast<size_t>(out.frames) * 384 * 2);
    for (float s : out.Samples())
        ASSERT_EQ(s, 0.0f);
}

// The header is filled in by hand, as the choice of classes needs no stream. Neither class derives
// from the other, so the two casts tell them apart: sub-band 3 must be stereo and sub-band 4
// intensity.
TEST(DecoderTest, JointStereoLayerIUsesIntensityObjectsFromTheBound) {
    CMP3Header header;
    header.layer = 1;
    header.mode = MP3_JOINT_STEREO;
    header.subBands = 32;
    header.intensityBound = 4; // mode extension 0
    CMP3SubBandPool pool;
    const auto& bands = pool.Arrange(header);
    ASSERT_EQ(bands.size(), 32u);
    for (int sb = 0; sb < 32; ++sb) {
        const bool intensity =
            dynamic_cast<CMP3SubBandL1Intensity*>(bands[static_cast<size_t>(sb)]) != nullptr;
        const bool stereo = !intensity && dynamic_cast<CMP3SubBandL1Stereo*>(bands[static_cast<size_t>(sb)]);
        EXPECT_EQ(intensity, sb >= 4) << sb;
        EXPECT_EQ(stereo, sb < 4) << sb;
    }
}

// A silent MPEG-1 Layer III single-channel frame (128 kbit/s, 48 kHz) whose side information bits
// are set by `edit`: bit offsets count from the start of the side information.
Bytes SideInfoFrame(const std::vector<std::pair<int, std::pair<int, uint32_t>>>& fields) {
    // The length follows from the header: 144 * 128000 / 48000 = 384 bytes, without padding.
    Bytes frame = {0xFF, 0xFB, 0x94, 0xC0};
    frame.resize(384, 0);
    for (const auto& [offset, field] : fields) {
        const auto [bits, value] = field;
        // Fields are written highest bit first and may cross bytes. A field at offset 30 starts in
        // byte 4 + 3 = 7 with mask 0x02. Bits are only ever set, so fields must not overlap.
        for (int i = 0; i < bits; ++i) {
            const int bit = offset + i;
            if ((value >> (bits - 1 - i)) & 1)
                frame[static_cast<size_t>(4 + bit / 8)] |= static_cast<uint8_t>(0x80 >> (bit % 8));
        }
    }
    return frame;
}

TEST(DecoderTest, BrokenLayerIIISideInformationDropsTheFrame) {
    // Mono MPEG-1: main_data_begin 9, private 5, scfsi 4; granule 0 from bit 18: part2_3_length 12,
    // big_values 9, global_gain 8, scalefac_compress 4, window switching 1, block type 2 ...
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::pair<int, uint32_t>>> fields;
        bool plays;
    };
    // The granule has 576 lines and big_values counts pairs, so 288 is the most it can hold and
    // 300 would mean 600 lines. A reach of 100 bytes fails because no frame came before. The last
    // case asks for 4095 bits, more than the whole frame holds, and must still play.
    const Case cases[] = {
        {"a silent frame plays", {}, true},
        {"main data reaching back before the stream", {{0, {9, 100}}}, false},
        {"big_values past the granule", {{30, {9, 300}}}, false},
        {"window switching with block type 0", {{51, {1, 1}}, {52, {2, 0}}}, false},
        {"part2_3_length past the frame's data", {{18, {12, 4095}}, {30, {9, 288}}, {39, {8, 210}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes frame = SideInfoFrame(c.fields);
        FloatCollector out(1);
        // The frame counts as read even when it is dropped; only the output's own count tells the
        // two outcomes apart.
        EXPECT_EQ(DecodeBytes(frame, out), 1);
        EXPECT_EQ(out.frames, c.plays ? 1 : 0);
        for (float s : out.Samples())
            EXPECT_TRUE(std::isfinite(s));
    }
}

// Keeps no samples, so the many decodes below cost little memory.
class NullOutput : public CMP3Output {
public:
    void Append(int, const float*, int) override {}
    void FrameDone() override { ++frames; }
    int frames = 0;
};

TEST(DecoderTest, CorruptAndTruncatedStreamsDecodeWithoutFault) {
    TempFolder folder;
    // The trace below prints element 3, so each list needs at least four entries. Together they
    // reach all three layers, and the second one the LSF path with a CRC.
    const std::vector<std::vector<std::string>> encoders = {
        {"lame", "--quiet", "-t", "-b", "128", "IN", "OUT"},
        {"lame", "--quiet", "-t", "-b", "48", "-m", "m", "-p", "--resample", "22.05", "IN", "OUT"},
        {"twolame", "--quiet", "-b", "192", "-m", "j", "IN", "OUT"},
        {"layer1", "j", "256", "crc", "1"}};
    // The fixed seed repeats the same damage on each run as long as the encoders give the same
    // bytes, so a failing round can be reproduced.
    std::mt19937 random(49);
    for (const auto& encoder : encoders) {
        SCOPED_TRACE(encoder.front() + " " + encoder[3]);
        const std::string path = Encode(folder, "clicks", 44100, 2, encoder);
        ASSERT_FALSE(path.empty());
        const Bytes clean = ReadAll(path);
        NullOutput reference;
        const int frames = DecodeBytes(clean, reference);
        ASSERT_GT(frames, 10);
        for (int round = 0; round < 40; ++round) {
            Bytes bytes = clean;
            const int flips = 1 + static_cast<int>(random() % 64);
            // The XOR value is 1 to 255 and never 0, so each hit changes its byte, though a second
            // hit on the same spot may undo it.
            for (int i = 0; i < flips; ++i)
                bytes[random() % bytes.size()] ^= static_cast<uint8_t>(1 + random() % 255);
            // Every fourth round also cuts the stream at a random length, which may be 0 or fall
            // inside a header.
            if (round % 4 == 0)
                bytes.resize(random() % bytes.size());
            NullOutput out;
            DecodeBytes(bytes, out);
            // Damage can make the reader take other bytes for a header, so a few extra frames are
            // allowed, at most one per flip. What is mainly tested is that the decode returns at
            // all.
            EXPECT_LE(out.frames, frames + flips);
        }
    }
}

} // namespace
