// reriv_ctrl.cpp: the Go control's automation members, host-message routing, the game room's
// opening and idle teardown, the edit verbs, the exit handshake and the control's window.
#include "controls/reriv/reriv_ctrl.h"

#include "controls/reriv/gameroom/play_dialog.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/menuitem.h"

#include <QPainter>

namespace reriv {

using namespace RerivEvents;

namespace {

// Connects the host to the two faces of the Go control. Automation calls enter through Invoke and
// window messages through WindowProc; m_bGameRoom then decides whether the lobby or the play room
// gets host messages and edit verbs. CmdLineMsg picks the first face, and OpenPlayDialog switches
// to the game room. Closing that room takes two steps: a request sets m_bCloseRequested, and a
// later idle pass does the teardown. OnDestroy ends the service once, whichever message leads to
// it, and the Fire functions carry data out as addresses.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

const platform::DispatchMap<CVozedAtrl> kDispatch{
    platform::DispProperty<&CVozedAtrl::GetMenuItem, &CVozedAtrl::SetMenuItem>(ChatMethod::pMenuItem),
    platform::DispMethod<&CVozedAtrl::RecvMsg>(ChatMethod::RecvMsg),
    platform::DispMethod<&CVozedAtrl::CmdLineMsg>(ChatMethod::CmdLineMsg),
    platform::DispMethod<&CVozedAtrl::NotifyTTS>(ChatMethod::NotifyTTS),
    platform::DispMethod<&CVozedAtrl::IsCopyable>(ChatMethod::IsCopyable),
    platform::DispMethod<&CVozedAtrl::Copy>(ChatMethod::Copy),
    platform::DispMethod<&CVozedAtrl::IsPasteable>(ChatMethod::IsPasteable),
    platform::DispMethod<&CVozedAtrl::Paste>(ChatMethod::Paste),
    platform::DispMethod<&CVozedAtrl::IsExitPossible>(ChatMethod::IsExitPossible),
    platform::DispMethod<&CVozedAtrl::ProcessPendingExit>(ChatMethod::ProcessPendingExit),
    platform::DispMethod<&CVozedAtrl::Terminate>(ChatMethod::Terminate),
    platform::DispMethod<&CVozedAtrl::AboutBox>(DISPID_ABOUTBOX),
};

// A function-local static exists from its first use, so a factory can be installed at any point of
// start-up.
PlayRoomFactory& Factory() {
    static PlayRoomFactory factory;
    return factory;
}

} // namespace

PlayRoomFactory SetPlayRoomFactory(PlayRoomFactory factory) {
    return std::exchange(Factory(), std::move(factory));
}

// The built-in dialog is used only while no factory is installed. An installed factory that
// returns null is not replaced by it, and OpenPlayDialog then stays in the lobby.
std::unique_ptr<CPlayRoom> MakePlayRoom(CVozedAtrl& control) {
    return Factory() ? Factory()(control) : MakeRerivPlayDlg(control);
}

CVozedAtrl::CVozedAtrl() = default;

CVozedAtrl::~CVozedAtrl() {
    // Deletes the lobby while the control's members still exist. Left to Qt's child cleanup in the
    // base destructor, it would go after them, although it works with this control. After
    // OnDestroy the QPointer is null and the delete does nothing.
    delete m_pWaitRoom.data();
}

CWaitRoomWnd* CVozedAtrl::WaitRoom() const {
    return m_pWaitRoom.data();
}

HRESULT CVozedAtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

LRESULT CVozedAtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_IDLEUPDATECMDUI:
        IdleUpdate(wParam, lParam);
        return 0;
    case WM_SVCREFRESH:
        if (!m_bGameRoom && m_pWaitRoom) {
            update();
        }
        return 0;
    default:
        return 0;
    }
}

LPARAM CVozedAtrl::GetMenuItem() {
    return Address(m_pMenuItem);
}

void CVozedAtrl::SetMenuItem(LPARAM item) {
    m_pMenuItem = reinterpret_cast<CMenuItem*>(item);
    if (m_pMenuItem) {
        // Gives the menu item the way back to this control. A null item is accepted and only
        // clears the stored pointer.
        m_pMenuItem->m_nItemData = Address(this);
    }
}

