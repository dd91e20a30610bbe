// sounds.h: the prompt sounds: short tones synthesised here, and Korean phrases spoken by
// espeak-ng and tidied (silence trimmed, edges faded, level evened). All are 16-bit mono waves at
// 22050 Hz, under two seconds.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace sounds {

inline constexpr int kRate = 22050;
inline constexpr int kLongestMs = 1900;

struct Note {
    double startSec;
    double hz;
    double lengthSec;
};

// Bell-like notes (a fundamental with two soft overtones, a quick attack and a long decay), mixed.
std::vector<std::int16_t> Tones(const std::vector<Note>& notes);

// text (UTF-8 Korean) spoken by espeak-ng's Korean voice; nullopt and error when it fails.
std::optional<std::vector<std::int16_t>> Speak(const QString& espeak, const QString& text,
                                               const QString& scratch, QString* error);

bool WriteWave(const QString& path, const std::vector<std::int16_t>& samples);

} // namespace sounds
