// decode_bench.cpp: how fast the MP3 library decodes to 16-bit PCM beside libmpg123, from memory.
// Three files are made at start with sox, lame and twolame (3 minutes of 44.1 kHz stereo music-like
// signal: a 128 kbit/s joint-stereo Layer III file, a 320 kbit/s one and a 192 kbit/s Layer II one)
// and decoded by our decoder, by libmpg123's default (hand-vectorised) decoder and by its plain C
// decoder ("generic"). Each decode is measured in instructions retired by this thread when the
// processor's counter can be read (perf_event_open), and always in this thread's processor time.
// After the runs a table gives each file's speed as times real time and our speed as a ratio to each
// libmpg123 decoder, by instructions when they were counted, else by time; the goal is a ratio of at
// least 1.2 against the plain C decoder.
#include "tunedeck/mp3_bitstream.h"
#include "tunedeck/mp3_decoder.h"
#include "tunedeck/mp3_output.h"

#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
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

// Instructions retired by this thread in user space, from the processor's counter; unavailable on
// machines (and virtual machines) that do not expose it.
class InstructionCounter {
public:
    InstructionCounter() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof attr;
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        m_fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
        if (m_fd >= 0)
            ioctl(m_fd, PERF_EVENT_IOC_ENABLE, 0);
    }
    ~InstructionCounter() {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool Available() const { return m_fd >= 0; }
    double Read() const {
        uint64_t count = 0;
        if (m_fd < 0 || read(m_fd, &count, sizeof count) != static_cast<ssize_t>(sizeof count))
            return 0.0;
        return static_cast<double>(count);
    }

private:
    int m_fd = -1;
};

InstructionCounter& Counter() {
    static InstructionCounter counter;
    return counter;
}

// One decode's cost: instructions (0 when not counted) and this thread's processor seconds.
struct Cost {
    double instructions = 0.0;
    double seconds = 0.0;
};

class Measure {
public:
    Measure() : m_instructions(Counter().Read()), m_seconds(CpuSeconds()) {}
    Cost Done() const { return {Counter().Read() - m_instructions, CpuSeconds() - m_seconds}; }

private:
    double m_instructions;
    double m_seconds;
};

// The cost of each (decoder, file), the best run.
std::map<std::pair<std::string, std::string>, Cost> g_best;

void Record(const std::string& decoder, const std::string& file, Cost cost) {
    auto [it, fresh] = g_best.emplace(std::make_pair(decoder, file), cost);
    if (fresh)
        return;
    it->second.seconds = std::min(it->second.seconds, cost.seconds);
    it->second.instructions = std::min(it->second.instructions, cost.instructions);
}

// 16-bit samples into a buffer that is reused frame after frame, as a wave output would.
class PcmSink : public CMP3Output {
public:
    void Append(int channel, const float* samples, int count) override {
        int16_t* out = m_buffer + m_offset[channel];
        int16_t pcm[32];
        MP3ToPcm16Block(samples, pcm, count);
        for (int i = 0; i < count; ++i)
            out[2 * i] = pcm[i];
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
        const Measure measure;
        CMP3BitStream reader;
        reader.Open(std::make_unique<CMP3MemorySource>(file.bytes.data(), file.bytes.size()));
        PcmSink sink;
        benchmark::DoNotOptimize(CMP3Decoder::DecodeAll(reader, sink));
        Record("ours", name, measure.Done());
    }
    state.counters["x_realtime"] = benchmark::Counter(file.seconds * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

void BM_Mpg123(benchmark::State& state, const std::string& name, const char* decoder) {
    const File& file = Files().at(name);
    for (auto _ : state) {
        const Measure measure;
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
        Record(decoder ? decoder : "default", name, measure.Done());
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

    const bool counted = Counter().Available();
    std::printf("\nCost measured in %s.\n", counted ? "instructions retired (perf_event_open)"
                                                    : "processor time (no instruction counter here)");
    std::printf("%-16s %12s %12s %12s %12s %12s %12s %14s %14s\n", "file", "ours Minstr", "default Minstr",
                "generic Minstr", "ours x rt", "default x rt", "generic x rt", "ours/default",
                "ours/generic");
    for (const char* name : {"L3_128k_joint", "L3_320k", "L2_192k"}) {
        const auto get = [&](const char* decoder) {
            const auto it = g_best.find({decoder, name});
            return it == g_best.end() ? Cost{} : it->second;
        };
        const Cost ours = get("ours");
        const Cost def = get("default");
        const Cost generic = get("generic");
        if (ours.seconds <= 0.0 || def.seconds <= 0.0 || generic.seconds <= 0.0)
            continue;
        // The ratio: how many times less the other decoder's cost ours is.
        const auto ratio = [&](const Cost& other) {
            return counted ? other.instructions / ours.instructions : other.seconds / ours.seconds;
        };
        char instructions[3][16];
        const Cost* costs[3] = {&ours, &def, &generic};
        for (int i = 0; i < 3; ++i) {
            if (counted)
                std::snprintf(instructions[i], sizeof instructions[i], "%.0f", costs[i]->instructions / 1e6);
            else
                std::snprintf(instructions[i], sizeof instructions[i], "-");
        }
        std::printf("%-16s %12s %12s %12s %12.1f %12.1f %12.1f %14.2f %14.2f\n", name, instructions[0],
                    instructions[1], instructions[2], 180.0 / ours.seconds, 180.0 / def.seconds,
                    180.0 / generic.seconds, ratio(def), ratio(generic));
    }
    return 0;
}
