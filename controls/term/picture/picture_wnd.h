// picture_wnd.h: the terminal's picture windows. When the host announces a JPEG picture, the view
// calls OpenPictureWindow: a small window (CPictureFrame) floats above the terminal, reads the
// picture's packets from the line with CPictureReceiver, moves to the character cell the host names,
// shows the picture while it arrives and keeps its bytes for saving. The windows are numbered by
// their slot in PictureWindows; clearing the terminal screen closes those that have been placed.
#pragma once

#include "controls/term/core/gf_serial.h"
#include "controls/term/core/picture_receiver.h"
#include "controls/term/core/picture_slots.h"
#include "platform/core/cmd_ui.h"

#include <QPointer>
#include <QWidget>
#include <cstddef>
#include <string>

namespace term {

class CPictureView;
class CPictureFrame;

// Commands of the picture window's menu.
constexpr UINT ID_PICTURE_CANCEL = 32778;
constexpr UINT ID_PICTURE_SAVE = 32803;
constexpr UINT ID_PICTURE_FIT = 32804;

// The window's size before the picture's size is known, and the sizing border it is placed by.
constexpr int kPictureWindowWidth = 180;
constexpr int kPictureWindowHeight = 240;
constexpr int kPictureFrameBorder = 4;
// Kept picture bytes stop here; a larger picture is still shown but cannot be saved.
constexpr std::size_t kMaxPictureBytes = 32u << 20;

class CPictureWnd : public QWidget {
public:
    // terminalView: the terminal's view, which places the window and takes the focus back.
    CPictureWnd(QWidget* terminalView, int cellWidth, int cellHeight);
    ~CPictureWnd() override;

    int ListIndex() const { return listIndex_; }
    bool Transferring() const { return transferring_; }
    bool Placed() const { return placed_; }
    bool StoreFailed() const { return storeFailed_; }
    bool CancelRequested() const { return cancel_; }
    const std::string& Bytes() const { return bytes_; }
    CPictureView* View() const { return view_; }
    QPoint Cell() const { return {cellColumn_, cellRow_}; }

    void OnCommand(UINT id);
    void UpdateCmdUI(CCmdUI& ui);
    // The rectangle tracker: the member drags the window's outline from a pressed point.
    void BeginDrag(QPoint global);
    void EndDrag(QPoint global);

protected:
    virtual void StopTransfer();
    // The end of the transfer: flag, view, focus.
    void EndTransfer();
    void PlaceAtCell(int column, int row);
    void AppendBytes(const std::uint8_t* bytes, int count);
    void SetTitle(bool transferring);
    void GiveFocusBack();

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    QPointer<QWidget> terminalView_;
    CPictureView* view_ = nullptr;
    std::string bytes_;
    int cellWidth_;
    int cellHeight_;
    bool cancel_ = false;
    int listIndex_ = -1;
    bool transferring_ = false;
    int cellColumn_ = 0;
    int cellRow_ = 2;
    bool placed_ = false;
    bool storeFailed_ = false;

private:
    void Cancel();
    void Save();
    QPoint dragStart_;
    QPoint dragOrigin_;
    bool dragging_ = false;
};

class CPictureFrame final : public CPictureWnd {
public:
    CPictureFrame(GFSerial& port, QWidget* terminalView, int cellWidth, int cellHeight);

    // The transfer, from the header to the end packet or a failure.
    void Receive();

protected:
    // Only the receiver's cancel flag: the waiting read fails and the transfer ends itself.
    void StopTransfer() override { receiver_.Cancel(); }

private:
    CPictureReceiver receiver_;
};

// The open picture windows by slot; slot i is titled i + 1.
PictureSlots<CPictureFrame>& PictureWindows();

// Creates a picture window for the line and the terminal's cell size and runs its transfer to the
// end. terminalView owns the window and gives it its first place.
void OpenPictureWindow(GFSerial& port, int cellWidth, int cellHeight, QWidget* terminalView);
// Hides and destroys every window the host has placed (the terminal screen was cleared).
void ClosePlacedPictures();
// Destroys every picture window (the module ends).
void ClosePictureWindows();

} // namespace term
