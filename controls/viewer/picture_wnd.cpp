// picture_wnd.cpp: the picture window: its file list, stepping, slide show, sizing and commands.
#include "controls/viewer/picture_wnd.h"

#include "controls/viewer/interval_dlg.h"
#include "controls/viewer/picture_files.h"
#include "controls/viewer/viewer_interface.h"
#include "controls/viewer/viewer_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <filesystem>

namespace {

// Shows one picture of a folder at a time and moves through the others. Create and LoadFile fill
// m_files and find m_nCurrent in it; tool bar commands, keys and the slide timer then change the
// entry through ShowEntry, which sizes the window, loads the picture and refreshes the buttons. An
// m_nCurrent of -1 means there is no current entry, and the stepping code checks for it before
// touching the list.
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;

} // namespace

CPictureWnd::CPictureWnd(HWND owner, const std::string& resourceFolder) : m_hOwner(owner) {
    setObjectName(QString::number(201));
    setFont(ViewerDialogFont());
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    m_pToolBar = new CViewerToolBar(this);
    // Posted rather than called, so the button's click handling is over before a command runs,
    // which may open a modal dialog.
    m_pToolBar->onCommand = [this](UINT command) { PostMessage(WM_COMMAND, command); };
    if (!resourceFolder.empty()) {
        m_pToolBar->LoadPictures(platform::FromCp949(resourceFolder + "/bitmap-128.png"));
        // Icon 128 serves as the large and the small icon.
        setWindowIcon(QIcon(platform::FromCp949(resourceFolder + "/icon-128.png")));
    }
    m_pView = new CImgVw(this);
    m_pView->onKeyDown = [this](int key) { OnKeyDown(key); };
    m_pView->onKeyPress = [this](int character) { OnKeyPress(character); };
    const DialogUnits units(font());
    // The tool bar and the view are created before this because resizeEvent lays out both.
    resize(units.X(320), units.Y(240));
}

CPictureWnd::~CPictureWnd() {
    // Covers a window destroyed without having gone through closeEvent.
    KillTimer(kSlideTimer);
}

BOOL CPictureWnd::Create(long palette, const std::string& path) {
    m_lPalette = palette;
    m_strPath = path;
    m_files = ListPictureFiles(std::filesystem::path(path).parent_path());
    m_nCurrent = FindPicture(m_files, path);
    // The owner gets the same message as on closing, so it can dispose of a window that was never
    // shown.
    if (m_nCurrent < 0) {
        ::PostMessage(m_hOwner, WM_PICTUREWNDCLOSED, 0, 0);
        return FALSE;
    }
    // Takes the spelling found on disk, which may differ in case from the path passed in.
    m_strPath = m_files[static_cast<std::size_t>(m_nCurrent)];
    Centre();
    SizeToPicture();
    // Resizing keeps the top-left corner and so shifts the middle; the window has to be centred
    // again.
    Centre();
    if (palette != 0) {
        m_pView->SetPalette(palette);
    }
    m_pView->SetFileName(m_strPath);
    setWindowTitle(platform::FromCp949(m_strPath));
    UpdateCommands();
    show();
    m_pView->setFocus();
    return TRUE;
}

BOOL CPictureWnd::LoadFile(const std::string& path) {
    // Stopped before the list is replaced, so that no timer tick steps through the new folder.
    StopSlideShow();
    m_strPath = path;
    RememberCursor();
    m_files = ListPictureFiles(std::filesystem::path(path).parent_path());
    m_nCurrent = FindPicture(m_files, path);
    // The view keeps the earlier picture, but without a current entry the commands are disabled
    // until a later load succeeds.
    if (m_nCurrent < 0) {
        UpdateCommands();
        return FALSE;
    }
    ShowEntry(m_nCurrent, true);
    return TRUE;
}

