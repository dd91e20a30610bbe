// reader_test.cpp: the stream reader: header checks and fields, the byte-by-byte search, the strict
// rule of later headers, estimates, seeking with the padding table, the CRC and the online wait.
#include "temp_folder.h"

#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_header.h"
#include "tunedeck/mp3_play_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A frame: the header, then `body` zero bytes (a Layer III body of zeros decodes as silence).
Bytes Frame(uint32_t header, int body) {
    // The header goes out with its most significant byte first, as in a stream: 0xFFFB9040 becomes
    // FF FB 90 40.
    Bytes b = {static_cast<uint8_t>(header >> 24), static_cast<uint8_t>(header >> 16),
               static_cast<uint8_t>(header >> 8), static_cast<uint8_t>(header)};
    // `body` does not count the 4 header bytes, so a frame of 417 bytes is asked for as 413.
    b.resize(b.size() + static_cast<size_t>(body), 0);
    return b;
}

// MPEG-1 Layer III, no CRC, 128 kbit/s, 44.1 kHz, joint stereo; with the padding bit on request.
uint32_t L3Header(bool padding = false, uint32_t rateBits = 0x0) {
    // The shift binds before the |, so the rate bits land at bit 10: L3Header(false, 1) is
    // 0xFFFB9440, a 48 kHz header, and padding alone gives 0xFFFB9240.
    return 0xFFFB9040u | (padding ? 0x200u : 0u) | rateBits << 10;
}

void Append(Bytes& to, const Bytes& more) {
    // `more` must not be `to` itself, as a vector cannot insert a range of its own elements.
    to.insert(to.end(), more.begin(), more.end());
}

// Makes a reader over a copy of the bytes, so callers may pass a temporary. The source holds a
// share of that copy, which keeps the memory alive for as long as the reader has the source.
std::unique_ptr<CMP3BitStream> Reader(const Bytes& bytes) {
    auto data = std::make_shared<Bytes>(bytes);
    struct Owned : CMP3MemorySource {
        // The base is initialised before `keep`, so it takes the pointer and size from `d` before
        // `d` is moved away.
        explicit Owned(std::shared_ptr<Bytes> d)
            : CMP3MemorySource(d->data(), d->size()), keep(std::move(d)) {}
        std::shared_ptr<Bytes> keep;
    };
    auto reader = std::make_unique<CMP3BitStream>();
    reader->Open(std::make_unique<Owned>(data));
    return reader;
}

// `frameLength` is without the 4 header bytes. `slots` is what a Layer III frame has left after
// its side information and CRC: 413 - 32 = 381 for MPEG-1 stereo, 140 - 17 - 2 = 121 for mono with
// a CRC. It is 0 for the other layers.
struct HeaderCase {
    const char* name;
    uint32_t header;
    bool accepted;
    int frameLength;
    int subBands;
    int bound;
    int slots;
};

TEST(ReaderTest, ParsesOrRejectsHeaders) {
    const HeaderCase cases[] = {
        {"L3 128k 44.1 plain: 417 bytes", 0xFFFB9040, true, 413, 27, 4, 381},
        {"L3 128k 44.1 padded: 418 bytes", 0xFFFB9240, true, 414, 27, 4, 382},
        {"L3 mono 32k 32 kHz with CRC", 0xFFFA18C0, true, 140, 12, 0, 121},
        {"L3 LSF 64k 22.05 kHz halves the length", 0xFFF38040, true, 204, 30, 4, 187},
        {"L2 LSF 96k 22.05 kHz keeps the full length", 0xFFF5A070, true, 622, 30, 16, 0},
        {"L2 stereo 64k 48 kHz has 8 sub-bands, bound lowered", 0xFFFD4470, true, 188, 8, 8, 0},
        {"L2 stereo 64k 32 kHz has 12 sub-bands", 0xFFFD4800, true, 284, 12, 0, 0},
        {"L2 mono 64k 48 kHz has 27 sub-bands", 0xFFFD44C0, true, 188, 27, 0, 0},
        {"L2 stereo 192k 44.1 kHz has 30 sub-bands", 0xFFFDA000, true, 622, 30, 0, 0},
        {"L1 joint 384k 44.1 kHz, bound 12", 0xFFFFC060, true, 412, 32, 12, 0},
        {"bit-rate index 15", 0xFFFBF040, false, 0, 0, 0, 0},
        {"free format", 0xFFFB0040, false, 0, 0, 0, 0},
        {"sample-rate bits 11", 0xFFFB9C40, false, 0, 0, 0, 0},
        {"layer bits 00", 0xFFF99040, false, 0, 0, 0, 0},
        {"MPEG 2.5 fails the initial rule", 0xFFE39040, false, 0, 0, 0, 0},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The 1,800 zero bytes are more than the longest accepted frame needs, so the length must
        // come from the header and not from the end of the data. For a rejected header they give
        // the search nothing else to find.
        auto reader = Reader(Frame(c.header, 1800));
        CMP3Header header;
        CMP3Crc* crc = nullptr;
        ASSERT_EQ(header.ReadHeader(*reader, &crc), c.accepted);
        if (!c.accepted)
            continue;
        EXPECT_EQ(header.frameLength, c.frameLength);
        EXPECT_EQ(header.subBands, c.subBands);
        EXPECT_EQ(header.intensityBound, c.bound);
        EXPECT_EQ(header.mainDataSlots, c.slots);
        EXPECT_EQ(crc != nullptr, header.protection == 0);
        // ReadHeader takes in the body as well, so the reader stands at the start of the next
        // frame, not just behind the header.
        EXPECT_EQ(reader->Position(), 4 + header.frameLength);
    }
}

