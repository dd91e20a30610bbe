// picture_wnd.cpp: the picture windows, their transfer, commands and list (picture_wnd.h).
#include "controls/term/picture/picture_wnd.h"

#include "controls/term/picture/picture_view.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <fstream>

namespace term {
namespace {

constexpr char kTitle[] = "\xC0\xCC\xB9\xCC\xC1\xF6 #%d";                               // 이미지 #%d
constexpr char kTransferSuffix[] = " [\xC0\xFC\xBC\xDB\xC1\xDF]";                       // [전송중]
constexpr char kCancelQuestion[] = "\xC0\xFC\xBC\xDB\xC0\xBB \xC3\xEB\xBC\xD2"          // 전송을 취소
                                   "\xC7\xCF\xBD\xC3\xB0\xDA\xBD\xC0\xB4\xCF\xB4\xD9?"; // 하시겠습니다?

// True when the window itself or a widget inside it has the keyboard focus; with no focus widget
// in the application the answer is false.
bool FocusIn(const QWidget* window) {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == window || window->isAncestorOf(focus));
}

} // namespace

PictureSlots<CPictureFrame>& PictureWindows() {
    static PictureSlots<CPictureFrame> windows;
    return windows;
}

CPictureWnd::CPictureWnd(QWidget* terminalView, int cellWidth, int cellHeight)
    : QWidget(nullptr, Qt::Window), terminalView_(terminalView), cellWidth_(cellWidth),
      cellHeight_(cellHeight) {
    setObjectName(QStringLiteral("PictureWnd"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(10);
    resize(kPictureWindowWidth, kPictureWindowHeight);
    if (terminalView != nullptr) {
        const QPoint topLeft = terminalView->mapToGlobal(QPoint(0, 0));
        // The first place uses fixed steps of 10 and 20 pixels for the starting cell, column 0 and
        // row 2: a view at (100, 50) puts the window at (96, 90). PlaceAtCell later counts from
        // here.
        move(topLeft.x() + 10 * cellColumn_ - kPictureFrameBorder, topLeft.y() + 20 * cellRow_);
    }
    view_ = new CPictureView(this);
    view_->setGeometry(rect());
    // Owned by the terminal's window for stacking only: a Qt parent would delete the window, and
    // the receiver on the stack with it, while a transfer runs.
    if (terminalView != nullptr) {
        // winId() forces the native window into being; before it windowHandle() is null and no
        // transient parent can be set.
        winId();
        if (QWindow* owner = terminalView->window()->windowHandle()) {
            windowHandle()->setTransientParent(owner);
        }
    }
}

CPictureWnd::~CPictureWnd() {
    PictureWindows().Remove(listIndex_);
}

void CPictureWnd::SetTitle(bool transferring) {
    char title[64];
    std::snprintf(title, sizeof title, kTitle, listIndex_ + 1);
    std::string text = title;
    if (transferring) {
        text += kTransferSuffix;
    }
    setWindowTitle(platform::FromCp949(text));
}

// Acts only while the focus is in this window, so a user working elsewhere is not pulled back to
// the terminal; terminalView_ is a QPointer and turns null if the view is destroyed first.
void CPictureWnd::GiveFocusBack() {
    if (FocusIn(this) && terminalView_) {
        terminalView_->activateWindow();
        terminalView_->setFocus();
    }
}

void CPictureWnd::EndTransfer() {
    transferring_ = false;
    view_->EndLoad(cancel_);
    GiveFocusBack();
}

void CPictureWnd::StopTransfer() {
    EndTransfer();
    hide();
}

// Moves relative to the present position and takes back the two rows of the first placement, so it
// fits one call per window. From (96, 90) with 8 by 16 cells, column 5 and row 12 give x = 96 + 40
// - 4 = 132 and y = 90 - 32 + 192 - 4 = 246.
void CPictureWnd::PlaceAtCell(int column, int row) {
    const QPoint at = pos();
    move(at.x() + column * cellWidth_ - kPictureFrameBorder,
         at.y() - 2 * cellHeight_ + row * cellHeight_ - kPictureFrameBorder);
    cellColumn_ = column;
    cellRow_ = row;
    placed_ = true;
}

// Past the limit the whole store is dropped, not just the excess, and storeFailed_ stays set, so a
// cut-off picture is not offered for saving; exactly kMaxPictureBytes still fits.
void CPictureWnd::AppendBytes(const std::uint8_t* bytes, int count) {
    if (storeFailed_) {
        return;
    }
    if (bytes_.size() + static_cast<std::size_t>(count) > kMaxPictureBytes) {
        storeFailed_ = true;
        std::string().swap(bytes_);
        return;
    }
    bytes_.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
}

// Outside a transfer the window goes at once, by deleteLater() because the call can come from its
// own key handler. During one, Receive() is still on the stack, so only the flag is set and the
// transfer told to stop; a second call then does nothing.
void CPictureWnd::Cancel() {
    if (cancel_) {
        return;
    }
    if (!transferring_) {
        hide();
        deleteLater();
        return;
    }
    cancel_ = true;
    GiveFocusBack();
    StopTransfer();
}

void CPictureWnd::Save() {
    platform::FileSaveRequest request;
    request.defaultExt = "JPG";
    request.filter = "Jpeg File |*.JPG|";
    const std::optional<std::string> path = platform::ChooseFileToSave(this, request);
    if (!path) {
        return;
    }
    std::ofstream file(platform::FromCp949(*path).toStdString(), std::ios::binary | std::ios::trunc);
    if (!file) {
        return;
    }
    file.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
}

void CPictureWnd::OnCommand(UINT id) {
    switch (id) {
    case ID_PICTURE_CANCEL:
        Cancel();
        break;
    case ID_PICTURE_SAVE:
        if (!transferring_ && !storeFailed_) {
            Save();
        }
        break;
    case ID_PICTURE_FIT:
        view_->FitFrameToPicture();
        break;
    default:
        break;
    }
}

void CPictureWnd::UpdateCmdUI(CCmdUI& ui) {
    switch (ui.m_nID) {
    case ID_PICTURE_CANCEL:
        ui.Enable(transferring_);
        break;
    case ID_PICTURE_SAVE:
        ui.Enable(!transferring_ && !storeFailed_);
        break;
    default:
        ui.Enable(true);
        break;
    }
}

void CPictureWnd::closeEvent(QCloseEvent* event) {
    if (transferring_) {
        // Refused before the question is put, so the window outlives the transfer whatever the
        // answer; on Yes the transfer winds down and the window goes later.
        event->ignore();
        if (platform::AfxMessageBox(kCancelQuestion, platform::MB_YESNO) == platform::IDYES) {
            Cancel();
        }
        return;
    }
    GiveFocusBack();
    event->accept();
}

// The constructor's resize() comes before view_ exists, but Qt holds back the event of a hidden
// widget until it is shown.
void CPictureWnd::resizeEvent(QResizeEvent*) {
    view_->setGeometry(rect());
}

void CPictureWnd::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        OnCommand(ID_PICTURE_CANCEL);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CPictureWnd::BeginDrag(QPoint global) {
    dragging_ = true;
    dragStart_ = global;
    dragOrigin_ = pos();
    QGuiApplication::setOverrideCursor(QCursor(Qt::SizeAllCursor));
}

void CPictureWnd::EndDrag(QPoint global) {
    // Guards against a release without a press, which would pop an override cursor that BeginDrag
    // never pushed.
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    QGuiApplication::restoreOverrideCursor();
    if (global == dragStart_) {
        return;
    }
    QPoint to = dragOrigin_ + (global - dragStart_);
    if (const QScreen* screen = this->screen()) {
        const QRect desk = screen->geometry();
        // QRect::right() is left + width - 1, hence the + 1: on a desk of x 0 to 1919 a window 180
        // wide stops at 1740. The std::max keeps the upper bound from falling below the lower for
        // a window larger than the screen, where std::clamp would be undefined.
        to.setX(std::clamp(to.x(), desk.left(), std::max(desk.left(), desk.right() - width() + 1)));
        to.setY(std::clamp(to.y(), desk.top(), std::max(desk.top(), desk.bottom() - height() + 1)));
    }
    move(to);
}

void CPictureWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        BeginDrag(event->globalPosition().toPoint());
    }
}

void CPictureWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        EndDrag(event->globalPosition().toPoint());
    }
}

// The frame with its receiver.

CPictureFrame::CPictureFrame(GFSerial& port, QWidget* terminalView, int cellWidth, int cellHeight)
    : CPictureWnd(terminalView, cellWidth, cellHeight), receiver_(port) {
    listIndex_ = PictureWindows().Add(this);
}

void CPictureFrame::Receive() {
    SetTitle(true);
    transferring_ = true;
    int column = cellColumn_;
    int row = cellRow_;
    // If the header fails, the window is not placed and no data is read, but with the line still
    // up the end steps below run all the same.
    if (receiver_.ReadHeader(column, row)) {
        PlaceAtCell(column, row);
        const std::uint8_t* bytes = nullptr;
        int count = 0;
        while (receiver_.ReadData(bytes, count)) {
            view_->Feed(bytes, count);
            AppendBytes(bytes, count);
        }
    }
    if (receiver_.Quit()) {
        // The line ended under the transfer: no end steps; a window cancelled meanwhile still goes.
        transferring_ = false;
        if (cancel_) {
            deleteLater();
        }
        return;
    }
    EndTransfer();
    if (cancel_) {
        // Closed from the event loop after Receive() has returned; transferring_ is false by then,
        // so closeEvent accepts without asking and WA_DeleteOnClose destroys the window. With this
        // as context the timer lapses if the window goes first.
        QTimer::singleShot(0, this, [this] { close(); });
    } else {
        SetTitle(false);
    }
}

void OpenPictureWindow(GFSerial& port, int cellWidth, int cellHeight, QWidget* terminalView) {
    auto* frame = new CPictureFrame(port, terminalView, cellWidth, cellHeight);
    frame->show();
    frame->Receive();
}

void ClosePlacedPictures() {
    // The destructor of a deleted frame alters the list, so Count() is read anew at each step and
    // an empty slot is skipped.
    for (int i = 0; i < PictureWindows().Count(); ++i) {
        CPictureFrame* frame = PictureWindows().At(i);
        if (frame == nullptr || !frame->Placed()) {
            continue;
        }
        frame->hide();
        if (frame->Transferring()) {
            // Its transfer is still on the stack: it ends by its cancel and closes itself.
            frame->OnCommand(ID_PICTURE_CANCEL);
            continue;
        }
        delete frame;
    }
}

void ClosePictureWindows() {
    // Runs from the last slot down, so a list that shrinks at its end leaves the slots still to
    // visit in place.
    for (int i = PictureWindows().Count() - 1; i >= 0; --i) {
        if (CPictureFrame* frame = PictureWindows().At(i)) {
            frame->hide();
            if (frame->Transferring()) {
                // Its transfer is still on the stack: it ends by its cancel and closes itself.
                frame->OnCommand(ID_PICTURE_CANCEL);
            } else {
                delete frame;
            }
        }
    }
}

} // namespace term