LRESULT CPictureWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_TIMER:
        if (wParam == kSlideTimer) {
            NextWrap();
        }
        return 0;
    case WM_COMMAND:
        OnCommand(static_cast<UINT>(wParam));
        return 0;
    case WM_IDLEUPDATECMDUI:
        UpdateCommands();
        return 0;
    default:
        return 0;
    }
}

bool CPictureWnd::IsCommandEnabled(UINT command) const {
    const bool current = m_nCurrent >= 0;
    switch (command) {
    case ID_PREV_PICTURE:
        return current && m_nCurrent > 0;
    case ID_NEXT_PICTURE:
        // With three files, next is enabled at index 0 and 1, and previous at 1 and 2.
        return current && m_nCurrent + 1 < static_cast<int>(m_files.size());
    case ID_SLIDE_SHOW:
        return current && !m_files.empty();
    case ID_OPTION_DIALOG:
        return current;
    default:
        return false;
    }
}

void CPictureWnd::UpdateCommands() {
    m_pToolBar->UpdateButtons(IsCommandEnabled(ID_PREV_PICTURE), IsCommandEnabled(ID_NEXT_PICTURE),
                              IsCommandEnabled(ID_SLIDE_SHOW), m_bSlideShow);
}

void CPictureWnd::OnCommand(UINT command) {
    // The command comes by message, so its state is checked again on arrival. Unknown commands end
    // here too.
    if (!IsCommandEnabled(command)) {
        return;
    }
    switch (command) {
    case ID_PREV_PICTURE:
    case ID_NEXT_PICTURE:
        Step(command == ID_PREV_PICTURE ? -1 : 1, true);
        // Starts the interval over, so a picture reached by hand gets its full time in a running
        // show.
        RestartSlideTimer();
        m_pView->setFocus();
        break;
    case ID_SLIDE_SHOW:
        m_bSlideShow = !m_bSlideShow;
        if (m_bSlideShow) {
            SetTimer(kSlideTimer, static_cast<UINT>(m_nInterval));
        } else {
            KillTimer(kSlideTimer);
        }
        // Comes after the flag has changed, because the tool bar is given m_bSlideShow.
        UpdateCommands();
        m_pView->setFocus();
        break;
    case ID_OPTION_DIALOG:
        OnIntervalDialog();
        break;
    default:
        break;
    }
}

void CPictureWnd::OnKeyDown(int key) {
    const int last = static_cast<int>(m_files.size()) - 1;
    switch (key) {
    case kKeyEscape:
        close();
        break;
    case 33: // Page Up
    case 36: // Home
        // These keys jump to an end of the list and pass false, which leaves the mouse cursor
        // where it is.
        if (m_nCurrent >= 0 && last >= 0) {
            ShowEntry(0, false);
        }
        break;
    case 34: // Page Down
    case 35: // End
        if (m_nCurrent >= 0 && last >= 0) {
            ShowEntry(last, false);
        }
        break;
    case 37: // Left
    case 38: // Up
        // Same step as the tool bar's, without wrapping, but a running slide interval is not
        // restarted.
        Step(-1, true);
        break;
    case 39: // Right
    case 40: // Down
        Step(1, true);
        break;
    default:
        break;
    }
}

void CPictureWnd::OnKeyPress(int character) {
    if (character == kKeySpace) {
        NextWrap();
        RestartSlideTimer();
        m_pView->setFocus();
    }
}

void CPictureWnd::Step(int delta, bool cursorStep) {
    const int next = m_nCurrent + delta;
    if (m_nCurrent < 0 || next < 0 || next >= static_cast<int>(m_files.size())) {
        return; // no wrapping
    }
    if (cursorStep) {
        // Has to happen before ShowEntry moves and resizes the window, and the tool bar with it.
        RememberCursor();
    }
    ShowEntry(next, cursorStep);
}

