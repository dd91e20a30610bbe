// accuracy_test.cpp: the decoder's float output against libmpg123's for streams made at test time
// by real encoders, every layer, rate and mode. The bar is the standard's "full accuracy": an RMS
// difference below 8.81e-6 and no difference above 6.1e-5 of full scale, and the same frame count.
#include "float_collector.h"
#include "layer1_encoder.h"
#include "reference_decoder.h"
#include "stream_maker.h"
#include "temp_folder.h"

#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_decoder.h"
#include "tunedeck/mp3_output.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks decoding accuracy end to end, one test per table entry. Each test synthesizes a signal,
// encodes it with the entry's encoder, decodes the stream with both the reference and this
// decoder, and compares the two outputs sample by sample. The helpers below build command lines
// with placeholders, which the test body replaces by paths in its own temporary folder. The tables
// at the end spread the entries over the three layers.
struct Case {
    const char* name;
    const char* signal;
    int rate;
    int channels;
    std::vector<std::string> encoder; // "IN" and "OUT" stand for the files
};

// Googletest builds the test's name from this, so case names must be unique within a suite and
// made of letters and digits.
std::string PrintCase(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class AccuracyTest : public testing::TestWithParam<Case> {};

// Setup steps use ASSERT, since nothing after a failed tool or decode would mean anything; the
// accuracy limits use EXPECT, so one run reports both figures.
TEST_P(AccuracyTest, MatchesReferenceWithinFullAccuracy) {
    const Case& c = GetParam();
    TempFolder folder;
    const std::string wav = MakeSignal(folder.path().string(), c.signal, c.rate, c.channels, 2.0);
    ASSERT_FALSE(wav.empty()) << "sox failed";
    const std::string stream = (folder.path() / "stream.mpa").string();
    // "layer1" is no program: it selects the test's own encoder, which gets the whole option list.
    if (c.encoder.front() == "layer1") {
        ASSERT_TRUE(EncodeLayer1(wav, stream, c.encoder));
    } else {
        std::vector<std::string> argv;
        // Only an argument that equals a placeholder is replaced; an option that merely contains
        // those letters stays as it is.
        for (const std::string& a : c.encoder)
            argv.push_back(a == "IN" ? wav : a == "OUT" ? stream : a);
        ASSERT_TRUE(RunTool(argv)) << c.encoder.front() << " failed";
    }

    const ReferenceDecode ref = DecodeWithMpg123(stream);
    ASSERT_TRUE(ref.ok);
    CMP3BitStream reader;
    ASSERT_TRUE(reader.Open(stream));
    // The collector is sized by the reference's channel count, so the check of our own count must
    // come before the samples are compared.
    FloatCollector ours(ref.channels);
    int channels = 0;
    ASSERT_GT(CMP3Decoder::DecodeAll(reader, ours, &channels), 0);
    ASSERT_EQ(channels, ref.channels);
    EXPECT_EQ(ours.frames, ref.frames);
    // This has to stop the test on a mismatch, because the loop below indexes both arrays by the
    // reference's length.
    ASSERT_EQ(ours.Samples().size(), ref.samples.size());

    double sum = 0.0;
    double largest = 0.0;
    double energy = 0.0;
    for (size_t i = 0; i < ref.samples.size(); ++i) {
        const double d = static_cast<double>(ours.Samples()[i]) - ref.samples[i];
        sum += d * d;
        largest = std::max(largest, std::fabs(d));
        energy += static_cast<double>(ref.samples[i]) * ref.samples[i];
    }
    const double rms = std::sqrt(sum / static_cast<double>(ref.samples.size()));
    // The limits are 2^-15 / sqrt(12) for the RMS and about 2^-14 for a single sample. Both are
    // needed: a constant error of 1e-5 passes the second and fails the first, while one bad sample
    // among many thousands can do the reverse.
    EXPECT_LT(rms, 8.81e-6);
    EXPECT_LE(largest, 6.1e-5);
    // Not a silent comparison: the signal is really there.
    if (std::string(c.signal) != "silence") {
        // Two decoders that both gave zeros would agree perfectly, so the reference must have an
        // RMS above 0.001. The silent case is exempt, as it has no such energy.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(ref.samples.size())), 1e-3);
    }
}

// -t keeps LAME from writing its info tag frame, which one decoder may skip and another play as
// silence, upsetting the frame counts.
std::vector<std::string> Lame(std::initializer_list<std::string> options) {
    std::vector<std::string> argv = {"lame", "--quiet", "-t"};
    argv.insert(argv.end(), options);
    argv.insert(argv.end(), {"IN", "OUT"});
    return argv;
}

// Options go before the two file names, as in Lame; the placeholders stay in place until the test
// runs.
std::vector<std::string> TwoLame(std::initializer_list<std::string> options) {
    std::vector<std::string> argv = {"twolame", "--quiet"};
    argv.insert(argv.end(), options);
    argv.insert(argv.end(), {"IN", "OUT"});
    return argv;
}

// Covers the three MPEG-1 rates and the three LSF rates, with -p adding a CRC and -V choosing a
// variable bit rate. The 8 kbit/s case fixes its rate with --resample, because LAME may pick a
// lower one by itself for so few bits, and the decoder's rate table has nothing below 16000 Hz.
INSTANTIATE_TEST_SUITE_P(
    LayerIII, AccuracyTest,
    testing::Values(Case{"Joint128At44k", "sweep", 44100, 2, Lame({"-b", "128", "-m", "j"})},
                    Case{"Stereo320At48k", "sweep", 48000, 2, Lame({"-b", "320", "-m", "s"})},
                    Case{"Mono32At32k", "sweep", 32000, 1, Lame({"-b", "32", "-m", "m"})},
                    Case{"DualCrc96At44k", "tone", 44100, 2, Lame({"-b", "96", "-m", "d", "-p"})},
                    Case{"JointCrc192At32k", "noise", 32000, 2, Lame({"-b", "192", "-m", "j", "-p"})},
                    Case{"VbrJoint44k", "noise", 44100, 2, Lame({"-V", "2", "-m", "j"})},
                    Case{"ShortBlocksJoint48k", "clicks", 48000, 2, Lame({"-b", "160", "-m", "j"})},
                    Case{"ShortBlocksMono44k", "clicks", 44100, 1, Lame({"-b", "64", "-m", "m"})},
                    Case{"LsfJoint64At22k", "sweep", 22050, 2, Lame({"-b", "64", "-m", "j"})},
                    Case{"LsfMono8At16k", "sweep", 16000, 1,
                         Lame({"-b", "8", "-m", "m", "--resample", "16"})},
                    Case{"LsfStereoCrc160At24k", "clicks", 24000, 2, Lame({"-b", "160", "-m", "s", "-p"})},
                    Case{"LsfVbrAt24k", "noise", 24000, 2, Lame({"-V", "4"})}),
    PrintCase);

// In Layer II the sample rate and the bit rate per channel together choose the allocation table,
// so the entries vary both. At 48 and 56 kbit/s MPEG-1 allows a single channel only, hence the
// mono cases.
INSTANTIATE_TEST_SUITE_P(
    LayerII, AccuracyTest,
    testing::Values(Case{"Stereo192At44k", "sweep", 44100, 2, TwoLame({"-b", "192", "-m", "s"})},
                    Case{"JointIntensity128At48k", "noise", 48000, 2, TwoLame({"-b", "128", "-m", "j"})},
                    Case{"DualCrc384At32k", "tone", 32000, 2, TwoLame({"-b", "384", "-m", "d", "-p"})},
                    Case{"MonoCrc48At32k", "sweep", 32000, 1, TwoLame({"-b", "48", "-m", "m", "-p"})},
                    Case{"Mono56At48k", "noise", 48000, 1, TwoLame({"-b", "56", "-m", "m"})},
                    Case{"LsfJointCrc96At22k", "sweep", 22050, 2, TwoLame({"-b", "96", "-m", "j", "-p"})},
                    Case{"LsfMono32At16k", "tone", 16000, 1, TwoLame({"-b", "32", "-m", "m"})},
                    Case{"LsfStereo160At24k", "noise", 24000, 2, TwoLame({"-b", "160", "-m", "s"})},
                    Case{"Silence64At44k", "silence", 44100, 1, TwoLame({"-b", "64", "-m", "m"})}),
    PrintCase);

// The options are mode, bit rate and CRC, and for joint stereo a last number that sets where
// intensity coding begins: 0 goes with bound 4 and 1 with bound 8.
INSTANTIATE_TEST_SUITE_P(
    LayerI, AccuracyTest,
    testing::Values(Case{"Stereo384At44k", "sweep", 44100, 2, {"layer1", "s", "384", "nocrc"}},
                    Case{"JointBound8Crc256At48k", "noise", 48000, 2, {"layer1", "j", "256", "crc", "1"}},
                    Case{"JointBound4At32k", "sweep", 32000, 2, {"layer1", "j", "192", "nocrc", "0"}},
                    Case{"DualCrc448At32k", "tone", 32000, 2, {"layer1", "d", "448", "crc"}},
                    Case{"Mono128At44k", "clicks", 44100, 1, {"layer1", "m", "128", "nocrc"}},
                    Case{"LsfJointCrc128At22k", "sweep", 22050, 2, {"layer1", "j", "128", "crc", "2"}},
                    Case{"LsfMono64At16k", "noise", 16000, 1, {"layer1", "m", "64", "nocrc"}},
                    Case{"LsfStereo256At24k", "tone", 24000, 2, {"layer1", "s", "256", "crc"}}),
    PrintCase);

} // namespace
