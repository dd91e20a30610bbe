// mp3_decode_thread.cpp: the decoding thread: output creation, the per-frame handling of stop, seek
// and position, and the end of the stream.
#include "tunedeck/mp3_decode_thread.h"

#include "tunedeck/mp3_decoder.h"
#include "tunedeck/mp3_play_block.h"
#include "tunedeck/mp3_wave_out.h"

#include <memory>

namespace {

int SamplesPerFrame(const CMP3Header& header) {
    if (header.layer == 1)
        return 384;
    return header.layer == 3 && header.version == 0 ? 576 : 1152;
}

void Post(HWND owner, UINT msg, WPARAM wParam) {
    if (owner)
        PostMessage(owner, msg, wParam, 0);
}

// The decoder objects and the output of one run; the stop decides whether the output drains.
struct Release {
    std::unique_ptr<CMP3WaveOut>& output;
    std::unique_ptr<CMP3Decoder>& decoder;
    void operator()(bool stop) {
        if (output && stop)
            output->StopNotice();
        output.reset();
        decoder.reset();
    }
};

} // namespace

int MP3DecodeThread(CMP3PlayBlock& block) {
    CMP3BitStream& reader = *block.reader;
    CMP3Header& header = *block.header;
    const HWND owner = block.owner;
    const int channels = header.Channels();

    std::unique_ptr<CMP3WaveOut> output =
        CMP3WaveOut::Create(block, channels, header.SampleRate(), SamplesPerFrame(header));
    std::unique_ptr<CMP3Decoder> decoder;
    Release release{output, decoder};
    if (!output) {
        if (block.errorWindow)
            PostMessage(block.errorWindow, WM_MP3_DEVICEERROR, 0, 0);
        return 1;
    }
    decoder = std::make_unique<CMP3Decoder>(reader, header, *output, channels);

    for (;;) {
        block.HoldWhilePaused();
        {
            std::unique_lock lock(block.mutex);
            if (block.stop.load()) {
                release(true);
                lock.unlock();
                Post(owner, WM_MP3_END, reinterpret_cast<WPARAM>(block.user));
                return 0;
            }
            if (block.seekPending) {
                output->Clear();
                if (!reader.Seek(block.seekFrame, header, &block.crc)) {
                    release(false);
                    return 1;
                }
                block.seekPending = false;
                decoder->SeekNotice();
                Post(owner, WM_MP3_SEEKED, 0);
                Post(owner, WM_MP3_POSITION, static_cast<WPARAM>(reader.CurrentFrame()));
            }
            if (reader.CurrentFrame() % 16 == 0)
                Post(owner, WM_MP3_POSITION, static_cast<WPARAM>(reader.CurrentFrame()));
        }
        decoder->DecodeFrame(block.crc);
        if (header.ReadHeader(reader, &block.crc))
            continue;

        bool stopped = false;
        {
            std::lock_guard lock(block.mutex);
            stopped = block.stop.load();
            if (!stopped)
                Post(owner, WM_MP3_POSITION, static_cast<WPARAM>(reader.CurrentFrame()));
        }
        // A stop that cut a read short ends as a stop: nothing drains, and the owner still hears of
        // it. The drain runs without the mutex, so that a stop can still cut it short.
        release(stopped || block.stop.load());
        block.finished = !block.stop.load();
        Post(owner, WM_MP3_END, reinterpret_cast<WPARAM>(block.user));
        return 0;
    }
}