LONG CVozedAtrl::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, long option) {
    // Only the low 16 bits count, read as signed: 0x10002 gives 2 and 0x1FFFF gives -1.
    const auto send = static_cast<short>(option & 0xFFFF);
    if (m_bGameRoom) {
        if (m_pPlayRoom && m_pPlayRoom->IsWindow()) {
            m_pPlayRoom->OnHostMessage(msg, wParam, lParam, send);
        }
        // Asked after the message is delivered, since that message may be the one that ends the
        // room. Only a flag is set, so the play room is not destroyed inside its own message
        // handling; CloseGameRoom does that on the idle pass.
        if (m_pPlayRoom && m_pPlayRoom->ReaderEnded() && m_pPlayRoom->IsWindow()) {
            m_bCloseRequested = true;
        }
        return 0;
    }
    if (m_pWaitRoom) {
        m_pWaitRoom->RouteHostMessage(msg, static_cast<LONG>(wParam), lParam, send);
    }
    return 0;
}

void CVozedAtrl::CmdLineMsg(LPARAM text) {
    const char* given = reinterpret_cast<const char*>(text);
    const std::string upper = platform::AsciiUpper(given ? given : "");
    // A V in either case, anywhere in the text, selects the record viewer, and no lobby is made.
    // Null text counts as empty and leads to the lobby.
    if (upper.find('V') != std::string::npos) {
        m_bGameRoom = true;
        OpenPlayDialog(3);
        return;
    }
    if (!m_pWaitRoom) {
        m_pWaitRoom = new CWaitRoomWnd(*this);
        m_pWaitRoom->setGeometry(rect());
        if (!m_pWaitRoom->Create()) {
            // The delete also empties the QPointer, so a later CmdLineMsg can try again.
            delete m_pWaitRoom.data();
        }
    }
}

void CVozedAtrl::NotifyTTS() {
    if (m_pWaitRoom) {
        m_pWaitRoom->ReadSpeechSwitch();
    }
}

bool CVozedAtrl::IsCopyable() {
    if (m_bGameRoom) {
        return true;
    }
    return m_pWaitRoom && m_pWaitRoom->InRoom() && !m_pWaitRoom->IsBusy();
}

void CVozedAtrl::Copy() {
    if (m_bGameRoom) {
        if (m_pPlayRoom) {
            m_pPlayRoom->Copy();
        }
    } else if (m_pWaitRoom && m_pWaitRoom->InRoom()) {
        m_pWaitRoom->CopyFromOutput();
    }
}

bool CVozedAtrl::IsPasteable() {
    return IsCopyable();
}

void CVozedAtrl::Paste() {
    if (m_bGameRoom) {
        if (m_pPlayRoom) {
            m_pPlayRoom->Paste();
        }
    } else if (m_pWaitRoom && m_pWaitRoom->InRoom()) {
        m_pWaitRoom->PasteIntoInput();
    }
}

void CVozedAtrl::AboutBox() {
    platform::MessageBox(this, "Reriv Control, Version 1.0", "About Reriv Control");
}

bool CVozedAtrl::IsExitPossible() {
    // False without a lobby as well, which is why Terminate can use m_pWaitRoom unchecked after
    // this test.
    return !m_bGameRoom && m_pWaitRoom && !m_pWaitRoom->InRoom();
}

void CVozedAtrl::ProcessPendingExit() {
    if (m_pWaitRoom) {
        m_pWaitRoom->SetPendingExit();
    }
}

void CVozedAtrl::Terminate() {
    if (IsExitPossible()) {
        m_pWaitRoom->PostMessage(WM_CLOSE);
    }
}

void CVozedAtrl::OpenPlayDialog(int mode) {
    std::unique_ptr<CPlayRoom> room = MakePlayRoom(*this);
    if (!room) {
        // Without a game room the connection stays in the lobby's framed delivery.
        m_bGameRoom = false;
        return;
    }
    FireServiceStatus(4, 1, 0);
    // Mode 3 views records without the lobby; the other modes are opened from it, so it is marked
    // busy.
    if (mode != 3 && m_pWaitRoom) {
        m_pWaitRoom->SetBusy(true);
    }
    m_pPlayRoom = std::move(room);
    // Drops a request left from an earlier room, which would otherwise close the new one on the
    // next idle pass. The mode is stored before Open so that PlayMode() is already right while the
    // window is made.
    m_bCloseRequested = false;
    m_nPlayMode = mode;
    m_pPlayRoom->Open(mode);
    m_bGameRoom = true;
}

