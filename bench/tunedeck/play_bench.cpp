// play_bench.cpp: the player's reaction times on the recording wave output: from DoPlay to the
// first buffers reaching the device (two buffers of 32 frames go out together), and from a stop
// request to the end of the decoding thread while it decodes flat out. The file (20 s of 44.1 kHz
// stereo at 128 kbit/s) is made at start with sox and lame.
#include "platform/sound/recording_wave_out.h"
#include "tunedeck/mp3_play.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

bool Run(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::string& File() {
    static const std::string path = [] {
        std::string pattern = (fs::temp_directory_path() / "tunedeck-play-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        const std::string wav = pattern + "/music.wav";
        const std::string mp3 = pattern + "/music.mp3";
        if (!Run({"sox",   "-q", "-n",        "-r",   "44100", "-c",    "2",   "-b",  "16",  wav,
                  "synth", "20", "pinknoise", "sine", "440",   "remix", "1,2", "1,2", "vol", "-8dB"}) ||
            !Run({"lame", "--quiet", "-b", "128", "-m", "j", wav, mp3}))
            throw std::runtime_error("sox or lame failed");
        return mp3;
    }();
    return path;
}

using Clock = std::chrono::steady_clock;

void BM_PlayToFirstBuffers(benchmark::State& state) {
    platform::RecordingWaveOut device;
    device.SetManualCompletion(true);
    CMP3Play player;
    for (auto _ : state) {
        player.Init(nullptr, File().c_str(), nullptr);
        const auto start = Clock::now();
        player.DoPlay();
        if (!device.WaitQueued(2, 10000))
            state.SkipWithError("no buffer came");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        player.Reset();
    }
}
BENCHMARK(BM_PlayToFirstBuffers)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StopLatency(benchmark::State& state) {
    platform::RecordingWaveOut device; // buffers come back at once: the thread decodes flat out
    CMP3Play player;
    for (auto _ : state) {
        player.Init(nullptr, File().c_str(), nullptr);
        player.DoPlay();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const auto start = Clock::now();
        player.Reset();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_StopLatency)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