TEST(ReaderTest, SkipsTagsAndJunkByteByByte) {
    // The bytes FF E0 after the tag start like a header but carry the reserved layer bits, so the
    // search must drop them and move on by one byte.
    Bytes file = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 5, 0xFF, 0xE0, 0x12, 0xFF, 0x00, 0x7F};
    const size_t start = file.size();
    Append(file, Frame(L3Header(), 413));
    // FF FE AA with the FF of the next header also looks like a header, but its rate bits mean 32
    // kHz, which does not fit a 44.1 kHz stream.
    Append(file, {0x00, 0xFF, 0xFE, 0xAA}); // junk between frames
    Append(file, Frame(L3Header(), 413));
    auto reader = Reader(file);
    CMP3Header header;
    ASSERT_TRUE(header.ReadHeader(*reader, nullptr));
    EXPECT_EQ(reader->Position(), static_cast<int64_t>(start + 417));
    ASSERT_TRUE(header.ReadHeader(*reader, nullptr));
    // Junk is not counted: the second accepted header is frame 1, counting from 0.
    EXPECT_EQ(reader->CurrentFrame(), 1);
    EXPECT_EQ(reader->Position(), static_cast<int64_t>(file.size()));
    EXPECT_FALSE(header.ReadHeader(*reader, nullptr));
}

// The first accepted header fixes the sample rate, version and channel count. A later one that
// differs is passed over like junk, while the padding bit may change from frame to frame.
TEST(ReaderTest, StrictRuleSkipsFramesThatChangeRateOrChannelCount) {
    struct Case {
        const char* name;
        uint32_t intruder;
    };
    const Case cases[] = {{"a 48 kHz frame in a 44.1 kHz stream", L3Header(false, 1)},
                          {"a single-channel frame in a joint-stereo stream", 0xFFFB90C0},
                          {"an LSF frame in an MPEG-1 stream", 0xFFF39040}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = Frame(L3Header(), 413);
        Append(file, Frame(c.intruder, 300));
        const size_t third = file.size();
        Append(file, Frame(L3Header(true), 414));
        auto reader = Reader(file);
        CMP3Header header;
        ASSERT_TRUE(header.ReadHeader(*reader, nullptr));
        ASSERT_TRUE(header.ReadHeader(*reader, nullptr));
        // The first frame is not padded, so a 1 here shows that the header now held is the third
        // frame's.
        EXPECT_EQ(header.padding, 1);
        EXPECT_EQ(reader->Position(), static_cast<int64_t>(third + 418));
    }
}

// Up to three bytes of 0xFF look like the start of a sync but cannot make a four-byte header. A
// reader whose Open failed may still be asked, and answers false.
TEST(ReaderTest, TinyAndEmptyFilesAreNotAccepted) {
    for (size_t n = 0; n <= 3; ++n) {
        Bytes file(n, 0xFF);
        auto reader = Reader(file);
        CMP3Header header;
        EXPECT_FALSE(header.ReadHeader(*reader, nullptr)) << n;
    }
    CMP3BitStream missing;
    EXPECT_FALSE(missing.Open("/nonexistent/folder/song.mp3"));
    CMP3Header header;
    EXPECT_FALSE(header.ReadHeader(missing, nullptr));
}

