// reriv_ctrl.h: CVozedAtrl, the Go control. It has two faces: the waiting room (the lobby window
// CWaitRoomWnd, a child it makes when started without "V") and the game room (the play dialog,
// opened by the lobby's start records or, with "V" on the command line, for viewing records in the
// Go-record list). Host messages go to the face that is up; the control fires the service events
// for both, answers the edit verbs and the exit handshake, and ends the service when its window
// goes. User-interface thread only.
#pragma once

#include "controls/reriv/play_room.h"
#include "platform/com/control.h"

#include <QPointer>
#include <memory>
#include <string>

class CMenuItem;

namespace reriv {

class CWaitRoomWnd;

class CVozedAtrl : public platform::Control {
public:
    CVozedAtrl();
    ~CVozedAtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DReriv.
    LPARAM GetMenuItem();
    void SetMenuItem(LPARAM item);
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, long sendOption);
    void CmdLineMsg(LPARAM text);
    void NotifyTTS();
    bool IsCopyable();
    void Copy();
    bool IsPasteable();
    void Paste();
    bool IsExitPossible();
    void ProcessPendingExit();
    void Terminate();
    void AboutBox();

    // Opens the game room in mode 0-3.
    void OpenPlayDialog(int mode);
    // The play view's reader saw the room end: host messages go to the lobby again.
    void LeaveGameRoom() { m_bGameRoom = false; }
    void RequestClose() { m_bCloseRequested = true; }
    bool InGameRoom() const { return m_bGameRoom; }
    int PlayMode() const { return m_nPlayMode; }
    CWaitRoomWnd* WaitRoom() const;
    CPlayRoom* PlayRoom() const { return m_pPlayRoom.get(); }

    // Events, for the faces.
    void FireSendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send);
    void FireGetSvcData(char** data, LONG* length, short option);
    void FireUpdateSvcData(LONG length);
    void FirePutSvcData(const char* data, LONG length);
    void FireServiceStatus(LONG type, LONG mode, LPARAM value);
    void FireDoMemo(const std::string& id);
    std::string HostProfile(const char* section, const char* key, const char* defaultValue);
    int HostProfileInt(const char* section, const char* key, int defaultValue);
    void FireGetTermSvcData(char** data, LONG* length, short option);
    void FireUpdateTermSvcData(LONG length);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void IdleUpdate(WPARAM wParam, LPARAM lParam);
    void CloseGameRoom();
    void OnClose();
    void OnDestroy();

    QPointer<CWaitRoomWnd> m_pWaitRoom;
    std::unique_ptr<CPlayRoom> m_pPlayRoom;
    bool m_bGameRoom = false;
    bool m_bCloseRequested = false;
    bool m_bDestroyed = false;
    int m_nPlayMode = 0;
    CMenuItem* m_pMenuItem = nullptr;
};

} // namespace reriv
