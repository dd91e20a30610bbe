// singboxctrl.h: CSingboxCtrl, the karaoke song list (BOARDKIT.SingboxCtrl.3): a list control
// whose chosen song the host delivers as a file ('M'), after which ('i') the control starts the
// karaoke player as a hidden child through CSingbox2, relays the player's "BANG_ACK|" to the host
// and sends its result when it ends. A delivered path is taken only when it names a regular file
// inside the download folder ("Path"/"DownDir"). Texts are CP949. User-interface thread only.
#pragma once

#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/singbox/singbox2.h"

#include <memory>

class CSingboxCtrl : public CListBaseCtrl {
public:
    static constexpr UINT IDC_PLAYER = 300;

    CSingboxCtrl();
    ~CSingboxCtrl() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommandId(UINT id) override;
    void OnListOpen() override { RequestSong(); }
    void PopupMenu(int menu, int subMenu) override;
    void AdjustListToolbar() override;
    void UpdateToolbars() override;
    void OnSvcData(WPARAM letter, LPARAM lParam) override;

    void RequestSong();
    void StartPlayer(const std::string& path);

    // State the tests read.
    const std::string& SongPath() const { return m_strSongPath; }
    CSingbox2* Player() const { return m_pPlayer.get(); }

protected:
    int OnCreate() override;
    void OnDestroy() override;

private:
    HRESULT OnPlayerEvent(UINT controlId, DISPID id, std::span<Variant> args);
    void OnPlayerExit();
    // The delivered path when it is a regular file inside the download folder, else empty.
    std::string CheckedSongPath(const std::string& path);

    std::string m_strSongPath;
    std::unique_ptr<CSingbox2> m_pPlayer;
    // The player's result text, sent once the player is gone.
    std::string m_strPlayerResult;
};
