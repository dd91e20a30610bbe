// tts_test.cpp: CTts speaking through espeak-ng into a recording wave output, in order, and
// stopping; and the recording engine that control tests install instead.
#include "platform/sound/recording_wave_out.h"
#include "platform/speech/speech_recorder.h"
#include "platform/speech/tts.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Drives CTts against a RecordingWaveOut, which logs opens, writes and resets and keeps the bytes.
// One test goes through the default engine from load to release; the other installs
// RecordingSpeechEngine to check a failed load, the order of lines and the byte count. The
// recorders are declared before the CTts, so it is destroyed first and closes its output while
// they still exist.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(Tts, EspeakReadsAKoreanLineIntoTheWaveOutput) {
    platform::RecordingWaveOut output;
    CTts tts(nullptr, 0, 0, 0);
    ASSERT_EQ(tts.LoadTTS(), 0u);
    EXPECT_TRUE(tts.IsWindow());
    EXPECT_EQ(tts.TextToSpeechPlay(platform::Utf8ToCp949("안녕하세요 반갑습니다").c_str(), 0), 0u);
    const std::size_t first = output.Bytes().size();
    // Well over a quarter of a second of 16-bit mono speech.
    EXPECT_GT(first, 22050u / 2);
    EXPECT_EQ(output.Lines().front(), "open 1 22050");
    EXPECT_EQ(tts.TextToSpeechPlay("hello", 0), 0u);
    EXPECT_GT(output.Bytes().size(), first);
    const auto lines = output.Lines();
    // Both lines come at the same sample rate, so the second reuses the open output: one open, two
    // writes.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "open 1 22050"), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("write", 0) == 0; }),
              2);
    tts.TextToSpeechStop();
    EXPECT_TRUE(Has(output.Lines(), "reset"));
    tts.FreeTTS();
    EXPECT_FALSE(tts.IsWindow());
    EXPECT_EQ(output.Lines().back(), "close");
    EXPECT_NE(tts.TextToSpeechPlay("after", 0), 0u);
}

TEST(Tts, TheRecordingEngineStandsInForTests) {
    platform::RecordingWaveOut output;
    platform::RecordingSpeechEngine engine;
    CTts tts(nullptr, 0, 0, 0);
    engine.failLoad = true;
    EXPECT_NE(tts.LoadTTS(), 0u);
    // Refused before the engine's Speak is reached, which is why "x" is missing from spoken below.
    EXPECT_NE(tts.TextToSpeechPlay("x", 0), 0u);
    engine.failLoad = false;
    ASSERT_EQ(tts.LoadTTS(), 0u);
    tts.TextToSpeechPlay("one", 0);
    tts.TextToSpeechPlay("two", 0);
    EXPECT_EQ(engine.spoken, (std::vector<std::string>{"one", "two"}));
    // Each recorded answer is 220 samples of 2 bytes, 440 bytes, and two lines were spoken.
    EXPECT_EQ(output.Bytes().size(), 2u * 440u);
}

} // namespace
