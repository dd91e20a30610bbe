// rerivreviewctrl.cpp: the Go-record review control (rerivreviewctrl.h): its list, the menu
// script and replay start records, and the hosted Go board.
#include "controls/boardkit/reriv/rerivreviewctrl.h"

#include "controls/boardkit/reriv/reriv_texts.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/sortlistctrl.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <array>

using namespace reriv_text;

namespace {

constexpr int kListBitmap = 1;
constexpr int kRowBitmap = 259;
constexpr int kListButtons = 7;
constexpr int kCaptureButton = 6;
constexpr std::size_t kGameKeySize = 33;
// EventServiceStatus: the raw game-room delivery of the Go board, set and cleared.
constexpr long kGameRoomStream = 4;
constexpr long kStatusSet = 1;
constexpr long kStatusClear = 2;

// The board's events that the control raises again as its own.
constexpr std::array<DISPID, 11> kPassedEvents{
    ServiceEvent::EventSendMsg,          ServiceEvent::EventGetFixedPalette,
    ServiceEvent::EventGetProfileString, ServiceEvent::EventGetProfileInt,
    ServiceEvent::EventServiceStatus,    ServiceEvent::EventGetSvcData,
    ServiceEvent::EventUpdateSvcData,    ServiceEvent::EventPutSvcData,
    ServiceEvent::EventGetTermSvcData,   ServiceEvent::EventUpdateTermSvcData,
    ServiceEvent::EventPutTermSvcData};

// A missing argument reads as 0, so a status event without arguments is not taken for the
// game-room stream, which is type 4.
long LongArg(std::span<Variant> args, std::size_t index) {
    long value = 0;
    if (index < args.size()) {
        args[index].Get(&value);
    }
    return value;
}

} // namespace

CRerivReviewCtrl::CRerivReviewCtrl() {
    // Set here because OnCreate hands the type to CreateListWindows.
    m_nServiceType = 3;
    m_nCaptureButton = kCaptureButton;
}

CRerivReviewCtrl::~CRerivReviewCtrl() = default;

// Sends the host's traffic and the edit verbs to the board while there is one, and otherwise
// treats the control as a file-room list.
HRESULT CRerivReviewCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    const auto answer = [result](long value) {
        if (result) {
            *result = Variant(static_cast<int>(value));
        }
        return S_OK;
    };
    switch (id) {
    case ListMethod::RecvMsg:
        // The board is marked active only at the end of StartBoard, so traffic arriving while it
        // is being created still goes to the list.
        if (m_bBoardActive && m_pBoard) {
            return answer(m_pBoard->RecvMsg(args));
        }
        break;
    case ListMethod::CmdLineMsg: {
        // The list takes the message first and its result is the one returned, whatever the board
        // makes of the text.
        const HRESULT hr = CPdsCtrl::Invoke(id, flags, args, result);
        if (m_pBoard) {
            // The board reads its start text from an address: the code goes as its decimal text.
            const std::string code = std::to_string(LongArg(args, 0));
            m_pBoard->CmdLineMsg(code.c_str());
        }
        return hr;
    }
    case 10:
        // With no board, copying is offered whenever the list is not busy.
        return m_pBoard ? answer(m_pBoard->IsCopyable()) : answer(IsBusy() ? FALSE : TRUE);
    case 11:
        if (m_pBoard) {
            m_pBoard->Copy();
            return S_OK;
        }
        break;
    case 12:
        return answer(m_pBoard ? m_pBoard->IsPasteable() : FALSE);
    case 13:
        // Without a board there is nothing to paste into, and the call still succeeds.
        if (m_pBoard) {
            m_pBoard->Paste();
        }
        return S_OK;
    default:
        break;
    }
    return CPdsCtrl::Invoke(id, flags, args, result);
}

