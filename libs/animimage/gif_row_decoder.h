// gif_row_decoder.h: GifRowDecoder, the GIF decoder of progressive loading. It reads the file's first
// picture as its bytes arrive: every Push decodes as far as the data goes (its own LZW decoder keeps
// its place between pieces) and reports each finished row. An interlaced picture gives its rows in
// the order of its four passes, so a caller can show a coarse whole picture first and refine it.
#pragma once

#include "animimage/row_decoder.h"

#include <QRgb>
#include <cstdint>
#include <string>
#include <vector>

namespace animimage {

class GifRowDecoder final : public RowDecoder {
public:
    GifRowDecoder(QImage& target, RowsDecoded rowsDecoded);

    bool Push(const char* data, std::size_t size) override;
    void End() override {}

    bool Interlaced() const { return interlaced_; }
    // The interlace pass (0 to 3) of the row last reported; 0 for a picture that is not interlaced.
    int Pass() const { return pass_; }

private:
    enum class Stage {
        kHeader,
        kGlobalTable,
        kBlock,
        kExtension,
        kSkipBlocks,
        kImage,
        kLocalTable,
        kCodeSize,
        kDataLength,
        kData,
        kDone,
        kFailed
    };

    // Parses what the pending bytes allow; FALSE on a format error.
    bool Run();
    bool StartImage();
    // Decodes one data sub-block's bytes; FALSE on a bad code.
    bool Decode(const unsigned char* data, std::size_t size);
    void ResetCodes();
    void PutPixel(unsigned char index);
    void FinishRow();

    std::string pending_;
    std::size_t at_ = 0;
    Stage stage_ = Stage::kHeader;
    int tableBytes_ = 0;
    std::vector<QRgb> globalTable_;
    std::vector<QRgb> table_;
    int blockLeft_ = 0;

    // The picture.
    int width_ = 0;
    int height_ = 0;
    bool interlaced_ = false;
    int pass_ = 0;
    int row_ = 0; // the row being filled
    int x_ = 0;
    int rowsDone_ = 0;

    // LZW.
    int minCodeSize_ = 0;
    int codeSize_ = 0;
    int clear_ = 0;
    int next_ = 0;
    int previous_ = -1;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    std::vector<std::uint16_t> prefix_;
    std::vector<unsigned char> suffix_;
    std::vector<unsigned char> stack_;
};

} // namespace animimage