TEST(ReaderTest, FrameCutShortEndsTheStream) {
    Bytes file = Frame(L3Header(), 413);
    // The header is valid, but 200 of its 413 body bytes are there. The frame is refused as a
    // whole, not handed on in part.
    Append(file, Frame(L3Header(), 200));
    auto reader = Reader(file);
    CMP3Header header;
    ASSERT_TRUE(header.ReadHeader(*reader, nullptr));
    EXPECT_FALSE(header.ReadHeader(*reader, nullptr));
}

// Frames 0..n-1 at 44.1 kHz, every third one padded.
Bytes PaddedStream(int frames, std::vector<int64_t>& starts) {
    Bytes file;
    for (int i = 0; i < frames; ++i) {
        // Records where the frame begins before it is added. With frames 2, 5, 8 and so on one
        // byte longer, the starts run 0, 417, 834, 1252.
        starts.push_back(static_cast<int64_t>(file.size()));
        const bool pad = i % 3 == 2;
        Append(file, Frame(L3Header(pad), pad ? 414 : 413));
    }
    return file;
}

// 20 frames of 417 and 10 of 418 bytes make 12,520. Divided by the plain length that is 30, by the
// padded length 29, so the two estimates lie on either side of the real count. A frame lasts 1152
// / 44100 s, or 26.12245 ms.
TEST(ReaderTest, EstimatesFramesAndPlayTime) {
    std::vector<int64_t> starts;
    const Bytes file = PaddedStream(30, starts);
    auto reader = Reader(file);
    CMP3Header header;
    ASSERT_TRUE(header.ReadHeader(*reader, nullptr));
    const int64_t length = static_cast<int64_t>(file.size());
    EXPECT_EQ(header.MaximumFrames(*reader), length / 417);
    EXPECT_EQ(header.MinimumFrames(*reader), length / 418);
    EXPECT_FLOAT_EQ(header.TotalMilliseconds(*reader), 26.12245f * static_cast<float>(length / 417));
}

TEST(ReaderTest, SeeksAt44kThroughThePaddingTable) {
    std::vector<int64_t> starts;
    const Bytes file = PaddedStream(30, starts);
    auto reader = Reader(file);
    CMP3Header header;
    ASSERT_TRUE(header.ReadHeader(*reader, nullptr));
    // Forward past every frame read so far: headers are read one after another.
    ASSERT_TRUE(reader->Seek(20, header, nullptr));
    EXPECT_EQ(reader->CurrentFrame(), 20);
    EXPECT_EQ(reader->LastFrame(), 20);
    // The body length is read from the header just found: frame 20 is padded, so it ends 418 bytes
    // after its start.
    EXPECT_EQ(reader->Position(), starts[20] + 4 + header.frameLength);
    // Back, within the frames read: straight to the frame by the table.
    for (int target : {0, 1, 2, 3, 14, 20}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(reader->Seek(target, header, nullptr));
        EXPECT_EQ(reader->CurrentFrame(), target);
        // The header object must describe the target frame after a seek, not the one held before.
        EXPECT_EQ(header.padding, target % 3 == 2 ? 1 : 0);
        EXPECT_EQ(reader->Position(), starts[static_cast<size_t>(target)] + 4 + header.frameLength);
    }
    // LastFrame is the furthest frame read so far, and seeking back does not lower it.
    EXPECT_EQ(reader->LastFrame(), 20);
    EXPECT_FALSE(reader->Seek(31, header, nullptr));
}

