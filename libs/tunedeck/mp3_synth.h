// mp3_synth.h: the polyphase synthesis filter bank of MPEG audio, one per output channel. It takes
// one sample per sub-band (32), and each computation turns them into 32 output samples of its
// channel: a fast 32-point DCT into the newest of sixteen 64-value vectors, then the windowed sum
// of 16 terms per sample with the standard's 512-point window.
#pragma once

class CMP3Output;

class CMP3Synth {
public:
    explicit CMP3Synth(int channel);

    void InputSample(float value, int subBand) { m_input[subBand] = value; }
    // All 32 sub-band inputs at once.
    void SetInputs(const float* inputs);
    // Computes 32 samples into the output's channel of this filter and clears the inputs.
    void ComputePcmSamples(CMP3Output& output);
    // Clears the vectors and the inputs (on a seek).
    void Reset();

    // The synthesis window, 512 coefficients.
    static const float* Window();

private:
    float m_vectors[16][64];
    int m_position = 0;
    float m_input[32];
    int m_channel;
};
