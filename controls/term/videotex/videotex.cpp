// videotex.cpp: the life of a videotex object: construction in the reset state, the drawing
// surface, and the loop that decodes the bytes the line has delivered.
#include "controls/term/videotex/videotex.h"

#include "controls/term/videotex/videotex_renderer.h"

#include <algorithm>

namespace videotex {

CVideotex::CVideotex(CVideotexView& view) : view_(view) {
    ResetState();
}

CVideotex::~CVideotex() = default;

void CVideotex::CreateSurface(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto renderer = std::make_unique<CVideotexRenderer>(
        palette_, width, height, [this](const QRect& r) { view_.InvalidateDrawing(r); });
    CVideotexRenderer* raw = renderer.get();
    SetCanvas(std::move(renderer), width, height);
    renderer_ = raw;
}

void CVideotex::SetCanvas(std::unique_ptr<CVideotexCanvas> canvas, int width, int height) {
    canvas_ = std::move(canvas);
    renderer_ = nullptr;
    mapping_ = VideotexMapping(std::max(width, 1), std::max(height, 1));
    // The default pel is one pixel square.
    if (style_.pelX == 1 && style_.pelY == 1) {
        style_.pelUnitX = 1.0f / static_cast<float>(mapping_.Width());
        style_.pelUnitY = 1.0f / static_cast<float>(mapping_.Height());
    }
    canvas_->RebuildFonts(style_.charWidth, style_.charHeight);
}

const QImage* CVideotex::Picture() const {
    return renderer_ != nullptr ? &renderer_->Picture() : nullptr;
}

void CVideotex::DecodeAvailable() {
    // The owner's waits let new-data notices run; those must not start a second loop inside this one.
    if (decoding_) {
        return;
    }
    decoding_ = true;
    DecodeLoop();
    decoding_ = false;
}

void CVideotex::DecodeLoop() {
    while (!stopped_) {
        int b;
        if (HasBufferedInput()) {
            b = NextByte();
        } else {
            b = ReadByte();
            if (b == kNoData) {
                return;
            }
            if (b < 0 || b > 255) {
                Stop();
                return;
            }
            replayed_ = 0;
        }
        RecordInput(static_cast<std::uint8_t>(b));
        ProcessByte(static_cast<std::uint8_t>(b));
    }
}

} // namespace videotex
