// singboxctrl.cpp: the karaoke song list (singboxctrl.h): its tool bar, the song request, the
// song delivery and the hosted player.
#include "controls/boardkit/singbox/singboxctrl.h"

#include "controls/singbox2/song_path_guard.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "platform/prompt/prompt.h"

#include <QAction>

namespace {

// Turns a picked row into a song request and plays what the host sends back. RequestSong sends the
// row's key; OnSvcData then keeps the checked path from 'M' in m_strSongPath, and a later 'i'
// makes StartPlayer create the player and hand it that path. The player answers through
// OnPlayerEvent, which relays its data at once but only posts its exit, so that OnPlayerExit can
// delete it and send its result. An 'i' with no accepted 'M' before it starts nothing.
constexpr int kListBitmap = 8;
constexpr int kRowBitmap = 259;
constexpr int kListButtons = 4;
// Counted from one: the capture entry is third in kLabels and has command 153.
constexpr int kCaptureButton = 3;
constexpr std::size_t kSongKeySize = 16;

const std::vector<std::string> kLabels{
    "\xB3\xEB\xB7\xA1",                 // 노래
    "\xB4\xD9\xC0\xBD\xB8\xF1\xB7\xCF", // 다음목록
    "\xB0\xA5\xB9\xAB\xB8\xAE",         // 갈무리
    "\xB4\xDD\xB1\xE2",                 // 닫기
};
const std::vector<std::string> kTips{
    "\xBC\xB1\xC5\xC3\xC7\xD1 \xB3\xEB\xB7\xA1 \xBA\xCE\xB8\xA3\xB1\xE2 (Enter)", // 선택한 노래 부르기
                                                                                  // (Enter)
    "\xB4\xD9\xC0\xBD \xB8\xF1\xB7\xCF \xBA\xB8\xB1\xE2",                 // 다음 목록 보기
    "\xC7\xF6\xC0\xE7 \xB8\xF1\xB7\xCF \xC0\xFA\xC0\xE5\xC7\xCF\xB1\xE2", // 현재 목록 저장하기
    "\xC7\xF6\xC0\xE7 \xBC\xAD\xBA\xF1\xBD\xBA \xB4\xDD\xB1\xE2 (Esc)",   // 현재 서비스 닫기 (Esc)
};
constexpr char kSingCaption[] = "[\xB3\xEB\xB7\xA1\xBA\xCE\xB8\xA3\xB1\xE2]"; // [노래부르기]
// 노래방 프로그램을 실행할 수 없습니다.
constexpr char kNoPlayer[] = "\xB3\xEB\xB7\xA1\xB9\xE6 \xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xBB "
                             "\xBD\xC7\xC7\xE0\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";

// The argument holds an address as a number. A missing, unconvertible or zero one gives an empty
// string; otherwise the zero-terminated text is copied, so the result outlives the caller's
// buffer.
std::string TextArg(std::span<Variant> args, std::size_t index) {
    long address = 0;
    if (index >= args.size() || args[index].Get(&address) != S_OK || address == 0) {
        return {};
    }
    return reinterpret_cast<const char*>(address);
}

} // namespace

CSingboxCtrl::CSingboxCtrl() {
    m_nBoardNumber = 1;
    m_nServiceType = 9;
    m_nKeyColumn = 0;
    m_nCaptureButton = kCaptureButton;
}

CSingboxCtrl::~CSingboxCtrl() = default;

LRESULT CSingboxCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The posted exit carries the serial of the player that raised it. If that player has been
    // replaced or is gone, the message is dropped, which keeps a newer player running.
    if (msg == WM_HOSTEDEXIT) {
        if (m_pPlayer && m_pPlayer->Serial() == wParam) {
            OnPlayerExit();
        }
        return 0;
    }
    return CListBaseCtrl::WindowProc(msg, wParam, lParam);
}

int CSingboxCtrl::OnCreate() {
    CListBaseCtrl::OnCreate();
    return CreateListWindows(m_nServiceType, this, kListBitmap, kListButtons, kRowBitmap, kLabels, kTips, 0,
                             0, TRUE)
               ? 0
               : -1;
}

void CSingboxCtrl::OnDestroy() {
    // The player goes first, while the control its event handler calls into is still whole.
    m_pPlayer.reset();
    CListBaseCtrl::OnDestroy();
}

BOOL CSingboxCtrl::OnCommandId(UINT id) {
    switch (id) {
    case 151:
        RequestSong();
        break;
    case 152:
        RequestNextListPage();
        break;
    case 153:
        ShowCaptureMenu();
        break;
    case 154:
        CloseService();
        // The control is gone once the service ends.
        return TRUE;
    default:
        break;
    }
    return CListBaseCtrl::OnCommandId(id);
}

void CSingboxCtrl::PopupMenu(int menu, int subMenu) {
    if (menu == 227 && subMenu == 1) {
        CListBaseCtrl::PopupMenu(103, 0);
        return;
    }
    CListBaseCtrl::PopupMenu(menu, subMenu);
}

