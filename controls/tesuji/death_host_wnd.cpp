// death_host_wnd.cpp: record joining, file notices and the service's end.
#include "controls/tesuji/death_host_wnd.h"

#include "controls/tesuji/control_pad.h"
#include "controls/tesuji/death_list.h"
#include "controls/tesuji/death_message_dlg.h"
#include "controls/tesuji/reriv_frame.h"
#include "controls/tesuji/tesuji_ctrl.h"
#include "controls/tesuji/tesuji_registry.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cstdint>

namespace tesuji {

namespace {

// Takes the host's messages for the control and turns them into actions on the problem window.
// WindowProc sends list, content and dialog messages to JoinRecord, which gathers pieces per kind,
// these values being the indexes into m_pieces. File notices open a problem, and the exit message
// closes the control. Each handler fetches the data from the control, reports how much it used,
// and ends the control's wait once its answer is complete.
enum RecordKind { kContent = 0, kList = 1, kDialog = 2 };

constexpr int kDialogMessageMs = 3000;

} // namespace

CDeathHostWnd::CDeathHostWnd(CTesujiCtrl& control) : m_control(control), m_font(DeathFont()) {
    m_scoreSection = ScoreSection(ReadRegString("Services", platform::Utf8ToCp949("회원번호")));
    m_score.ReadTotals(TesujiProfile(), m_scoreSection);
}

// The flag is cleared first, for handlers still waiting in a message box. The problem window goes
// next, while the members it reaches through this object still exist, and the totals are written
// last.
CDeathHostWnd::~CDeathHostWnd() {
    *m_alive = false;
    delete m_pFrame.data();
    m_score.WriteTotals(TesujiProfile(), m_scoreSection);
}

void CDeathHostWnd::Create() {
    m_pFrame = new CRerivFrame(*this, &m_control);
    m_pFrame->Create();
}

LRESULT CDeathHostWnd::WindowProc(UINT msg, WPARAM, LPARAM lParam) {
    const TesujiMessages& messages = Messages();
    if (msg == messages.WM_INFOCONTENT) {
        JoinRecord(kContent, lParam);
    } else if (msg == messages.WM_INFOLIST) {
        JoinRecord(kList, lParam);
    } else if (msg == messages.WM_INFODIALOG) {
        JoinRecord(kDialog, lParam);
    } else if (msg == messages.WM_INFOMMFILE) {
        OnFileNotice(lParam);
    } else if (msg == messages.WM_INFOEXIT) {
        OnExit();
    }
    return 0;
}

void CDeathHostWnd::JoinRecord(int kind, LPARAM lParam) {
    char* data = nullptr;
    LONG length = 0;
    m_control.FireGetSvcData(&data, &length, 1);
    CRecordPieces& pieces = m_pieces[kind];
    std::optional<std::string> record;
    const long consumed = pieces.Deliver(data, length, lParam, record);
    // Used bytes are reported even when the record is still incomplete; the wait then goes on
    // until the last piece.
    if (consumed > 0) {
        m_control.FireUpdateSvcData(consumed);
    }
    if (!record) {
        return;
    }
    // The keyword is copied before the pieces are emptied, and they are emptied before the record
    // is handled, so a record arriving during the message box below starts afresh.
    const std::string keyword = pieces.Keyword();
    pieces.Empty();
    if (kind == kList) {
        if (!record->empty() && keyword == "DEATHLIST" && Frame()) {
            Frame()->ControlPad().OnDeathList(*record);
        }
    } else if (kind == kDialog) {
        if (keyword == "A" || keyword == "B" || keyword == "C" || keyword == "D") {
            const std::vector<std::string> fields = RecordFields(*record);
            if (fields.size() > 1 && !fields[1].empty()) {
                // A local copy of the pointer keeps the flag readable after this window has been
                // deleted.
                const std::shared_ptr<bool> alive = m_alive;
                ShowTimedMessage(fields[1], Frame(), kDialogMessageMs);
                if (!*alive) {
                    return; // the service ended meanwhile, and with it every wait
                }
            }
        }
    }
    m_control.EndWait();
}

void CDeathHostWnd::OnFileNotice(LPARAM lParam) {
    char* data = nullptr;
    LONG length = 0;
    m_control.FireGetSvcData(&data, &length, 1);
    // The piece's length is in bits 16-31 of lParam: 0x00200001 means 32 bytes, cut to 20 if the
    // control holds only 20.
    const long chunk = static_cast<long>((static_cast<std::uint64_t>(lParam) >> 16) & 0xFFFF);
    const long taken = data && length > 0 ? std::min<long>(chunk, length) : 0;
    const std::string text = taken > 0 ? std::string(data, static_cast<std::size_t>(taken)) : std::string();
    m_control.FireUpdateSvcData(taken);
    // The text ends at its first NUL; without one, find gives npos and substr keeps everything.
    const std::vector<std::string> fields = RecordFields(text.substr(0, text.find('\0')));
    // Any other notice returns here with the wait still running.
    if (fields.empty() || platform::AsciiUpper(fields[0]) != "B") {
        return;
    }
    if (Frame() && fields.size() > 1) {
        // Only a problem file the driver stored in the cache folder is opened.
        if (const auto path = NoticedProblemPath(ReadRegString("Path", "ImageOnDir"), fields[1])) {
            Frame()->OpenProblem(path->string());
        }
    }
    m_control.EndWait();
}

void CDeathHostWnd::OnExit() {
    char* data = nullptr;
    LONG length = 0;
    m_control.FireGetSvcData(&data, &length, 1);
    if (length > 0) {
        m_control.FireUpdateSvcData(length);
    }
    // Closing the control deletes this window: only the control is used afterwards.
    const QPointer<CTesujiCtrl> control(&m_control);
    control->SendMessage(WM_CLOSE);
    // The pointer is null if closing deleted the control.
    if (control) {
        control->EndWait();
    }
}

} // namespace tesuji
