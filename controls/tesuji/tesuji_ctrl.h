// tesuji_ctrl.h: CTesujiCtrl, the Go problem control. Its own rectangle in the service window stays
// blank: the service runs in the problem window that its host-message window CDeathHostWnd makes.
// It routes the host's letters to that window, sends requests with the counted wait (the wait
// window, the panes greyed and the frame's lock slot 1 held while answers are outstanding, one
// released per 10 seconds without an answer), and ends the service when its window goes, with the
// idle-disconnect notice first when the host ends it while the problem window is open.
#pragma once

#include "platform/com/control.h"

#include <memory>

class CMenuItem;

namespace tesuji {

class CDeathHostWnd;

// The registered messages by which the control hands host letters to its host-message window.
struct TesujiMessages {
    TesujiMessages();
    UINT WM_INFOCONTENT;
    UINT WM_INFOLIST;
    UINT WM_INFODIALOG;
    UINT WM_INFOMMFILE;
    UINT WM_INFOEXIT;
};
const TesujiMessages& Messages();

class CTesujiCtrl : public platform::Control {
public:
    CTesujiCtrl();
    ~CTesujiCtrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DTesuji.
    LPARAM GetMenuItem();
    void SetMenuItem(LPARAM item);
    void CmdLineMsg(LPARAM text);
    bool IsExitPossible();
    void ProcessPedingExit();
    LONG RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, long sendOption);
    void Terminate();

    // Requests under 'J', 'K', 'S' (option 1) and 'R', 'U', 'V' (option 0); FALSE for any other.
    BOOL SendToHost(char letter, const char* text, BOOL wait);
    void BeginWait(int seconds);
    void EndWait();
    int WaitCount() const { return m_nWaitCount; }
    CDeathHostWnd* HostWnd() const { return m_pHostWnd.get(); }

    // Events, for the host-message window.
    void FireGetSvcData(char** data, LONG* length, short option);
    void FireUpdateSvcData(LONG length);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnClose();
    void OnDestroy();

    int m_nWaitCount = 0;
    bool m_bPendingExit = false;
    std::unique_ptr<CDeathHostWnd> m_pHostWnd;
    CMenuItem* m_pMenuItem = nullptr;
    bool m_bDestroyed = false;
};

// "자동 접속 차단 시간동안 ..." (CP949), the notice shown when the host ends the service.
std::string IdleNoticeText();

} // namespace tesuji
