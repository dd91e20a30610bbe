// tagged_stream_test.cpp: what encoders put around the audio: an ID3v2 tag before the first frame
// is passed over by its size, and the information frame is not played; its frame count gives the
// estimates and its table the seeks of a variable-rate stream. Streams are made by sox and lame.
#include "float_collector.h"
#include "stream_maker.h"
#include "temp_folder.h"

#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// lame's arguments with "IN" and "OUT" replaced; the stream's path, empty on failure.
std::string Lame(const TempFolder& folder, const std::string& wav, const char* name,
                 std::vector<std::string> options) {
    const std::string out = (folder.path() / name).string();
    std::vector<std::string> argv = {"lame", "--quiet"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {wav, out});
    return RunTool(argv) ? out : std::string();
}

struct Decoded {
    int frames = -1;
    std::vector<float> samples;
    int estimate = 0;
};

Decoded DecodeFile(const std::string& path) {
    Decoded d;
    CMP3BitStream reader;
    if (!reader.Open(path))
        return d;
    FloatCollector out(2);
    int channels = 0;
    d.frames = CMP3Decoder::DecodeAll(reader, out, &channels);
    d.samples = out.Samples();
    CMP3BitStream again;
    CMP3Header header;
    CMP3Crc* crc = nullptr;
    if (again.Open(path) && header.ReadHeader(again, &crc))
        d.estimate = header.MaximumFrames(again);
    return d;
}

TEST(TaggedStreamTest, TagsAndTheInformationFrameLeaveTheAudioAsWithoutThem) {
    TempFolder folder;
    const std::string wav48 = MakeSignal(folder.path().string(), "tone", 48000, 2, 1.5);
    const std::string wav44 = MakeSignal(folder.path().string(), "sweep", 44100, 2, 1.5);
    ASSERT_FALSE(wav48.empty());
    ASSERT_FALSE(wav44.empty());
    struct Case {
        const char* name;
        const std::string& wav;
        std::vector<std::string> tagged;
        std::vector<std::string> plain;
        bool countGiven; // the information frame gives the frame count
    };
    const Case cases[] = {
        {"ID3v2 tag with texts at 48 kHz",
         wav48,
         {"-t", "--add-id3v2", "--tt", "Title", "--ta", "Artist", "--tc", "A comment"},
         {"-t"},
         false},
        {"information frame of a constant-rate stream", wav44, {"-b", "128"}, {"-t", "-b", "128"}, true},
        {"ID3v2 tag and information frame of a variable-rate stream",
         wav44,
         {"-V", "2", "--add-id3v2", "--tt", "Title"},
         {"-t", "-V", "2"},
         true},
        {"information frame of a mono low-rate stream",
         wav44,
         {"-m", "m", "--resample", "22.05", "-b", "32"},
         {"-t", "-m", "m", "--resample", "22.05", "-b", "32"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string tagged = Lame(folder, c.wav, "tagged.mp3", c.tagged);
        const std::string plain = Lame(folder, c.wav, "plain.mp3", c.plain);
        ASSERT_FALSE(tagged.empty());
        ASSERT_FALSE(plain.empty());
        const Decoded withTags = DecodeFile(tagged);
        const Decoded without = DecodeFile(plain);
        ASSERT_GT(without.frames, 40);
        EXPECT_EQ(withTags.frames, without.frames);
        EXPECT_TRUE(withTags.samples == without.samples) << "the audio differs";
        if (c.countGiven) {
            EXPECT_EQ(withTags.estimate, without.frames);
        }
    }
}

// Where each frame of a stream begins, read frame by frame from the start.
std::vector<int64_t> FrameStarts(const std::string& path) {
    std::vector<int64_t> starts;
    CMP3BitStream reader;
    CMP3Header header;
    CMP3Crc* crc = nullptr;
    if (!reader.Open(path))
        return starts;
    while (header.ReadHeader(reader, &crc))
        starts.push_back(reader.Position() - header.frameLength - 4);
    return starts;
}

TEST(TaggedStreamTest, VariableRateSeeksGoByTheTableAndLandOnAFrame) {
    TempFolder folder;
    const std::string dir = folder.path().string();
    // Quiet first half, loud second half: frame lengths differ many times over.
    const std::string quiet = MakeSignal(dir, "silence", 44100, 2, 6.0);
    const std::string loud = MakeSignal(dir, "noise", 44100, 2, 6.0);
    const std::string wav = dir + "/joined.wav";
    ASSERT_TRUE(RunTool({"sox", quiet, loud, wav}));
    const std::string path = Lame(folder, wav, "vbr.mp3", {"-V", "0", "--add-id3v2", "--tt", "Title"});
    ASSERT_FALSE(path.empty());
    const std::vector<int64_t> starts = FrameStarts(path);
    const int frames = static_cast<int>(starts.size());
    ASSERT_GT(frames, 400);

    for (int target : {0, frames / 4, frames / 2, frames * 3 / 4, frames - 5}) {
        SCOPED_TRACE(target);
        CMP3BitStream reader;
        CMP3Header header;
        CMP3Crc* crc = nullptr;
        ASSERT_TRUE(reader.Open(path));
        ASSERT_TRUE(header.ReadHeader(reader, &crc));
        ASSERT_TRUE(reader.Seek(target, header, &crc));
        EXPECT_EQ(reader.CurrentFrame(), target);
        const int64_t landed = reader.Position() - header.frameLength - 4;
        const auto at = std::find(starts.begin(), starts.end(), landed);
        ASSERT_NE(at, starts.end()) << "landed inside a frame";
        // The table has a point per percent of the play time.
        EXPECT_LE(std::abs(static_cast<int>(at - starts.begin()) - target), frames / 100 + 1);
        if (target == 0) {
            EXPECT_EQ(landed, starts.front());
        }
    }
}

} // namespace
