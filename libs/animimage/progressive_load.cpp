// progressive_load.cpp: the file being read, the choice of decoder, and the painting of decoded rows.
#include "animimage/progressive_load.h"

#include "animimage/animated_image_player.h"
#include "animimage/jpeg_row_decoder.h"

#include <QPainter>
#include <QWidget>
#include <fcntl.h>
#include <unistd.h>

namespace animimage {

namespace {

// Pictures without a row decoder of their own: the bytes are kept and decoded whole at the end.
class WholeFileDecoder final : public RowDecoder {
public:
    using RowDecoder::RowDecoder;

    bool Push(const char* data, std::size_t size) override {
        bytes_.append(data, static_cast<qsizetype>(size));
        return true;
    }
    void End() override {
        // fromData works out the format from the bytes themselves; when it fails, the target
        // becomes null and no rows are reported.
        target_ = QImage::fromData(bytes_);
        bytes_.clear();
        if (!target_.isNull()) {
            rowsDecoded_(0, target_.height());
        }
    }

private:
    QByteArray bytes_;
};

} // namespace

ProgressiveLoad::ProgressiveLoad(int fd, PictureHolder& holder, PictureWindow& window)
    : fd_(fd), holder_(holder), widget_(&window.Widget()) {}

ProgressiveLoad::~ProgressiveLoad() {
    ::close(fd_);
}

// A read of 0 bytes gives false but does not end the load: the file offset stays where it is, so a
// later call picks up whatever the writer has appended since.
bool ProgressiveLoad::FeedBlock() {
    char block[kFeedBlockSize];
    const ssize_t got = ::read(fd_, block, sizeof block);
    return got > 0 && Push(block, static_cast<std::size_t>(got));
}

void ProgressiveLoad::End() {
    if (decoder_) {
        decoder_->End();
    }
}

bool ProgressiveLoad::Push(const char* data, std::size_t size) {
    if (decoder_) {
        return decoder_->Push(data, size);
    }
    head_.append(data, static_cast<qsizetype>(size));
    // The choice of decoder needs two bytes; a lone first byte waits in head_ and counts as
    // accepted.
    if (head_.size() < 2) {
        return true;
    }
    auto painter = [this](int first, int count) { PaintRows(first, count); };
    if (head_.startsWith("\xFF\xD8")) {
        decoder_ = std::make_unique<JpegRowDecoder>(holder_.picture, painter);
    } else {
        decoder_ = std::make_unique<WholeFileDecoder>(holder_.picture, painter);
    }
    const QByteArray head = std::move(head_);
    return decoder_->Push(head.constData(), static_cast<std::size_t>(head.size()));
}

// The rows, scaled as the whole picture is into the destination, with the window's scroll position
// taken off.
void ProgressiveLoad::PaintRows(int first, int count) {
    if (!sized_) {
        // The first batch is the earliest point at which the picture's size is known here.
        // loadSized runs before loadDestination is read below, so it can still set the destination
        // from that size.
        sized_ = true;
        if (holder_.loadSized) {
            holder_.loadSized(holder_);
        }
    }
    const QImage& picture = holder_.picture;
    const QRect& destination = holder_.loadDestination;
    if (!widget_ || !holder_.loadWindow || destination.isEmpty() || picture.isNull()) {
        return;
    }
    PictureWindow& window = *holder_.loadWindow;
    const QRect target = destination.translated(0, -window.VerticalScrollPos());
    // The top edge rounds down and the bottom edge up, so neighbouring batches may overlap but
    // leave no gap: row 10 of a 30-row picture drawn 100 high covers 33 up to, not including, 37.
    const int top = target.y() + first * target.height() / picture.height();
    const int bottom =
        target.y() + ((first + count) * target.height() + picture.height() - 1) / picture.height();
    const QRect rows(target.x(), top, target.width(), bottom - top);
    QPainter painter(&window.Retained());
    // The whole picture is drawn but clipped to the new rows, which keeps one scale for every
    // batch.
    painter.setClipRect(rows);
    painter.drawImage(target, picture);
    painter.end();
    window.Flush(rows);
}

bool StartProgressiveLoad(PictureHolder& holder, const std::filesystem::path& file, PictureWindow& window) {
    AnimatedImagePlayer::Stop(holder);
    holder.load.reset();
    holder.picture = QImage();
    holder.loadWindow = &window;
    holder.loadDestination = QRect();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    holder.load = std::make_unique<ProgressiveLoad>(fd, holder, window);
    return true;
}

void FeedProgressiveLoad(PictureHolder& holder, FeedNotice notice) {
    if (!holder.load) {
        return;
    }
    if (notice == FeedNotice::kNextPart) {
        holder.load->FeedBlock();
        return;
    }
    // With 5000 bytes left, the reads give 2048, 2048 and 904 bytes, and a fourth that yields
    // nothing stops the loop.
    while (holder.load->FeedBlock()) {
    }
}

void FinishProgressiveLoad(PictureHolder& holder) {
    if (holder.load) {
        holder.load->End();
        holder.load.reset();
    }
}

} // namespace animimage
