// jpeg_row_decoder.cpp: the JPEG library over a growing buffer. Errors of the library jump back to
// Decode, which marks the decoder failed; the library never ends the program.
#include "animimage/jpeg_row_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace animimage {

namespace {

enum class Stage { kHeader, kStart, kRows, kFinish, kDone, kFailed };

} // namespace

struct JpegRowDecoder::Library {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    jpeg_source_mgr source{};
    // The bytes not consumed yet; source.next_input_byte points into it.
    std::vector<JOCTET> buffer;
    // Bytes the library asked to skip beyond what had arrived.
    std::size_t skipPending = 0;
    Stage stage = Stage::kHeader;

    Library() {
        cinfo.err = jpeg_std_error(&errors);
        errors.error_exit = &FailExit;
        errors.output_message = &Quiet;
        jpeg_create_decompress(&cinfo);
        cinfo.client_data = this;
        source.init_source = &NoOp;
        source.fill_input_buffer = &Suspend;
        source.skip_input_data = &Skip;
        source.resync_to_restart = &jpeg_resync_to_restart;
        source.term_source = &NoOp;
        cinfo.src = &source;
    }
    ~Library() { jpeg_destroy_decompress(&cinfo); }

    static Library& Of(j_common_ptr cinfo) { return *static_cast<Library*>(cinfo->client_data); }
    static Library& Of(j_decompress_ptr cinfo) { return *static_cast<Library*>(cinfo->client_data); }

    [[noreturn]] static void FailExit(j_common_ptr cinfo) { std::longjmp(Of(cinfo).failed, 1); }
    static void Quiet(j_common_ptr) {}
    static void NoOp(j_decompress_ptr) {}
    // Out of data: the library suspends and retries from its last safe point on the next Push.
    static boolean Suspend(j_decompress_ptr) { return FALSE; }
    static void Skip(j_decompress_ptr cinfo, long count) {
        if (count <= 0) {
            return;
        }
        Library& lib = Of(cinfo);
        const std::size_t skip = static_cast<std::size_t>(count);
        const std::size_t now = std::min(skip, lib.source.bytes_in_buffer);
        lib.source.next_input_byte += now;
        lib.source.bytes_in_buffer -= now;
        lib.skipPending += skip - now;
    }

    void Append(const char* data, std::size_t size) {
        // Keep what the library has not consumed, then the new bytes.
        const std::size_t consumed = buffer.size() - source.bytes_in_buffer;
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(consumed));
        buffer.insert(buffer.end(), data, data + size);
        const std::size_t skip = std::min(skipPending, buffer.size());
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(skip));
        skipPending -= skip;
        source.next_input_byte = buffer.data();
        source.bytes_in_buffer = buffer.size();
    }
};

JpegRowDecoder::JpegRowDecoder(QImage& target, RowsDecoded rowsDecoded)
    : RowDecoder(target, std::move(rowsDecoded)), lib_(std::make_unique<Library>()) {}

JpegRowDecoder::~JpegRowDecoder() = default;

bool JpegRowDecoder::Push(const char* data, std::size_t size) {
    if (lib_->stage == Stage::kFailed) {
        return false;
    }
    lib_->Append(data, size);
    if (!Decode()) {
        lib_->stage = Stage::kFailed;
        return false;
    }
    return true;
}

// No object with a destructor lives in this frame across a library call: a failure jumps back here.
bool JpegRowDecoder::Decode() {
    Library& lib = *lib_;
    j_decompress_ptr cinfo = &lib.cinfo;
    if (setjmp(lib.failed)) {
        return false;
    }
    if (lib.stage == Stage::kHeader) {
        if (jpeg_read_header(cinfo, TRUE) == JPEG_SUSPENDED) {
            return true;
        }
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        cinfo->out_color_space = JCS_EXT_BGRX;
#else
        cinfo->out_color_space = JCS_EXT_XRGB;
#endif
        lib.stage = Stage::kStart;
    }
    if (lib.stage == Stage::kStart) {
        if (TooLarge(static_cast<int>(cinfo->image_width), static_cast<int>(cinfo->image_height))) {
            return false;
        }
        if (!jpeg_start_decompress(cinfo)) {
            return true;
        }
        target_ = QImage(static_cast<int>(cinfo->output_width), static_cast<int>(cinfo->output_height),
                         QImage::Format_RGB32);
        if (target_.isNull()) {
            return false;
        }
        target_.fill(Qt::white);
        lib.stage = Stage::kRows;
    }
    if (lib.stage == Stage::kRows) {
        const int first = static_cast<int>(cinfo->output_scanline);
        while (cinfo->output_scanline < cinfo->output_height) {
            JSAMPROW row = target_.scanLine(static_cast<int>(cinfo->output_scanline));
            if (jpeg_read_scanlines(cinfo, &row, 1) == 0) {
                break;
            }
        }
        const int count = static_cast<int>(cinfo->output_scanline) - first;
        if (count > 0) {
            rowsDecoded_(first, count);
        }
        if (cinfo->output_scanline < cinfo->output_height) {
            return true;
        }
        lib.stage = Stage::kFinish;
    }
    if (lib.stage == Stage::kFinish && jpeg_finish_decompress(cinfo)) {
        lib.stage = Stage::kDone;
    }
    return true;
}

} // namespace animimage