TEST(ReaderTest, SeeksPastTheFirstEstimateWhenLaterFramesAreShorter) {
    // A 320 kbit/s frame, then 32 kbit/s ones: far more frames than the first frame's estimate.
    Bytes file = Frame(0xFFFBE040, 1041);
    std::vector<int64_t> starts = {0};
    for (int i = 0; i < 40; ++i) {
        starts.push_back(static_cast<int64_t>(file.size()));
        Append(file, Frame(0xFFFB1040, 100));
    }
    auto reader = Reader(file);
    CMP3Header header;
    ASSERT_TRUE(header.ReadHeader(*reader, nullptr));
    // The file has 5,205 bytes, which at the first frame's 1,044 gives an estimate of 4, though 41
    // frames are there. Seek must therefore not refuse a target because it lies beyond the
    // estimate.
    ASSERT_LT(header.MaximumFrames(*reader), 10);
    ASSERT_TRUE(reader->Seek(30, header, nullptr));
    EXPECT_EQ(reader->CurrentFrame(), 30);
    EXPECT_EQ(reader->Position(), starts[30] + 104);
}

TEST(ReaderTest, SeeksAt48kByFrameLength) {
    Bytes file;
    for (int i = 0; i < 10; ++i)
        Append(file, Frame(L3Header(false, 1), 380));
    auto reader = Reader(file);
    CMP3Header header;
    ASSERT_TRUE(header.ReadHeader(*reader, nullptr));
    ASSERT_TRUE(reader->Seek(7, header, nullptr));
    EXPECT_EQ(reader->CurrentFrame(), 7);
    // At 48 kHz and 128 kbit/s a frame is exactly 384 bytes without padding, so frame 7 ends at 8
    // * 384. The ten frames are 0 to 9, which is why the seek to 10 fails below.
    EXPECT_EQ(reader->Position(), 8 * 384);
    EXPECT_FALSE(reader->Seek(10, header, nullptr));
}

TEST(ReaderTest, CrcIsTheStandardCrc16AndChecksTheFrame) {
    CMP3Crc crc;
    for (char c : std::string("123456789"))
        crc.Feed(static_cast<uint8_t>(c), 8);
    // The usual check value for these nine digits with polynomial 0x8005, a register that starts
    // at 0xFFFF and the most significant bit first.
    EXPECT_EQ(crc.Register(), 0xAEE7);

    // A protected frame: the checker starts from the header's low 16 bits.
    CMP3Crc expected;
    expected.Feed(0x18C0, 16);
    Bytes frame = Frame(0xFFFA18C0, 140);
    // The checksum follows the 4 header bytes, high byte first.
    frame[4] = static_cast<uint8_t>(expected.Register() >> 8);
    frame[5] = static_cast<uint8_t>(expected.Register());
    auto reader = Reader(frame);
    CMP3Header header;
    CMP3Crc* checker = nullptr;
    ASSERT_TRUE(header.ReadHeader(*reader, &checker));
    ASSERT_NE(checker, nullptr);
    // The check also puts the register back to 0xFFFF, ready for the next frame, so a second call
    // does not repeat the first result.
    EXPECT_TRUE(header.ChecksumOk(checker));
    EXPECT_EQ(checker->Register(), 0xFFFF);
    checker->Feed(1, 1);
    EXPECT_FALSE(header.ChecksumOk(checker));
    // A null checker stands for a frame without a CRC, which passes.
    EXPECT_TRUE(header.ChecksumOk(nullptr));
}

TEST(ReaderTest, OpensACp949NameAndItsCopyLeavesTheFileOpen) {
    TempFolder folder;
    Bytes file;
    for (int i = 0; i < 3; ++i)
        Append(file, Frame(L3Header(), 413));
    // "music" in Korean, as the CP949 bytes the client keeps its names in.
    const std::string name = (folder.path() / "\xC0\xBD\xBE\xC7.mp3").string();
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the reader opens it.
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    CMP3BitStream reader;
    ASSERT_TRUE(reader.Open(name));
    CMP3Header header;
    ASSERT_TRUE(header.ReadHeader(reader, nullptr));
    {
        auto copy = reader.MakeCopy();
        EXPECT_EQ(copy->CurrentFrame(), 0);
        // Three frames of 417 bytes are 1,251, so the estimate is 2. It is taken through the copy,
        // which shows that the copy knows the file's length.
        EXPECT_EQ(header.MinimumFrames(*copy), 1251 / 418);
        copy->Close();
    }
    // Reads on after the copy was closed; this fails if both share one open file.
    EXPECT_TRUE(header.ReadHeader(reader, nullptr));
    EXPECT_TRUE(header.ReadHeader(reader, nullptr));
    EXPECT_EQ(reader.CurrentFrame(), 2);
}

