// sounds.cpp: tone synthesis, the espeak-ng call, and the wave writer.
#include "sounds.h"

#include "platform/sound/wave_data.h"

#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

// Makes prompt sounds as 16-bit mono samples and saves them as wave files. Tones mixes notes by
// calculation, while Speak runs an external program and reads back the file it wrote. Both pass
// their mix through Finish, which gives them the same peak and soft edges, and WriteWave stores
// the result with a header that assumes kRate. The peak of 0.8 of full scale, about 26214, leaves
// headroom below the 16-bit limit.
constexpr double kPeak = 0.8 * 32767;

// Scales to the common peak and fades the first and last 10 ms so no edge clicks.
std::vector<std::int16_t> Finish(const std::vector<double>& mix) {
    double peak = 0;
    for (const double s : mix) {
        peak = std::max(peak, std::abs(s));
    }
    // An empty or silent mix has no peak; a gain of 0 avoids the division by zero and keeps it
    // silent.
    const double gain = peak > 0 ? kPeak / peak : 0;
    // Normally 220 samples. Half the length is the limit for short sounds, so that the two fades
    // never overlap.
    const std::size_t fade = std::min<std::size_t>(kRate / 100, mix.size() / 2);
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        double s = mix[i] * gain;
        if (i < fade) {
            s *= static_cast<double>(i) / fade;
        } else if (mix.size() - i <= fade) {
            s *= static_cast<double>(mix.size() - i - 1) / fade;
        }
        out[i] = static_cast<std::int16_t>(std::lround(s));
    }
    return out;
}

void PutLe(QByteArray& out, std::uint32_t value, int bytes) {
    // Lowest byte first, as wave files need: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

} // namespace

std::vector<std::int16_t> Tones(const std::vector<Note>& notes) {
    double end = 0;
    for (const Note& note : notes) {
        end = std::max(end, note.startSec + note.lengthSec);
    }
    // The extra sample keeps the mix from being empty, so no notes at all give a single zero
    // sample. Starts and lengths must not be negative, since they become unsigned counts.
    std::vector<double> mix(static_cast<std::size_t>(end * kRate) + 1, 0.0);
    for (const Note& note : notes) {
        const auto first = static_cast<std::size_t>(note.startSec * kRate);
        const auto count = static_cast<std::size_t>(note.lengthSec * kRate);
        for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double attack = std::min(1.0, t / 0.004);
            // The time constant is a quarter of the note, so every note, long or short, has
            // decayed to about 2% (e to the -4) at its end.
            const double decay = std::exp(-t / (note.lengthSec / 4));
            const double w = 2 * std::numbers::pi * note.hz * t;
            mix[first + i] += attack * decay * (std::sin(w) + 0.3 * std::sin(2 * w) + 0.08 * std::sin(3 * w));
        }
    }
    return Finish(mix);
}

std::optional<std::vector<std::int16_t>> Speak(const QString& espeak, const QString& text,
                                               const QString& scratch, QString* error) {
    QProcess process;
    process.start(espeak, {"-v", "ko", "-s", "175", "-b", "1", "-w", scratch, text});
    // Blocks for up to 30 seconds. A program that cannot be started also ends up here, and error
    // is written without a check, so it must point to a string.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("%1 failed: %2")
                     .arg(espeak, QString::fromLocal8Bit(process.readAllStandardError()));
        return std::nullopt;
    }
    const auto wave = platform::ReadWaveFile(scratch.toStdString());
    // Removed before the format check, so a rejected wave does not stay behind.
    QFile::remove(scratch);
    if (!wave || wave->channels != 1 || wave->bitsPerSample != 16 || wave->samplesPerSec != kRate) {
        *error = QStringLiteral("%1 did not give a 16-bit mono wave at %2 Hz").arg(espeak).arg(kRate);
        return std::nullopt;
    }
    std::vector<double> voice(wave->samples.size() / 2);
    for (std::size_t i = 0; i < voice.size(); ++i) {
        // Joins low and high byte; the cast restores the sign, so 0x38 0xFF becomes -200.
        voice[i] = static_cast<std::int16_t>(wave->samples[2 * i] | (wave->samples[2 * i + 1] << 8));
    }
    // Trim the silence around the phrase, keeping 30 ms of it on each side.
    const auto loud = [](double s) { return std::abs(s) > 400; };
    const auto firstLoud = std::find_if(voice.begin(), voice.end(), loud);
    const auto lastLoud = std::find_if(voice.rbegin(), voice.rend(), loud);
    if (firstLoud == voice.end()) {
        *error = QStringLiteral("%1 spoke nothing for \"%2\"").arg(espeak, text);
        return std::nullopt;
    }
    // 661 samples, more than the 220 of the fade, so where the full margin is available the fade
    // does not touch the phrase.
    const std::ptrdiff_t margin = kRate * 30 / 1000;
    const std::ptrdiff_t begin = std::max<std::ptrdiff_t>(0, (firstLoud - voice.begin()) - margin);
    // Counting from rend gives the index just past the last loud sample: if that is sample 999,
    // the result is 1000 before the margin.
    const std::ptrdiff_t end = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(voice.size()),
                                                        (voice.rend() - lastLoud) + margin);
    return Finish(std::vector<double>(voice.begin() + begin, voice.begin() + end));
}

bool WriteWave(const QString& path, const std::vector<std::int16_t>& samples) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    QByteArray out("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 3 samples are 6 data bytes, giving 42 here
    // and a 50-byte file.
    PutLe(out, 36 + dataBytes, 4);
    out.append("WAVEfmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, 1, 2); // mono
    PutLe(out, kRate, 4);
    PutLe(out, kRate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out.append("data");
    PutLe(out, dataBytes, 4);
    for (const std::int16_t s : samples) {
        PutLe(out, static_cast<std::uint16_t>(s), 2);
    }
    QFile file(path);
    // An existing file is replaced, but a missing folder is not created and makes this return
    // false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(out) == out.size();
}

} // namespace sounds
