// progressive_load.h: loading a picture file that the host is still writing. The file is fed to a
// decoder in pieces as the writer announces them, and every batch of decoded rows is painted into
// the holder's window at once, so the picture shows while it arrives. JPEG files are decoded row by
// row as their data comes; other pictures (GIF, BMP) are decoded and painted when the load finishes.
#pragma once

#include "animimage/picture_holder.h"
#include "animimage/picture_window.h"
#include "animimage/row_decoder.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <memory>

namespace animimage {

// What the writer of the file has announced before a feed.
enum class FeedNotice {
    kNextPart, // another part of the file is written: one block is read
    kLastPart, // the file is complete: everything left is read
};

// The largest block read from the file at a time.
constexpr std::size_t kFeedBlockSize = 2048;

// The load in course in a holder: the file being read and the decoder, chosen by the file's first two
// bytes, whose batches of rows it paints into the holder's window.
class ProgressiveLoad {
public:
    ProgressiveLoad(int fd, PictureHolder& holder, PictureWindow& window);
    // Closes the file.
    ~ProgressiveLoad();
    ProgressiveLoad(const ProgressiveLoad&) = delete;
    ProgressiveLoad& operator=(const ProgressiveLoad&) = delete;

    // Reads one block and hands it over; FALSE when the read yields nothing or the decoder refuses.
    bool FeedBlock();
    void End();

private:
    bool Push(const char* data, std::size_t size);
    void PaintRows(int first, int count);

    int fd_;
    PictureHolder& holder_;
    // Rows are painted only while the window lives.
    QPointer<QWidget> widget_;
    QByteArray head_;
    std::unique_ptr<RowDecoder> decoder_;
    bool sized_ = false;
};

// Frees the holder's picture (stopping its animation) and starts loading the file into it, to be
// painted into the window. FALSE, with nothing loading, when the file does not open.
bool StartProgressiveLoad(PictureHolder& holder, const std::filesystem::path& file, PictureWindow& window);
// Reads from the file as the notice allows and decodes it. Rows are painted into the holder's
// loadDestination, scaled as the whole picture is to it (see loadSized). Nothing without a load.
void FeedProgressiveLoad(PictureHolder& holder, FeedNotice notice);
// Closes the file and ends the load, decoding what the decoder still holds.
void FinishProgressiveLoad(PictureHolder& holder);

} // namespace animimage
