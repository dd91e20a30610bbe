// reference_decoder.cpp: the libmpg123 side of the accuracy tests.
#include "reference_decoder.h"

#include <mpg123.h>

// Decodes a whole file frame by frame and appends each frame's floats to one vector. The library
// reports the stream's format before its first audio, so rate and channels are filled by then, and
// ok stays false when no format was found. The end of the stream and a decode error both end the
// loop, keeping the samples gathered so far.
ReferenceDecode DecodeWithMpg123(const std::string& path) {
    ReferenceDecode result;
#if MPG123_API_VERSION < 46
    // Libraries before API 46 need this call ahead of mpg123_new; later ones do without it.
    mpg123_init();
#endif
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle)
        return result;
    mpg123_param(handle, MPG123_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
    if (mpg123_open(handle, path.c_str()) != MPG123_OK) {
        mpg123_delete(handle);
        return result;
    }
    for (;;) {
        off_t number = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        const int status = mpg123_decode_frame(handle, &number, &audio, &bytes);
        if (status == MPG123_NEW_FORMAT) {
            int encoding = 0;
            mpg123_getformat(handle, &result.rate, &result.channels, &encoding);
            continue;
        }
        if (status != MPG123_OK)
            break;
        if (bytes > 0) {
            const auto* f = reinterpret_cast<const float*>(audio);
            // The length is in bytes: 9216 bytes of a stereo frame are 2304 floats, 1152 per
            // channel.
            result.samples.insert(result.samples.end(), f, f + bytes / sizeof(float));
            ++result.frames;
        }
    }
    mpg123_close(handle);
    mpg123_delete(handle);
    result.ok = result.channels > 0;
    return result;
}