void CVozedAtrl::IdleUpdate(WPARAM wParam, LPARAM lParam) {
    if (m_pWaitRoom) {
        m_pWaitRoom->SendMessage(WM_IDLEUPDATECMDUI, wParam, lParam);
    }
    if (m_bGameRoom && m_pPlayRoom) {
        m_pPlayRoom->IdleUpdate();
    }
    // Outside the test above because LeaveGameRoom may already have cleared m_bGameRoom while the
    // play room still waits to be torn down.
    CloseGameRoom();
}

void CVozedAtrl::CloseGameRoom() {
    if (!m_bCloseRequested || !m_pPlayRoom || !m_pPlayRoom->IsWindow()) {
        return;
    }
    // Cleared before the event fires, so an idle pass nested in the host's handler returns at the
    // guard instead of closing the room twice.
    m_bCloseRequested = false;
    FireServiceStatus(4, 2, 0);
    // From here host messages go to the lobby, even those that arrive during the teardown.
    m_bGameRoom = false;
    if (m_pWaitRoom) {
        m_pWaitRoom->SetBusy(true);
    }
    m_pPlayRoom->DestroyWindow();
    m_pPlayRoom.reset();
    if (m_nPlayMode == 3) {
        // A record viewer has no lobby to return to, so the whole control closes. Posting lets the
        // idle pass finish before OnClose may delete the control.
        PostMessage(WM_CLOSE);
    }
}

void CVozedAtrl::OnClose() {
    if (m_bDestroyed) {
        return;
    }
    // The control's window goes; its host may delete the control while it ends the service.
    const QPointer<CVozedAtrl> alive(this);
    OnDestroy();
    // The exit event fired by OnDestroy may have deleted this object; alive is then null and no
    // member may be touched.
    if (alive) {
        hide();
        deleteLater();
    }
}

void CVozedAtrl::OnDestroy() {
    if (m_bDestroyed) {
        return;
    }
    // Set before any teardown, so a WM_CLOSE or WM_DESTROY that arrives meanwhile does not fire
    // the exit event again.
    m_bDestroyed = true;
    delete m_pWaitRoom.data();
    if (m_pPlayRoom) {
        if (m_pPlayRoom->IsWindow()) {
            m_pPlayRoom->DestroyWindow();
        }
        m_pPlayRoom.reset();
    }
    // Must stay last, since the host may delete the control in its handler.
    EventServiceExit::Fire(*this, Address(m_pMenuItem));
}

void CVozedAtrl::resizeEvent(QResizeEvent*) {
    if (!m_bGameRoom && m_pWaitRoom) {
        m_pWaitRoom->setGeometry(rect());
    } else if (m_bGameRoom && m_pPlayRoom && m_pPlayRoom->IsWindow()) {
        m_pPlayRoom->ShowMaximized();
    }
    update();
}

void CVozedAtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void CVozedAtrl::FireSendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    EventSendMsg::Fire(*this, target, msg, wParam, lParam, send);
}

void CVozedAtrl::FireGetSvcData(char** data, LONG* length, short option) {
    EventGetSvcData::Fire(*this, Address(data), Address(length), option);
}

void CVozedAtrl::FireUpdateSvcData(LONG length) {
    EventUpdateSvcData::Fire(*this, length);
}

void CVozedAtrl::FirePutSvcData(const char* data, LONG length) {
    EventPutSvcData::Fire(*this, Address(data), length);
}

void CVozedAtrl::FireServiceStatus(LONG type, LONG mode, LPARAM value) {
    EventServiceStatus::Fire(*this, type, mode, value);
}

void CVozedAtrl::FireDoMemo(const std::string& id) {
    EventDoMemo::Fire(*this, platform::FromCp949(id).toStdU16String());
}

std::string CVozedAtrl::HostProfile(const char* section, const char* key, const char* defaultValue) {
    // Starts as the default, which is returned when no handler writes to it. The handler gets the
    // address of this local, so it must write before Fire returns and must not keep the address.
    // defaultValue must not be null.
    std::string value = defaultValue;
    EventGetProfileString::Fire(*this, Address(section), Address(key), Address(defaultValue),
                                Address(&value));
    return value;
}

int CVozedAtrl::HostProfileInt(const char* section, const char* key, int defaultValue) {
    int value = defaultValue;
    EventGetProfileInt::Fire(*this, Address(section), Address(key), defaultValue, Address(&value));
    return value;
}

void CVozedAtrl::FireGetTermSvcData(char** data, LONG* length, short option) {
    EventGetTermSvcData::Fire(*this, Address(data), Address(length), option);
}

void CVozedAtrl::FireUpdateTermSvcData(LONG length) {
    EventUpdateTermSvcData::Fire(*this, length);
}

} // namespace reriv
