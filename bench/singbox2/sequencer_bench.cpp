// sequencer_bench.cpp: plays a 60-second song on the real clock into the recording MIDI output and
// reports how late its events came against their schedule (median and 99th percentile, in ms) and
// the song's length as a ratio to its scheduled length. The song has two tracks that play together
// every 50 ms through three tempos (48 ticks at division 480 and 500 ms per quarter note, then 52
// ticks at 461.538 ms, then 32 ticks at 750 ms), so event k of a track is due at 50 k ms (within a
// microsecond). Run: bin/bench_singbox2_sequencer.
#include "controls/singbox2/midi_sequencer.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/sound/recording_midi_out.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEventsPerTrack = 1200; // 60 s
constexpr int kStepMs = 50;

// Each third of the song has its own tempo (microseconds per quarter note) and step in ticks.
struct Tempo {
    std::uint32_t microseconds;
    std::uint8_t step;
};
constexpr Tempo kTempos[] = {{500000, 48}, {461538, 52}, {750000, 32}};

std::vector<std::uint8_t> Track(int channel) {
    std::vector<std::uint8_t> data;
    for (int k = 0; k < kEventsPerTrack; ++k) {
        const Tempo& tempo = kTempos[k * 3 / kEventsPerTrack];
        if (k % (kEventsPerTrack / 3) == 0 && channel == 0) {
            data.insert(data.end(), {0, 0xFF, 0x51, 3, static_cast<std::uint8_t>(tempo.microseconds >> 16),
                                     static_cast<std::uint8_t>(tempo.microseconds >> 8),
                                     static_cast<std::uint8_t>(tempo.microseconds)});
        }
        data.push_back(k > 0 ? tempo.step : 0); // the delta, one byte
        const std::uint8_t note = static_cast<std::uint8_t>(48 + k % 24);
        data.insert(data.end(), {static_cast<std::uint8_t>(0x90 | channel), note,
                                 k % 2 ? std::uint8_t{0} : std::uint8_t{90}});
    }
    data.insert(data.end(), {0, 0xFF, 0x2F, 0});
    std::vector<std::uint8_t> chunk = {'M', 'T', 'r', 'k'};
    for (int shift = 24; shift >= 0; shift -= 8) {
        chunk.push_back(static_cast<std::uint8_t>(data.size() >> shift));
    }
    chunk.insert(chunk.end(), data.begin(), data.end());
    return chunk;
}

std::string WriteSong() {
    std::vector<std::uint8_t> song = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0};
    for (int channel : {0, 1}) {
        const auto track = Track(channel);
        song.insert(song.end(), track.begin(), track.end());
    }
    char path[] = "/tmp/singbox2-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, song.data(), song.size()) != static_cast<ssize_t>(song.size())) {
        std::abort();
    }
    close(fd);
    return path;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

void BM_SequencerLateness(benchmark::State& state) {
    const std::string path = WriteSong();
    platform::PromptRecorder prompts;
    platform::RecordingMidiOut midi;
    if (!singbox2::OpenMidi(HWND())) {
        state.SkipWithError("no MIDI output");
        return;
    }
    for (auto _ : state) {
        singbox2::SongLoadResult result;
        if (!singbox2::LoadSong(path.c_str(), &result)) {
            state.SkipWithError("the song did not load");
            break;
        }
        midi.Clear();
        singbox2::PlaySong();
        const std::size_t total = 2 * kEventsPerTrack;
        while (midi.Messages().size() < total) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const auto messages = midi.Messages();
        const DWORD start = messages.front().tick;
        std::vector<double> late;
        for (std::size_t i = 0; i < total; ++i) {
            const double due = static_cast<double>((i / 2) * kStepMs);
            late.push_back(static_cast<double>(messages[i].tick - start) - due);
        }
        const double scheduled = static_cast<double>((kEventsPerTrack - 1) * kStepMs);
        state.counters["late_median_ms"] = Percentile(late, 0.5);
        state.counters["late_p99_ms"] = Percentile(late, 0.99);
        state.counters["late_max_ms"] = Percentile(late, 1.0);
        state.counters["length_ratio"] = static_cast<double>(messages[total - 1].tick - start) / scheduled;
        singbox2::FreeSong();
    }
    singbox2::CloseMidi();
    std::remove(path.c_str());
}
BENCHMARK(BM_SequencerLateness)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