LRESULT CRerivReviewCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_HOSTEDEXIT) {
        // The exit was posted, so its board may already have been replaced. If board 1 posts its
        // exit and board 2 is up when it arrives, the serials differ and board 2 stays.
        if (m_pBoard && m_pBoard->Serial() == wParam) {
            CloseBoard();
        }
        return 0;
    }
    return CPdsCtrl::WindowProc(msg, wParam, lParam);
}

int CRerivReviewCtrl::OnCreate() {
    // CPdsCtrl::OnCreate is passed over on purpose: the list windows are created below with the
    // review's own bitmaps, labels and tips.
    CListBaseCtrl::OnCreate();
    const std::vector<std::string> labels(std::begin(kLabels), std::end(kLabels));
    const std::vector<std::string> tips(std::begin(kTips), std::end(kTips));
    return CreateListWindows(m_nServiceType, this, kListBitmap, kListButtons, kRowBitmap, labels, tips, 0, 0,
                             TRUE)
               ? 0
               : -1;
}

void CRerivReviewCtrl::OnDestroy() {
    // The board goes first, while the control can still raise the event that turns the game-room
    // stream off.
    DeleteBoard();
    CPdsCtrl::OnDestroy();
}

void CRerivReviewCtrl::resizeEvent(QResizeEvent* event) {
    CPdsCtrl::resizeEvent(event);
    // The board covers the control while it exists.
    if (m_pBoard && m_pBoard->Window()) {
        m_pBoard->Window()->setGeometry(rect());
    }
}

// Commands.

BOOL CRerivReviewCtrl::OnCommandId(UINT id) {
    // The ids 151 to 157 have meanings of their own here; others keep those of the file room.
    if (id < 151 || id > 157) {
        return CPdsCtrl::OnCommandId(id);
    }
    switch (id) {
    case 151:
        ViewSelected(TRUE);
        break;
    case 152:
        PopupMenu(227, 2);
        break;
    case 153:
        MoveToItemInList();
        break;
    case 154:
        RequestFirstPage();
        break;
    case 155:
        RequestNextListPage();
        break;
    case 156:
        ShowCaptureMenu();
        break;
    default:
        // Only 157 gets here, since the range check let nothing else through.
        CloseService();
        // The control is gone once the service ends.
        return TRUE;
    }
    // Goes to CListBaseCtrl and not to CPdsCtrl, which would act on the same id again in its own
    // way; 153, for one, registers a file there.
    return CListBaseCtrl::OnCommandId(id);
}

void CRerivReviewCtrl::GetOperatorMenu(int& menuOut, int& subOut, int, int) {
    menuOut = -1;
    subOut = -1;
}

void CRerivReviewCtrl::FindById() {
    RunQuery(kPlayerLabel, kPlayerCaption, 5, TRUE, kItemRequest);
}

// The flag is ignored, as a game opens on the board and not in a text view. The request only asks
// for the replay; the board comes up when OnSvcData receives the "START" answer.
void CRerivReviewCtrl::ViewSelected(BOOL) {
    CSortListCtrl* list = ReportList();
    if (!CheckSelection(list, FALSE, std::string())) {
        return;
    }
    m_nCurrentRow = list->GetLastSelected();
    // A copy goes into the key lookup, so m_nCurrentRow stays on the chosen row.
    int row = m_nCurrentRow;
    std::string key;
    GetSelectedKeys(list, row, m_nKeyColumn, key, kGameKeySize, FALSE);
    if (key.empty()) {
        return;
    }
    // Game 4 of board 3 is asked for as "RET|3|4|".
    SendRequest("RET|" + std::to_string(m_nBoardNumber) + "|" + key + "|", kItemRequest);
    MarkRead(FALSE);
}

void CRerivReviewCtrl::UpdateToolbars() {
    CPdsCtrl::UpdateToolbars();
    if (m_pBoard) {
        m_pBoard->PostToControl(WM_IDLEUPDATECMDUI, 0, 0);
    }
}

// Host data.

