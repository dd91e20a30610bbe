// gif_row_decoder.cpp: the GIF block reader over a growing buffer and the resumable LZW decoder.
#include "animimage/gif_row_decoder.h"

#include <algorithm>

namespace animimage {

namespace {

// Turns a GIF stream that arrives in pieces into the rows of its first picture. Push appends bytes
// to pending_, and Run moves stage_ through header, tables, blocks and image data, advancing at_
// as it consumes them. A step that lacks bytes returns true with its stage unchanged, so the next
// Push retries it. StartImage sizes the target and ResetCodes prepares the code table before
// Decode sees any data. Decode expands LZW codes through PutPixel, and FinishRow reports each full
// row and picks the following one.
constexpr int kMaxCodes = 4096;
// First row of each interlace pass; with kPassStep, 10 rows come in the order 0 8, then 4, then 2
// 6, then 1 3 5 7 9.
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};

// Little-endian 16-bit value: the bytes 0x40 0x01 give 320.
int Word(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

std::vector<QRgb> ColourTable(const unsigned char* p, int bytes) {
    std::vector<QRgb> table;
    for (int i = 0; i + 2 < bytes; i += 3) {
        table.push_back(qRgb(p[i], p[i + 1], p[i + 2]));
    }
    return table;
}

} // namespace

GifRowDecoder::GifRowDecoder(QImage& target, RowsDecoded rowsDecoded)
    : RowDecoder(target, std::move(rowsDecoded)), prefix_(kMaxCodes), suffix_(kMaxCodes) {
    // Room for the longest string a full table can spell, so the stack does not reallocate while
    // decoding.
    stack_.reserve(kMaxCodes + 1);
}

bool GifRowDecoder::Push(const char* data, std::size_t size) {
    if (stage_ == Stage::kFailed) {
        return false;
    }
    if (stage_ == Stage::kDone) {
        return true;
    }
    pending_.append(data, size);
    const bool ok = Run();
    // Only consumed bytes go; an incomplete header, table or sub-block stays for the next Push.
    pending_.erase(0, at_);
    at_ = 0;
    if (!ok) {
        stage_ = Stage::kFailed;
        pending_.clear();
    }
    return ok;
}

bool GifRowDecoder::Run() {
    for (;;) {
        // Recomputed on every pass because the previous stage may have moved at_.
        const auto* p = reinterpret_cast<const unsigned char*>(pending_.data()) + at_;
        const std::size_t left = pending_.size() - at_;
        switch (stage_) {
        case Stage::kHeader:
            if (left < 13) {
                return true;
            }
            if (pending_.compare(at_, 6, "GIF87a") != 0 && pending_.compare(at_, 6, "GIF89a") != 0) {
                return false;
            }
            at_ += 13;
            // The low three bits give the table size: 7 means 3 << 8 = 768 bytes, or 256 colours
            // of three bytes.
            tableBytes_ = (p[10] & 0x80) != 0 ? 3 << ((p[10] & 7) + 1) : 0;
            stage_ = tableBytes_ != 0 ? Stage::kGlobalTable : Stage::kBlock;
            break;
        case Stage::kGlobalTable:
            if (left < static_cast<std::size_t>(tableBytes_)) {
                return true;
            }
            globalTable_ = ColourTable(p, tableBytes_);
            at_ += static_cast<std::size_t>(tableBytes_);
            stage_ = Stage::kBlock;
            break;
        case Stage::kBlock:
            if (left < 1) {
                return true;
            }
            ++at_;
            if (p[0] == 0x21) {
                stage_ = Stage::kExtension;
            } else if (p[0] == 0x2C) {
                stage_ = Stage::kImage;
            } else if (p[0] == 0x3B) {
                stage_ = Stage::kDone;
            } else {
                return false;
            }
            break;
        case Stage::kExtension:
            if (left < 1) {
                return true;
            }
            ++at_; // the label: every extension's blocks are skipped
            stage_ = Stage::kSkipBlocks;
            break;
        case Stage::kSkipBlocks:
            // A sub-block is skipped only once it is complete: a length byte of 4 needs 5 bytes
            // here. Length 0 ends the chain.
            if (left < 1 || left < 1u + p[0]) {
                return true;
            }
            at_ += 1u + p[0];
            if (p[0] == 0) {
                stage_ = Stage::kBlock;
            }
            break;
        case Stage::kImage:
            if (left < 9) {
                return true;
            }
            at_ += 9;
            // The first four bytes, the picture's position on the logical screen, are not used:
            // the target has the picture's own size.
            width_ = Word(p + 4);
            height_ = Word(p + 6);
            interlaced_ = (p[8] & 0x40) != 0;
            tableBytes_ = (p[8] & 0x80) != 0 ? 3 << ((p[8] & 7) + 1) : 0;
            if (tableBytes_ == 0) {
                table_ = globalTable_;
                if (!StartImage()) {
                    return false;
                }
                stage_ = Stage::kCodeSize;
            } else {
                stage_ = Stage::kLocalTable;
            }
            break;
        case Stage::kLocalTable:
            if (left < static_cast<std::size_t>(tableBytes_)) {
                return true;
            }
            table_ = ColourTable(p, tableBytes_);
            at_ += static_cast<std::size_t>(tableBytes_);
            if (!StartImage()) {
                return false;
            }
            stage_ = Stage::kCodeSize;
            break;
        case Stage::kCodeSize:
            if (left < 1) {
                return true;
            }
            ++at_;
            if (p[0] < 1 || p[0] > 8) {
                return false;
            }
            minCodeSize_ = p[0];
            ResetCodes();
            stage_ = Stage::kDataLength;
            break;
        case Stage::kDataLength:
            if (left < 1) {
                return true;
            }
            ++at_;
            blockLeft_ = p[0];
            // Only the first picture is read: its last data block ends the work.
            stage_ = blockLeft_ == 0 ? Stage::kDone : Stage::kData;
            break;
        case Stage::kData: {
            // A sub-block may be decoded in parts, since the bit buffer and the LZW state are
            // members and outlive the call.
            const std::size_t take = std::min(left, static_cast<std::size_t>(blockLeft_));
            if (take == 0) {
                return true;
            }
            if (!Decode(p, take)) {
                return false;
            }
            at_ += take;
            blockLeft_ -= static_cast<int>(take);
            if (blockLeft_ == 0) {
                stage_ = Stage::kDataLength;
            }
            break;
        }
        case Stage::kDone:
            at_ = pending_.size();
            return true;
        case Stage::kFailed:
            return false;
        }
    }
}

bool GifRowDecoder::StartImage() {
    if (width_ <= 0 || height_ <= 0 || TooLarge(width_, height_)) {
        return false;
    }
    target_ = QImage(width_, height_, QImage::Format_RGB32);
    if (target_.isNull()) {
        return false;
    }
    // Rows not decoded yet show as white.
    target_.fill(Qt::white);
    // Padding to 256 entries keeps every byte PutPixel receives a valid index, even with a short
    // colour table or none.
    table_.resize(256, qRgb(0, 0, 0));
    pass_ = 0;
    row_ = 0;
    x_ = 0;
    rowsDone_ = 0;
    return true;
}

// Restores the table to its literals. With a minimum size of 2, clear_ is 4, the end code is 5,
// the first free code is 6 and codes start 3 bits wide. previous_ at -1 marks that no string
// precedes the next code.
void GifRowDecoder::ResetCodes() {
    clear_ = 1 << minCodeSize_;
    codeSize_ = minCodeSize_ + 1;
    next_ = clear_ + 2;
    previous_ = -1;
    for (int i = 0; i < clear_; ++i) {
        prefix_[static_cast<std::size_t>(i)] = 0;
        suffix_[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    }
}

bool GifRowDecoder::Decode(const unsigned char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        // Codes are packed from the lowest bit up. Fewer than 12 bits are left over from before,
        // so adding 8 stays well within 32.
        bits_ |= static_cast<std::uint32_t>(data[i]) << bitCount_;
        bitCount_ += 8;
        while (bitCount_ >= codeSize_) {
            int code = static_cast<int>(bits_ & ((1u << codeSize_) - 1));
            bits_ >>= codeSize_;
            bitCount_ -= codeSize_;
            if (rowsDone_ >= height_) {
                continue; // data after the last pixel (or after the end code) is ignored
            }
            if (code == clear_) {
                ResetCodes();
                continue;
            }
            if (code == clear_ + 1) {
                // Counting all rows as done makes the check above drop everything after the end
                // code; rows not reached stay unreported.
                rowsDone_ = height_;
                continue;
            }
            // The first code after a reset must be a literal, and it adds no table entry because
            // there is no previous string to extend.
            if (previous_ < 0) {
                if (code >= clear_) {
                    return false;
                }
                PutPixel(static_cast<unsigned char>(code));
                previous_ = code;
                continue;
            }
            const int in = code;
            // A code may be at most one past the filled entries: next_ itself is the entry this
            // very step is about to create.
            if (code > next_ || (code == next_ && next_ >= kMaxCodes)) {
                return false;
            }
            stack_.clear();
            if (code == next_) {
                // The string of the previous code and its own first byte.
                int c = previous_;
                while (c >= clear_) {
                    c = prefix_[static_cast<std::size_t>(c)];
                }
                // The stack is read backwards, so the byte pushed first comes out last. If the
                // previous code was literal 1 and this code is next_, the output is 1 1.
                stack_.push_back(static_cast<unsigned char>(c));
                code = previous_;
            }
            // Follows the prefixes down to a literal, collecting the string from its last byte to
            // its first.
            while (code >= clear_) {
                stack_.push_back(suffix_[static_cast<std::size_t>(code)]);
                code = prefix_[static_cast<std::size_t>(code)];
            }
            const auto first = static_cast<unsigned char>(code);
            stack_.push_back(first);
            // The row check stops a string that runs past the last pixel, before it could write
            // over a finished row.
            for (auto it = stack_.rbegin(); it != stack_.rend() && rowsDone_ < height_; ++it) {
                PutPixel(*it);
            }
            // A full table takes no more entries; decoding goes on with 12-bit codes until a clear
            // code.
            if (next_ < kMaxCodes) {
                prefix_[static_cast<std::size_t>(next_)] = static_cast<std::uint16_t>(previous_);
                suffix_[static_cast<std::size_t>(next_)] = first;
                ++next_;
                // Widens when the next free code no longer fits: at 3 bits, once next_ reaches 8,
                // codes are read with 4 bits.
                if (next_ == (1 << codeSize_) && codeSize_ < 12) {
                    ++codeSize_;
                }
            }
            previous_ = in;
        }
    }
    return true;
}

void GifRowDecoder::PutPixel(unsigned char index) {
    auto* line = reinterpret_cast<QRgb*>(target_.scanLine(row_));
    line[x_] = table_[index];
    if (++x_ == width_) {
        FinishRow();
    }
}

void GifRowDecoder::FinishRow() {
    x_ = 0;
    ++rowsDone_;
    // Reported before row_ and pass_ move on, so Pass() still belongs to this row during the
    // callback.
    rowsDecoded_(row_, 1);
    if (rowsDone_ >= height_) {
        return;
    }
    if (!interlaced_) {
        ++row_;
        return;
    }
    row_ += kPassStep[pass_];
    // A loop, because a low picture can have empty passes: with 2 rows, row 0 leads past passes 1
    // and 2 straight to row 1 of pass 3.
    while (row_ >= height_ && pass_ < 3) {
        ++pass_;
        row_ = kPassStart[pass_];
    }
}

} // namespace animimage
