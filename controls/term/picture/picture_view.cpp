// picture_view.cpp: the picture window's view (picture_view.h).
#include "controls/term/picture/picture_view.h"

#include "controls/term/picture/picture_wnd.h"
#include "platform/prompt/popup_menu.h"
#include "platform/text/cp949.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace term {
namespace {

// Shows a JPEG while it is still arriving and keeps the scroll ranges and the frame in step with
// its size. Feed pushes bytes into the picture's decoder, whose row handler leads back to OnRows;
// that copies the new rows into the bitmap and invalidates their place in the viewport, and
// paintEvent draws from the bitmap alone. total_ holds the picture size that Page and the scroll
// ranges are worked out from. EndLoad or the destructor stops the decoder, and cancelled_ decides
// whether rows still delivered then are used.
constexpr char kWaiting[] =
    "\xC0\xCC\xB9\xCC\xC1\xF6 \xC0\xFC\xBC\xDB\xC1\xDF\xC0\xD4\xB4\xCF\xB4\xD9"; // 이미지 전송중입니다

struct MenuItem {
    UINT command;
    const char* text; // CP949
};
// Menu 108, "&Options".
constexpr MenuItem kMenu[] = {
    {ID_PICTURE_CANCEL, "\xC0\xFC\xBC\xDB\xC3\xEB\xBC\xD2(&C)"}, // 전송취소(&C)
    {ID_PICTURE_SAVE, "\xC0\xFA\xC0\xE5(&S)"},                   // 저장(&S)
    {ID_PICTURE_FIT, "\xBF\xF8\xB7\xA1\xC5\xA9\xB1\xE2"},        // 원래크기
};

} // namespace