void CSingboxCtrl::AdjustListToolbar() {
    UpdateToolbars();
}

void CSingboxCtrl::UpdateToolbars() {
    CListBaseCtrl::UpdateToolbars();
    if (QAction* sing = ListToolbar() ? ListToolbar()->findChild<QAction*>(QStringLiteral("151")) : nullptr) {
        // Set after the base update and in both directions, so the button returns if the type is
        // no longer 10. Only the button goes: OnListOpen still calls RequestSong.
        sing->setVisible(m_nServiceType != 10);
    }
}

// The song request.

void CSingboxCtrl::RequestSong() {
    CSortListCtrl* list = ReportList();
    if (!CheckSelection(list, FALSE, kSingCaption)) {
        return;
    }
    // Works on a copy of the current row, so m_nCurrentRow keeps its value when no key is found.
    // With board 1 and key 30 the request becomes RET|1|30|.
    int row = m_nCurrentRow;
    std::string key;
    GetSelectedKeys(list, row, m_nKeyColumn, key, kSongKeySize, FALSE);
    if (key.empty()) {
        return;
    }
    m_nCurrentRow = row;
    SendRequest("RET|" + std::to_string(m_nBoardNumber) + "|" + key + "|", kItemRequest);
    MarkRead(FALSE);
}

// Host data.

std::string CSingboxCtrl::CheckedSongPath(const std::string& path) {
    const std::string downloads = GetProfileString("Path", "DownDir", std::string());
    return singbox2::IsInsideDownloadFolder(path, downloads) ? path : std::string();
}

void CSingboxCtrl::OnSvcData(WPARAM letter, LPARAM lParam) {
    if (m_bBusy) {
        ReleaseLock();
    }
    switch (static_cast<char>(letter)) {
    case 'M': {
        const std::string record = ReadRecord(0);
        if (record.empty()) {
            return;
        }
        CBufferParser parser;
        parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
        Release(record.size());
        // Only T|path| with an accepted path leaves a song. F|path| or a rejected path clears the
        // earlier one, so the next 'i' cannot replay it; an empty record has already returned
        // above and changes nothing.
        m_strSongPath = parser.GetAt(0) == "T" ? CheckedSongPath(parser.GetAt(1)) : std::string();
        return;
    }
    case 'i': {
        // The data are released even without a song: left in the ring they would stall every later
        // record.
        const std::string data = ReadRecord(1);
        Release(data.size());
        if (!m_strSongPath.empty()) {
            StartPlayer(m_strSongPath);
        }
        return;
    }
    default:
        CListBaseCtrl::OnSvcData(letter, lParam);
        return;
    }
}

// The player.

void CSingboxCtrl::StartPlayer(const std::string& path) {
    m_pPlayer = std::make_unique<CSingbox2>([this](UINT controlId, DISPID id, std::span<Variant> args) {
        return OnPlayerEvent(controlId, id, args);
    });
    if (!m_pPlayer->Create(TRUE, QRect(), this, IDC_PLAYER)) {
        m_pPlayer.reset();
        ShowMessage(kNoPlayer, platform::MB_ICONINFORMATION);
        return;
    }
    // OnSvcData passes m_strSongPath by reference, and another 'M' would overwrite it. This copy
    // keeps the pointer valid until the call returns.
    const std::string song = path;
    m_pPlayer->CmdLineMsg(song.c_str());
}

HRESULT CSingboxCtrl::OnPlayerEvent(UINT, DISPID id, std::span<Variant> args) {
    switch (id) {
    case ServiceEvent::EventGetFixedPalette:
    case ServiceEvent::EventGetProfileString:
        return FireEvent(id, args);
    case ServiceEvent::EventServiceExit:
        // The player is removed once its event has returned.
        m_strPlayerResult = TextArg(args, 0);
        // The text was copied above because its address comes from the player, which is deleted
        // when this message is handled.
        PostMessage(WM_HOSTEDEXIT, m_pPlayer ? m_pPlayer->Serial() : 0, 0);
        return S_OK;
    case ServiceEvent::EventPutSvcData: {
        long address = 0;
        long length = 0;
        if (args.size() == 2 && args[0].Get(&address) == S_OK && args[1].Get(&length) == S_OK &&
            address != 0) {
            // The data are put first, since the 'U' command that follows refers to them.
            FirePutSvcData(reinterpret_cast<const char*>(address), static_cast<LONG>(length));
            FireSendMsg(1, WM_HOSTCOMMAND, 'U', 0, 0);
        }
        return S_OK;
    }
    default:
        return S_FALSE;
    }
}

void CSingboxCtrl::OnPlayerExit() {
    if (!m_pPlayer) {
        return;
    }
    m_pPlayer.reset();
    const std::string result = std::move(m_strPlayerResult);
    // A moved-from string has an unspecified value; clearing it keeps this result from passing for
    // a later player's.
    m_strPlayerResult.clear();
    SendRequest(result, kItemRequest);
}