void CRerivReviewCtrl::OnSvcData(WPARAM letter, LPARAM lParam) {
    // An answer ends the wait for a request, but the lock stays while a picture is loading or an
    // upload is pending.
    if (!m_bPictureLoading && m_bBusy && !m_bUploadPending) {
        ReleaseLock();
    }
    // Reading does not take the record out of the buffer: the cases handled here release it by its
    // size, and the default case leaves it for CPdsCtrl to read.
    const std::string record = ReadRecord(0);
    if (record.empty()) {
        return;
    }
    switch (static_cast<char>(letter)) {
    case 'A':
        Release(record.size());
        if (record.find("BADUKREVIEW") == std::string::npos) {
            ShowMessage(kBadScript, platform::MB_ICONINFORMATION);
            // The close is posted, so this handler returns before the control goes away.
            PostMessage(WM_COMMAND, 157, 0);
            return;
        }
        RequestListHeader(1, kBoardListHeader);
        return;
    case 'O':
        Release(record.size());
        if (record.find("START") == std::string::npos) {
            ShowMessage(kSystemFault, platform::MB_ICONINFORMATION);
            PostMessage(WM_COMMAND, 157, 0);
            return;
        }
        StartBoard();
        return;
    default:
        CPdsCtrl::OnSvcData(letter, lParam);
        return;
    }
}

// The board.

void CRerivReviewCtrl::StartBoard() {
    // A new "START" replaces a board that is still up, and this also ends the stream the old one
    // may have left on.
    DeleteBoard();
    m_pBoard = std::make_unique<CReriv>([this](UINT controlId, DISPID id, std::span<Variant> args) {
        return OnBoardEvent(controlId, id, args);
    });
    if (!m_pBoard->Create(TRUE, QRect(), this, IDC_BOARD)) {
        // On failure the board is dropped and never marked active, so the list goes on taking the
        // host's traffic.
        m_pBoard.reset();
        ShowMessage(kNoBoard, platform::MB_ICONINFORMATION);
        return;
    }
    // The board was created with an empty rectangle and resizeEvent only follows later changes, so
    // it gets its first size here.
    m_pBoard->Window()->setGeometry(rect());
    m_pBoard->Window()->raise();
    m_pBoard->CmdLineMsg("-V");
    m_bBoardActive = true;
}

HRESULT CRerivReviewCtrl::OnBoardEvent(UINT, DISPID id, std::span<Variant> args) {
    if (id == ServiceEvent::EventServiceExit) {
        // The board raises this event from its own code, so deleting it here would destroy an
        // object still in use; the posted message lets the call return first.
        PostMessage(WM_HOSTEDEXIT, m_pBoard ? m_pBoard->Serial() : 0, 0);
        return S_OK;
    }
    if (std::find(kPassedEvents.begin(), kPassedEvents.end(), id) == kPassedEvents.end()) {
        return S_FALSE;
    }
    // The control only notes the stream's state and still passes the event on: arguments 4 and 1
    // set the flag, 4 and 2 clear it, and another mode leaves it as it was.
    if (id == ServiceEvent::EventServiceStatus && LongArg(args, 0) == kGameRoomStream) {
        const long mode = LongArg(args, 1);
        if (mode == kStatusSet || mode == kStatusClear) {
            m_bBoardStream = mode == kStatusSet;
        }
    }
    return FireEvent(id, args);
}

void CRerivReviewCtrl::CloseBoard() {
    DeleteBoard();
    update();
}

void CRerivReviewCtrl::DeleteBoard() {
    m_bBoardActive = false;
    m_pBoard.reset();
    // Looked at only after the board is destroyed: if the board turns the stream off on its way
    // out, OnBoardEvent has cleared the flag and no second clear is sent.
    if (m_bBoardStream) {
        // Left on, the host's frames would all go to a terminal ring nobody reads.
        m_bBoardStream = false;
        FireServiceStatus(kGameRoomStream, kStatusClear, 0);
    }
}
