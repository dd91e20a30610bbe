// picture_view.h: CPictureView, the only view of a picture window. It decodes the JPEG while the
// packets arrive, puts each block of decoded rows into its bitmap and repaints only those rows,
// shows "이미지 전송중입니다" until the picture's size is known, sizes its frame to the picture, scrolls
// a picture larger than the window, and passes the member's mouse and Escape on to its frame.
#pragma once

#include "controls/term/picture/picture_image.h"

#include <QAbstractScrollArea>

namespace term {

class CPictureWnd;

class CPictureView : public QAbstractScrollArea {
public:
    explicit CPictureView(CPictureWnd* frame);
    ~CPictureView() override;

    // A data packet's bytes; the frame follows the picture's size.
    void Feed(const std::uint8_t* bytes, int count);
    // The transfer has ended; rows of a cancelled one are no longer shown.
    void EndLoad(bool cancelled);
    // A block of decoded rows.
    void OnRows(int firstRow, int count);
    // Shrinks the frame in each dimension where it shows more than the picture.
    void FitFrameToPicture();

    const CPictureImage& Picture() const { return picture_; }
    QSize TotalSize() const { return total_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetTotalSize(QSize size);
    // The part of the picture the area shows at its size.
    QSize Page() const;
    QPoint ScrollOffset() const;
    void ShowMenu(QPoint global);

    CPictureWnd* frame_;
    CPictureImage picture_;
    QSize total_{0, 0};
    int lastRow_ = -1;
    bool cancelled_ = false;
};

} // namespace term