void CPictureWnd::NextWrap() {
    // An empty list would also make the remainder below divide by zero.
    if (m_nCurrent < 0 || m_files.empty()) {
        return;
    }
    // The remainder leads from the last entry to the first: with three files, index 2 gives 3 % 3
    // = 0.
    ShowEntry((m_nCurrent + 1) % static_cast<int>(m_files.size()), false);
}

void CPictureWnd::ShowEntry(int index, bool cursorStep) {
    m_nCurrent = index;
    // The index must be valid; callers check it. The path is set first because SizeToPicture reads
    // it.
    m_strPath = m_files[static_cast<std::size_t>(index)];
    SizeToPicture();
    Centre();
    m_pView->SetFileName(m_strPath);
    setWindowTitle(platform::FromCp949(m_strPath));
    if (cursorStep) {
        RestoreCursor();
    }
    UpdateCommands();
}

void CPictureWnd::SizeToPicture() {
    const QSize picture = CImgVw::PictureSize(m_strPath);
    // A picture whose size cannot be read leaves the window at its present size.
    if (picture.isEmpty()) {
        return;
    }
    // The window manager adds the sizing frame and the caption around this client area; the view
    // under the tool bar keeps its sunken edge round the picture.
    const int edges = 2 * CImgVw::kEdge;
    // The view overlaps the tool bar by one pixel, hence the -1. A 640 x 480 picture under a bar
    // 24 pixels high needs 644 x 507.
    resize(picture.width() + edges, picture.height() + m_pToolBar->height() - 1 + edges);
    raise();
}

void CPictureWnd::Centre() {
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    if (display) {
        // move() places the outer frame, so the frame is what gets centred, within the screen area
        // left free by task bars.
        QRect frame = frameGeometry();
        frame.moveCenter(display->availableGeometry().center());
        move(frame.topLeft());
    }
}

void CPictureWnd::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    m_pToolBar->setGeometry(0, 0, width(), m_pToolBar->height());
    // The same one-pixel overlap is counted in SizeToPicture; change both together or the picture
    // no longer fits exactly.
    const int top = m_pToolBar->height() - 1;
    m_pView->setGeometry(0, top, width(), height() - top);
}

void CPictureWnd::StopSlideShow() {
    if (m_bSlideShow) {
        KillTimer(kSlideTimer);
        m_bSlideShow = false;
    }
}

void CPictureWnd::RestartSlideTimer() {
    // Stepping by hand must not start a show that is off.
    if (m_bSlideShow) {
        SetTimer(kSlideTimer, static_cast<UINT>(m_nInterval));
    }
}

void CPictureWnd::OnIntervalDialog() {
    CIntervalDlg dialog(this, m_nInterval / 1000);
    // The dialog works in seconds and the timer in milliseconds: 3000 opens as 3, and 5 is stored
    // as 5000. An unchanged value leaves the running timer alone.
    if (dialog.DoModal() == platform::IDOK && dialog.m_nSeconds * 1000 != m_nInterval) {
        m_nInterval = dialog.m_nSeconds * 1000;
        RestartSlideTimer();
    }
}

void CPictureWnd::RememberCursor() {
    // Kept relative to the tool bar, so RestoreCursor can find the same button after the window
    // has moved and the next click needs no mouse movement.
    m_ptCursor = m_pToolBar->mapFromGlobal(QCursor::pos());
    m_bCursorOnButton = m_pToolBar->OnStepButton(m_ptCursor);
}

void CPictureWnd::RestoreCursor() {
    // A cursor that lay elsewhere, as it may when stepping by key, is not moved.
    if (m_bCursorOnButton) {
        QCursor::setPos(m_pToolBar->mapToGlobal(m_ptCursor));
    }
}

void CPictureWnd::closeEvent(QCloseEvent* event) {
    // The timer stops before the owner is told. The message is posted, so the owner acts on it
    // only after this close event has finished with the window.
    StopSlideShow();
    ::PostMessage(m_hOwner, WM_PICTUREWNDCLOSED, 0, 0);
    QDialog::closeEvent(event);
}
