// singbox2_ctrl.h: CSingbox2Ctrl, the karaoke control. The song list creates it, invisible, once a
// song file has been downloaded and hands it the path with CmdLineMsg; the control then runs the
// karaoke dialog modally, sends the keep-alive "BANG_ACK|" every 10 seconds meanwhile, and ends by
// firing EventServiceExit with "BANG_RESULT|<score>|" or "BANG_CANCEL|". A song path outside the
// client's download folder is refused before anything is unpacked or deleted.
#pragma once

#include "controls/singbox2/sing_dlg.h"
#include "platform/com/control.h"

#include <QPointer>
#include <string>

namespace singbox2 {

// The registered message "WM_HAVE_FTP".
UINT HaveFtpMessage();

class CSingbox2Ctrl : public platform::Control {
public:
    CSingbox2Ctrl();
    ~CSingbox2Ctrl() override;

    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // _DSingbox2.
    void CmdLineMsg(LPARAM path);
    void AboutBox();

    // The dialog while it runs, else null.
    CSingDlg* Dialog() const { return m_pDialog.data(); }

private:
    void OnHaveFtp();
    std::string Profile(const char* section, const char* key);
    void EndDialog();

    std::string m_strSongPath;
    std::string m_strImagePath;
    std::string m_strResult;
    LPARAM m_pPalette = 0;
    SingSession m_session{};
    QPointer<CSingDlg> m_pDialog;
};

} // namespace singbox2
