// zvshost_menu.cpp: how the member leaves or adjusts a presentation page: Escape and a right double
// click (the exit notice), and the context menu of a right press once the double-click time has
// passed without a second press: previous and next screen, add to favourites, set or clear the
// background picture, close.
#include "controls/zvshost/dlg_open_image.h"
#include "controls/zvshost/zvshost_ctrl.h"
#include "controls/zvshost/zvshost_interface.h"
#include "controls/zvshost/zvshost_texts.h"
#include "platform/prompt/popup_menu.h"
#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"

#include <QGuiApplication>
#include <QMenu>
#include <QStyleHints>

using namespace ZvshostEvents;

namespace {

// Turns keys and mouse presses into exit events and menu commands. A right press stores its point,
// sets m_bWaitingDoubleClick and starts a timer; then either the second press clears the flag and
// leaves the page, or the timer runs out and the menu opens at the stored point. The chosen item
// is sent as WM_COMMAND, whose ids OnCommand handles. Escape, the double click and the close item
// all end in ExitNotice.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// The frame number sits in the high word: 0x00C80002 gives 200, the first of the system frames.
int FrameOf(WPARAM wParam) {
    return HIWORD(static_cast<std::uintptr_t>(wParam));
}

// Whether the host has the command the update event asks about enabled.
template <typename UpdateEvent> bool AskHost(CZvshostCtrl& ctrl) {
    // Starts as FALSE, so a host that does not answer leaves the command disabled.
    BOOL enabled = FALSE;
    UpdateEvent::Fire(ctrl, Address(&enabled));
    return enabled != FALSE;
}

} // namespace

bool CZvshostCtrl::IsTopNode() const {
    return pMenuItem != nullptr && pMenuItem->m_strPage == "TOP";
}

// Without a node the host gets 0, with an ordinary node its address, and on the top node nothing
// is fired.
void CZvshostCtrl::ExitNotice() {
    if (pMenuItem == nullptr) {
        EventServiceExit::Fire(*this, 0);
    } else if (!IsTopNode()) {
        EventServiceExit::Fire(*this, Address(pMenuItem));
    }
}

void CZvshostCtrl::OnChar(WPARAM key) {
    if (key == 27) {
        ExitNotice();
    }
}

void CZvshostCtrl::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
    if (FrameOf(wParam) >= kZvsChannelFrame) {
        return;
    }
    const auto point = static_cast<std::uintptr_t>(lParam);
    // The casts to short keep the sign of each half: 0xFFFE becomes -2, not 65534.
    m_ptRightPress = QPoint(static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)));
    m_bWaitingDoubleClick = true;
    SetTimer(kDoubleClickTimer, static_cast<UINT>(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
}

void CZvshostCtrl::OnRButtonDblClk(WPARAM wParam) {
    // The wait is cancelled whatever the frame, so that the menu does not open after a double
    // click.
    if (m_bWaitingDoubleClick) {
        m_bWaitingDoubleClick = false;
        KillTimer(kDoubleClickTimer);
    }
    if (FrameOf(wParam) < kZvsChannelFrame) {
        ExitNotice();
    }
}

void CZvshostCtrl::OnDoubleClickWaitOver() {
    KillTimer(kDoubleClickTimer);
    // A timer message already queued when the double click killed the timer can still arrive; the
    // cleared flag makes it harmless.
    if (!m_bWaitingDoubleClick) {
        return;
    }
    m_bWaitingDoubleClick = false;
    ShowContextMenu(mapToGlobal(m_ptRightPress));
}

void CZvshostCtrl::ShowContextMenu(QPoint at) {
    const bool backward = AskHost<EventOnUpdateToBackward>(*this);
    const bool forward = AskHost<EventOnUpdateToForward>(*this);
    const bool favorite = AskHost<EventOnUpdateAddFavorite>(*this);
    QMenu menu(m_pZVSWnd != nullptr ? m_pZVSWnd : this);
    const auto add = [&menu](const char* text, UINT id, bool enabled) {
        QAction* action = menu.addAction(platform::FromCp949(text));
        action->setData(id);
        action->setEnabled(enabled);
    };
    add(zvshost_text::kBackward, kCmdBackward, backward);
    add(zvshost_text::kForward, kCmdForward, forward);
    menu.addSeparator();
    add(zvshost_text::kAddFavorite, kCmdAddFavorite, favorite);
    menu.addSeparator();
    add(zvshost_text::kSetBackImage, kCmdSetBackImage, true);
    add(zvshost_text::kClearBackImage, kCmdClearBackImage, m_pEngine->GetBackTileImage() != nullptr);
    menu.addSeparator();
    // Disabled on the top node, where ExitNotice would do nothing.
    add(zvshost_text::kClose, kCmdClose, !IsTopNode());
    const QAction* chosen = platform::TrackPopupMenu(menu, at);
    // A menu closed without a choice is sent on as id 0.
    const UINT id = chosen != nullptr ? chosen->data().toUInt() : 0;
    SendMessage(WM_COMMAND, id, 0);
}

void CZvshostCtrl::OnCommand(UINT id) {
    switch (id) {
    case kCmdBackward:
        EventToBackward::Fire(*this);
        break;
    case kCmdForward:
        EventToForward::Fire(*this);
        break;
    case kCmdAddFavorite:
        EventAddFavorite::Fire(*this);
        break;
    case kCmdClose:
        ExitNotice();
        break;
    case kCmdSetBackImage:
        ChooseBackImage();
        break;
    case kCmdClearBackImage:
        // The running engine and the stored setting are cleared together; the setting is
        // overwritten with an empty string rather than deleted.
        m_pEngine->SetBackTileImage(nullptr);
        platform::WriteRegistryString(HKEY_CURRENT_USER, kProfileKey, kBackTileKey, "");
        break;
    default:
        break;
    }
}

void CZvshostCtrl::ChooseBackImage() {
    const std::optional<std::string> path = CDlgOpenImage::Choose(this, m_strBackFolder);
    if (!path) {
        // A cancelled dialog leaves both the current picture and the stored path as they were.
        return;
    }
    m_pEngine->SetBackTileImage(path->c_str());
    platform::WriteRegistryString(HKEY_CURRENT_USER, kProfileKey, kBackTileKey, *path);
}
