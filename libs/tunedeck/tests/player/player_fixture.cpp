// player_fixture.cpp: the shared helpers of the player's tests.
#include "player_fixture.h"
#include "tests/support/pump_until.h"

#include "stream_maker.h"
#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_decoder.h"
#include "tunedeck/mp3_output.h"

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <thread>

namespace mp3test {

namespace {

// Makes MP3 files for the tests, decodes them to PCM bytes, and helps with waiting and with
// looking up recorded messages. MakeFrames48k and MakeJoint44k write a test signal as WAV and hand
// it to Encode, which runs lame without its info tag and returns the new path, or an empty string
// on failure.
std::string Encode(const std::string& folder, const std::string& wav, const std::string& name,
                   std::vector<std::string> options) {
    const std::string out = folder + "/" + name;
    std::vector<std::string> argv = {"lame", "--quiet", "-t"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {wav, out});
    return RunTool(argv) ? out : std::string();
}

} // namespace

std::string MakeFrames48k(const std::string& folder, int frames) {
    // lame adds about two frames of delay and padding; the cut keeps whole frames only.
    const double seconds = (frames + 2) * 1152.0 / 48000.0;
    const std::string wav = MakeSignal(folder, "sweep", 48000, 2, seconds);
    const std::string path = Encode(folder, wav, "f" + std::to_string(frames) + ".mp3",
                                    {"-b", "128", "-m", "s", "--resample", "48"});
    // A file too short for the wanted count is reported as an empty path.
    if (path.empty() || std::filesystem::file_size(path) < static_cast<uintmax_t>(frames) * kFrameBytes48k)
        return {};
    // At 48 kHz and 128 kbit/s frames need no padding and have equal size, so the cut falls
    // between two frames.
    std::filesystem::resize_file(path, static_cast<uintmax_t>(frames) * kFrameBytes48k);
    return path;
}

std::string MakeJoint44k(const std::string& folder, double seconds) {
    const std::string wav = MakeSignal(folder, "tone", 44100, 2, seconds);
    return Encode(folder, wav, "joint44.mp3", {"-b", "128", "-m", "j"});
}

// Gives the samples low byte first on any host: -2 becomes FE FF. A file that does not open gives
// an empty vector.
std::vector<uint8_t> DecodedPcm(const std::string& path) {
    CMP3BitStream stream;
    if (!stream.Open(path))
        return {};
    CMP3Pcm16Buffer pcm(2);
    int channels = 2;
    CMP3Decoder::DecodeAll(stream, pcm, &channels);
    std::vector<uint8_t> bytes;
    for (int16_t s : pcm.Samples()) {
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) & 0xFF));
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    return bytes;
}

bool RecordingOwner::Got(UINT msg) const {
    for (const auto& [m, w] : got)
        if (m == msg)
            return true;
    return false;
}

// Keeps duplicates and the order in which the messages stand in got.
std::vector<WPARAM> RecordingOwner::Positions() const {
    std::vector<WPARAM> positions;
    for (const auto& [m, w] : got)
        if (m == 0x5F18)
            positions.push_back(w);
    return positions;
}

bool PumpUntil(const std::function<bool()>& done, int milliseconds) {
    return lumo::test::PumpUntil(done, milliseconds);
}

void Pump(int milliseconds) {
    // The condition is never true, so only the time limit ends the wait.
    PumpUntil([] { return false; }, milliseconds);
}

} // namespace mp3test