// Imitates a download by a file that grows between reads. The reader calls back through `m_state`
// when it has to wait, and the tests put the arrival of more data, or a stop, into that callback
// instead of letting time pass.
class OnlineTest : public testing::Test {
protected:
    void SetUp() override {
        m_path = (m_folder.path() / "download.mp3").string();
        for (int i = 0; i < 4; ++i)
            Append(m_full, Frame(L3Header(false, 1), 380));
        // The download has brought one and a half frames so far.
        m_arrived = 384 + 192;
        WriteArrived();
        m_state.online = true;
        // The declared size is the whole 1,536 bytes, although the file holds 576 at first.
        m_state.totalSize = static_cast<int32_t>(m_full.size());
        m_state.prebuffer = 500;
    }
    void WriteArrived() {
        // Writes the file anew from its first byte, so what the reader has already taken stays the
        // same and new bytes follow it.
        std::ofstream(m_path, std::ios::binary)
            .write(reinterpret_cast<const char*>(m_full.data()), static_cast<std::streamsize>(m_arrived));
    }

    TempFolder m_folder;
    std::string m_path;
    Bytes m_full;
    size_t m_arrived = 0;
    CMP3PlayState m_state;
};

// The second body needs 380 bytes and 188 have come. After one period 388 lie ahead, enough for
// the body but not more than the 500 of the pre-buffer, so a second period must follow.
TEST_F(OnlineTest, ShortBodyWaitsUntilMoreThanThePrebufferHasArrived) {
    std::vector<int> periods;
    std::vector<bool> idle;
    m_state.setIdlePriority = [&](bool on) { idle.push_back(on); };
    m_state.waitPeriod = [&](int ms) {
        periods.push_back(ms);
        m_arrived += 200; // the body starts at 388: after two periods 588 bytes lie ahead
        WriteArrived();
    };
    CMP3BitStream reader;
    ASSERT_TRUE(reader.Open(m_path));
    // The reader keeps a pointer to the state, which belongs to the fixture and so outlives the
    // local reader.
    reader.SetPlayState(&m_state);
    CMP3Header header;
    ASSERT_TRUE(header.ReadHeader(reader, nullptr));
    ASSERT_TRUE(header.ReadHeader(reader, nullptr));
    EXPECT_EQ(periods, (std::vector<int>{5000, 5000}));
    // The priority is lowered once when the wait begins and restored once when it ends, not around
    // each period.
    EXPECT_EQ(idle, (std::vector<bool>{true, false}));
    EXPECT_EQ(reader.Position(), 2 * 384);
    // The length is the declared size, not the 976 bytes on disk, so estimates do not shift while
    // data arrives.
    EXPECT_EQ(reader.FileLength(), static_cast<int64_t>(m_full.size()));
}

// Nothing arrives here, so the stop flag is the one way out. It is set during the fourth period,
// and the count shows that no further period begins after it.
TEST_F(OnlineTest, StalledDownloadWaitsUntilStopAndThenEnds) {
    int periods = 0;
    m_state.waitPeriod = [&](int) {
        if (++periods == 4)
            m_state.stop = true;
    };
    CMP3BitStream reader;
    ASSERT_TRUE(reader.Open(m_path));
    reader.SetPlayState(&m_state);
    CMP3Header header;
    ASSERT_TRUE(header.ReadHeader(reader, nullptr));
    EXPECT_FALSE(header.ReadHeader(reader, nullptr));
    EXPECT_EQ(periods, 4);
}

TEST_F(OnlineTest, WaitEndsWhenTheDeclaredSizeIsReached) {
    // More than the whole stream of 1,536 bytes can ever satisfy, so the wait has to end because
    // the declared size has been reached; otherwise this test would hang.
    m_state.prebuffer = 100000;
    m_state.waitPeriod = [&](int) {
        m_arrived = m_full.size();
        WriteArrived();
    };
    CMP3BitStream reader;
    ASSERT_TRUE(reader.Open(m_path));
    reader.SetPlayState(&m_state);
    CMP3Header header;
    ASSERT_TRUE(header.ReadHeader(reader, nullptr));
    ASSERT_TRUE(header.ReadHeader(reader, nullptr));
    ASSERT_TRUE(header.ReadHeader(reader, nullptr));
    EXPECT_EQ(reader.CurrentFrame(), 2);
}

} // namespace