// The opaque attribute stops Qt from erasing the viewport first, so paintEvent has to fill the
// whole area it is given. The total size starts at zero, which leaves both scroll ranges empty
// until Feed learns the real one.
CPictureView::CPictureView(CPictureWnd* frame) : QAbstractScrollArea(frame), frame_(frame) {
    setObjectName(QStringLiteral("PictureView"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    frame->setFocusProxy(this);
    SetTotalSize({0, 0});
    picture_.StartLoad([this](int first, int count) { OnRows(first, count); });
}

// The flag goes up before the load stops, so that rows delivered by the decoder's end are dropped
// by OnRows and touch no widget under destruction.
CPictureView::~CPictureView() {
    cancelled_ = true;
    picture_.StopLoad();
}

QSize CPictureView::Page() const {
    // The area less the scroll bars the picture needs (the bars themselves follow later), so a
    // fitting picture shows none.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Each bar takes room from the other direction, so one can force the other. With 16-pixel
    // bars, an area of 300 by 200 and a picture of 320 by 190, the width needs a bar, which leaves
    // 184 rows for 190; both bars are then taken off and the page is 284 by 184.
    QSize page = size();
    const bool wide = total_.width() > page.width();
    const bool tall = total_.height() > page.height() || (wide && total_.height() > page.height() - bar);
    if (tall) {
        page.rwidth() -= bar;
    }
    if (wide || total_.width() > page.width()) {
        page.rheight() -= bar;
    }
    return page;
}

void CPictureView::SetTotalSize(QSize size) {
    total_ = size;
    const QSize page = Page();
    // The range is what lies beyond the page: 320 columns on a page of 284 give 0 to 36. A picture
    // that fits gives 0, never a negative end.
    horizontalScrollBar()->setRange(0, std::max(0, size.width() - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setRange(0, std::max(0, size.height() - page.height()));
    verticalScrollBar()->setPageStep(page.height());
}

QPoint CPictureView::ScrollOffset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CPictureView::Feed(const std::uint8_t* bytes, int count) {
    picture_.Feed(bytes, count);
    const QSize size(picture_.Width(), picture_.Height());
    // The comparison with total_ lets this run only when the size becomes known or changes, so
    // later packets do not undo a resize by the member. total_ is set before the frame is resized
    // because resizeEvent computes the ranges from it.
    if (picture_.Allocated() && size != total_) {
        SetTotalSize(size);
        frame_->resize(size);
    }
}

void CPictureView::EndLoad(bool cancelled) {
    // Set before StopLoad, since ending the decoder may still deliver rows: a finished picture
    // takes them, a cancelled one does not.
    cancelled_ = cancelled;
    picture_.StopLoad();
}

void CPictureView::OnRows(int firstRow, int count) {
    if (cancelled_) {
        return;
    }
    const QImage& decoded = picture_.Decoded();
    QImage& bitmap = picture_.Bitmap();
    if (bitmap.size() != decoded.size()) {
        bitmap = QImage(decoded.size(), QImage::Format_RGB32);
    }
    // A new QImage has undefined pixels, so the block that starts at the top first fills the whole
    // bitmap with the base colour, which then stands for the rows still to come.
    if (firstRow <= 0) {
        bitmap.fill(palette().color(QPalette::Base));
    }
    lastRow_ = firstRow;
    {
        // The inner scope ends the painter on the bitmap before a repaint is requested.
        QPainter painter(&bitmap);
        painter.drawImage(QPoint(0, firstRow), decoded, QRect(0, firstRow, decoded.width(), count));
    }
    // Bitmap rows become viewport rows by taking off the scroll offset: a block at row 120 with
    // the view scrolled down by 100 is repainted from row 20.
    viewport()->update(QRect(QPoint(0, firstRow) - ScrollOffset(), QSize(bitmap.width(), count)));
}

void CPictureView::FitFrameToPicture() {
    if (!picture_.Allocated()) {
        return;
    }
    const QSize shown = Page();
    // The difference between frame and page includes any scroll bar still needed. If the frame is
    // 410 by 330 and the page 384 by 300, a picture of 320 by 500 gives 26 + 320 by 30 + 300, so
    // the width shrinks and the height stays.
    const QSize extra = frame_->size() - shown;
    frame_->resize(extra + shown.boundedTo(total_));
}

void CPictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    if (picture_.Allocated()) {
        // Between the size becoming known and the first rows, lastRow_ is still -1 and only the
        // background is drawn.
        if (lastRow_ >= 0) {
            painter.setClipRect(event->rect());
            painter.drawImage(-ScrollOffset(), picture_.Bitmap());
        }
        return;
    }
    painter.drawText(viewport()->rect(), Qt::AlignCenter, platform::FromCp949(kWaiting));
}

void CPictureView::scrollContentsBy(int, int) {
    // Rows invalidated before the scroll are drawn in place first.
    viewport()->repaint();
}

void CPictureView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The picture is unchanged, but the page is not, so the scroll ranges are worked out again.
    SetTotalSize(total_);
}

void CPictureView::ShowMenu(QPoint global) {
    QMenu menu(this);
    for (const MenuItem& item : kMenu) {
        QAction* action = menu.addAction(platform::FromCp949(item.text));
        action->setData(item.command);
        // The frame decides at each opening which commands are enabled, so the menu follows its
        // current state.
        CCmdUI ui(item.command);
        frame_->UpdateCmdUI(ui);
        action->setEnabled(ui.m_bEnabled != FALSE);
    }
    if (QAction* chosen = platform::TrackPopupMenu(menu, global); chosen != nullptr && chosen->isEnabled()) {
        frame_->OnCommand(chosen->data().toUInt());
    }
}

void CPictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        ShowMenu(event->globalPosition().toPoint());
    } else if (event->button() == Qt::LeftButton) {
        frame_->BeginDrag(event->globalPosition().toPoint());
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CPictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        frame_->EndDrag(event->globalPosition().toPoint());
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CPictureView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        const QPointer<CPictureWnd> frame(frame_);
        // The command runs from the event loop after this handler has returned, so it may close
        // the frame without view code still on the stack. The guarded pointer skips it if the
        // frame is already gone.
        QTimer::singleShot(0, frame_, [frame] {
            if (frame) {
                frame->OnCommand(ID_PICTURE_CANCEL);
            }
        });
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

} // namespace term
