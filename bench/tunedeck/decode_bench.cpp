// decode_bench.cpp: how fast the MP3 library decodes to 16-bit PCM beside libmpg123, from memory.
// Three files are made at start with sox, lame and twolame (3 minutes of 44.1 kHz stereo music-like
// signal: a 128 kbit/s joint-stereo Layer III file, a 320 kbit/s one and a 192 kbit/s Layer II one)
// and decoded by our decoder, by libmpg123's default (hand-vectorised) decoder and by its plain C
// decoder ("generic"). After the runs a table gives each file's speed as times real time and our
// speed as a ratio to each libmpg123 decoder; the goal is a ratio of at least 1.0 against the plain C
// decoder.
#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_decoder.h"
#include "tunedeck/mp3_output.h"

#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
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

struct File {
    std::vector<uint8_t> bytes;
    double seconds = 0.0; // of audio
};

std::map<std::string, File> MakeFiles() {
    std::string pattern = (fs::temp_directory_path() / "tunedeck-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    const fs::path folder = pattern;
    const std::string wav = (folder / "music.wav").string();
    // Chords over pink noise with a slow tremolo: busy in every band, like music.
    if (!Run({"sox",   "-q",    "-n",        "-r",    "44100",   "-c",   "2",   "-b",   "16",  wav,
              "synth", "180",   "pinknoise", "sine",  "220",     "sine", "330", "sine", "440", "sine",
              "1760",  "remix", "1,3,4",     "2,3,5", "tremolo", "0.5",  "40",  "vol",  "-8dB"}))
        throw std::runtime_error("sox failed");
    std::map<std::string, std::vector<std::string>> encoders = {
        {"L3_128k_joint",
         {"lame", "--quiet", "-t", "-b", "128", "-m", "j", wav, (folder / "a.mp3").string()}},
        {"L3_320k", {"lame", "--quiet", "-t", "-b", "320", wav, (folder / "b.mp3").string()}},
        {"L2_192k", {"twolame", "--quiet", "-b", "192", wav, (folder / "c.mp2").string()}}};
    std::map<std::string, File> files;
    for (auto& [name, argv] : encoders) {
        if (!Run(argv))
            throw std::runtime_error(argv.front() + " failed");
        std::ifstream in(argv.back(), std::ios::binary);
        files[name].bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        files[name].seconds = 180.0;
    }
    fs::remove_all(folder);
    return files;
}

const std::map<std::string, File>& Files() {
    static const std::map<std::string, File> files = MakeFiles();
    return files;
}

// Processor time of this thread: other work on the machine does not count.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds per decode of each (decoder, file), the best run.
std::map<std::pair<std::string, std::string>, double> g_best;

void Record(const std::string& decoder, const std::string& file, double seconds) {
    auto [it, fresh] = g_best.emplace(std::make_pair(decoder, file), seconds);
    if (!fresh && seconds < it->second)
        it->second = seconds;
}

// 16-bit samples into a buffer that is reused frame after frame, as a wave output would.
class PcmSink : public CMP3Output {
public:
    void Append(int channel, const float* samples, int count) override {
        int16_t* out = m_buffer + m_offset[channel];
        for (int i = 0; i < count; ++i)
            out[2 * i] = MP3ToPcm16(samples[i]);
        m_offset[channel] += 2 * count;
    }
    void FrameDone() override {
        m_offset[0] = 0;
        m_offset[1] = 1;
    }

private:
    int16_t m_buffer[2 * 1152 + 64];
    int m_offset[2] = {0, 1};
};

void BM_Ours(benchmark::State& state, const std::string& name) {
    const File& file = Files().at(name);
    for (auto _ : state) {
        const double start = CpuSeconds();
        CMP3BitStream reader;
        reader.Open(std::make_unique<CMP3MemorySource>(file.bytes.data(), file.bytes.size()));
        PcmSink sink;
        benchmark::DoNotOptimize(CMP3Decoder::DecodeAll(reader, sink));
        Record("ours", name, CpuSeconds() - start);
    }
    state.counters["x_realtime"] = benchmark::Counter(file.seconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

void BM_Mpg123(benchmark::State& state, const std::string& name, const char* decoder) {
    const File& file = Files().at(name);
    for (auto _ : state) {
        const double start = CpuSeconds();
        mpg123_handle* handle = mpg123_new(decoder, nullptr);
        mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        mpg123_format_none(handle);
        mpg123_format(handle, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
        mpg123_open_feed(handle);
        mpg123_feed(handle, file.bytes.data(), file.bytes.size());
        size_t total = 0;
        for (;;) {
            off_t number = 0;
            unsigned char* audio = nullptr;
            size_t bytes = 0;
            const int status = mpg123_decode_frame(handle, &number, &audio, &bytes);
            if (status == MPG123_NEW_FORMAT)
                continue;
            if (status != MPG123_OK)
                break;
            total += bytes;
        }
        benchmark::DoNotOptimize(total);
        mpg123_delete(handle);
        Record(decoder ? decoder : "default", name, CpuSeconds() - start);
    }
    state.counters["x_realtime"] = benchmark::Counter(file.seconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

} // namespace

int main(int argc, char** argv) {
#if MPG123_API_VERSION < 46
    mpg123_init();
#endif
    for (const char* name : {"L3_128k_joint", "L3_320k", "L2_192k"}) {
        benchmark::RegisterBenchmark((std::string("ours/") + name).c_str(), BM_Ours, std::string(name))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("mpg123_default/") + name).c_str(), BM_Mpg123,
                                     std::string(name), nullptr)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("mpg123_generic/") + name).c_str(), BM_Mpg123,
                                     std::string(name), "generic")
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%-16s %12s %12s %12s %16s %16s\n", "file", "ours x rt", "default x rt", "generic x rt",
                "ours/default", "ours/generic");
    for (const char* name : {"L3_128k_joint", "L3_320k", "L2_192k"}) {
        const auto get = [&](const char* decoder) {
            const auto it = g_best.find({decoder, name});
            return it == g_best.end() ? 0.0 : it->second;
        };
        const double ours = get("ours");
        const double def = get("default");
        const double generic = get("generic");
        if (ours <= 0.0 || def <= 0.0 || generic <= 0.0)
            continue;
        std::printf("%-16s %12.1f %12.1f %12.1f %16.2f %16.2f\n", name, 180.0 / ours, 180.0 / def,
                    180.0 / generic, def / ours, generic / ours);
    }
    return 0;
}
