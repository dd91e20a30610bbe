// stock_ctrl_host.cpp: the stock control's host side: letters to registered messages, the service
// start and its time-out, record blocks for the views, notices, code-file dates and downloads, and
// the requests.
#include "controls/stock/stock_ctrl.h"

#include "controls/stock/stock_app.h"
#include "controls/stock/stock_input_bar.h"
#include "controls/stock/stock_interface.h"
#include "controls/stock/stock_message.h"
#include "controls/stock/stock_notice_dlgs.h"
#include "controls/stock/stock_requests.h"
#include "controls/stock/stock_texts.h"
#include "controls/stock/stock_view.h"
#include "platform/text/cp949.h"

#include <cstdio>

using namespace StockEvents;

namespace {

LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// A letter's lParam holds two values: the low word is the block mark, the high word the byte
// count. For example, 0x00100047 is a last block ('G' is 0x47) of 16 bytes.
constexpr WORD kLastBlock = 'G';
constexpr std::size_t kShortNoticeLimit = 100;
// 'M' answers without the file asked for before the chain goes on without it.
constexpr int kFileMissLimit = 3;

bool IsLastBlock(LPARAM lParam) {
    return (lParam & 0xFFFF) == kLastBlock;
}

long BlockBytes(LPARAM lParam) {
    // The value is made unsigned before the shift, and the mask keeps 16 bits, so a count above
    // 0x7FFF does not turn negative.
    return static_cast<long>((static_cast<unsigned long>(lParam) >> 16) & 0xFFFF);
}

} // namespace

LONG CStockCtrl::RecvMsg(LONG msg, LONG wParam, LONG lParam, short send) {
    // Anything but a host event goes back out through SendMsg unchanged. Host events are
    // translated by letter into one of the application's messages, which WindowProc then hands to
    // its method.
    if (static_cast<UINT>(msg) != WM_HOSTEVENT) {
        SendMsg(2, msg, static_cast<WPARAM>(wParam), lParam, send);
        return 0;
    }
    const CStockApp& app = TheStockApp();
    UINT target = 0;
    switch (static_cast<char>(wParam)) {
    case '6':
        target = app.WM_INFOEXECSRT;
        break;
    case 'A':
        target = app.WM_INFOCONF;
        break;
    case 'L':
        target = app.WM_INFOLIST;
        break;
    case 'M':
        target = app.WM_INFOFILE;
        break;
    case 'Q':
        target = m_bExitPending ? 0 : app.WM_INFODIALOG;
        break;
    default:
        break;
    }
    // Zero marks a letter the control does not take, including 'Q' once an exit is pending.
    if (target == 0) {
        SendMsg(2, WM_HOSTEVENT, static_cast<WPARAM>(wParam), lParam, send);
        return 0;
    }
    // With send set, the letter is handled before this method returns. Otherwise it is queued, and
    // more data may be waiting by the time it is handled, which is why the handlers take no more
    // than the count in lParam.
    if ((send & 0xFFFF) != 0) {
        SendMessage(target, 0, lParam);
    } else {
        PostMessage(target, 0, lParam);
    }
    return 0;
}

std::string_view CStockCtrl::GetSvcData(short option) {
    // The event fills both variables through their addresses. The result refers to the data in
    // place and copies nothing, so callers read or append it before they call UpdateSvcData. No
    // data, or a length of zero or less, gives an empty view.
    char* data = nullptr;
    LONG length = 0;
    EventGetSvcData::Fire(*this, Address(&data), Address(&length), option);
    return data != nullptr && length > 0 ? std::string_view(data, static_cast<std::size_t>(length))
                                         : std::string_view();
}

void CStockCtrl::UpdateSvcData(long count) {
    EventUpdateSvcData::Fire(*this, static_cast<LONG>(count));
}

void CStockCtrl::SendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    EventSendMsg::Fire(*this, target, msg, wParam, lParam, send);
}

void CStockCtrl::DiscardData() {
    UpdateSvcData(static_cast<long>(GetSvcData(1).size()));
}

// --- service start ---

void CStockCtrl::OnExecStart() {
    // Whatever still waits is released first, so that old bytes do not stand in front of the
    // answer 'A'.
    DiscardData();
    // A repeated '6' starts the wait anew with the full 20 seconds.
    KillTimer(kResponseTimer);
    SetTimer(kResponseTimer, kResponseTimeoutMs);
}

void CStockCtrl::OnConfRecord(LPARAM lParam) {
    KillTimer(kResponseTimer);
    const std::string_view record = GetSvcData(0);
    // The answer must be exactly six bytes: the five letters in either case and a closing zero.
    // The size is tested first, so an empty record never reaches back(). The comparison is done
    // before the data is released.
    const bool confirmed =
        record.size() == 6 && record.back() == '\0' && platform::EqualsNoCase(record.substr(0, 5), "STOCK");
    // The block is released as the letter counts it, never beyond what waits.
    UpdateSvcData(std::min(BlockBytes(lParam), static_cast<long>(GetSvcData(1).size())));
    if (confirmed) {
        RequestCodeDates();
        return;
    }
    // The control stays open after a refusal, whereas the time-out in OnTimer ends the service.
    m_bBusy = false;
    StockMessageBox(this, stock_text::kCommFailure);
}

void CStockCtrl::OnTimer(UINT_PTR id) {
    if (id == kResponseTimer) {
        // The timer would go on ticking, so it is stopped before the message box opens; a further
        // tick could otherwise start this branch again.
        KillTimer(kResponseTimer);
        m_bBusy = false;
        StockMessageBox(this, stock_text::kTimeout);
        ExitService();
        return;
    }
    // A tick after auto refresh was switched off is stale; a tick while a request is out is skipped,
    // so that requests never overlap.
    if (id == kAutoRefreshTimer && m_bAutoRefresh && !m_bBusy) {
        ResetScreen();
        RequestScreen();
    }
}

// --- records ---

void CStockCtrl::OnListRecords(LPARAM lParam) {
    const bool last = IsLastBlock(lParam);
    const std::string_view pending = GetSvcData(1);
    const long count = std::min(BlockBytes(lParam), static_cast<long>(pending.size()));
    // After a packet error the remaining blocks of the transfer are released unread. The last
    // block ends this state and gives the input back.
    if (m_bDroppingTransfer) {
        UpdateSvcData(count);
        if (last) {
            m_bDroppingTransfer = false;
            EnableInput(true);
        }
        return;
    }
    // The bytes are copied into the utility's buffer before they are released to the host; the
    // order must not be turned round.
    if (!m_util.AppendData(pending.data(), static_cast<std::size_t>(count))) {
        CloseWait();
        UpdateSvcData(count);
        m_util.ClearData();
        m_bBusy = false;
        StockMessageBox(this, stock_text::kNoMemory, platform::MB_ICONWARNING, stock_text::kNoMemoryCaption);
        return;
    }
    UpdateSvcData(count);
    // CutRecords gets the control as its record sink, so OnDateRecord and OnScreenRecord are
    // called back from within this line.
    const CStockUtil::CutResult result = m_util.CutRecords(last, *this);
    if (result == CStockUtil::CutResult::PacketError) {
        CloseWait();
        m_bBusy = false;
        m_bDateRecord = false;
        // Dropping is needed only if more blocks of this transfer follow. Set on a last block, it
        // would swallow the next transfer instead.
        m_bDroppingTransfer = !last;
        if (last) {
            EnableInput(true);
        }
        StockMessageBox(this, stock_text::kBadPacket, platform::MB_ICONWARNING,
                        stock_text::kBadPacketCaption);
        return;
    }
    if (!last) {
        FocusInput();
        return;
    }
    CloseWait();
    m_util.ClearData();
    m_bBusy = false;
    // The flag is read and cleared in one step so that it counts for one transfer only. After a
    // date transfer the input stays disabled while files are fetched; CodeFilesReady enables it.
    // With no file to fetch, the screen is requested straight away.
    if (std::exchange(m_bDateRecord, false)) {
        if (!RequestNextCodeFile()) {
            CodeFilesReady();
        }
    } else {
        EnableInput(true);
    }
    FocusInput();
}

void CStockCtrl::OnDateRecord(std::string_view record, long bodyLength) {
    // The download flags and pending dates passed here drive the file requests that OnListRecords
    // starts once the last block is in.
    m_util.CheckCodeDates(Profile(), record, bodyLength, m_downloadFlags, m_pendingDates);
    m_bDateRecord = true;
}

void CStockCtrl::OnScreenRecord(StockView view, const char* record, long bodyLength) {
    // A record for a view that does not exist is dropped.
    if (CStockView* receiver = View(view)) {
        receiver->OnRecord(record, bodyLength);
    }
}

// --- notices ---

void CStockCtrl::OnNotice(LPARAM lParam) {
    const bool last = IsLastBlock(lParam);
    const std::string_view pending = GetSvcData(1);
    const long count = std::min(BlockBytes(lParam), static_cast<long>(pending.size()));
    if (pending.empty()) {
        m_util.ClearData();
        return;
    }
    if (!m_util.AppendData(pending.data(), static_cast<std::size_t>(count))) {
        CloseWait();
        UpdateSvcData(count);
        m_util.ClearData();
        m_bBusy = false;
        StockMessageBox(this, stock_text::kNoMemory, platform::MB_ICONWARNING, stock_text::kNoMemoryCaption);
        return;
    }
    UpdateSvcData(count);
    const auto notice = m_util.TakeNotice(last);
    // Without a notice to show, the appended bytes stay in m_util for the next block.
    if (!notice) {
        return;
    }
    const std::string& text = notice->first;
    // Length in bytes picks the window: 100 still goes to the short one, 101 to the long one. The
    // short window's text is replaced by each notice, while the long one collects them.
    if (text.size() <= kShortNoticeLimit) {
        if (!m_pShortNotice) {
            m_pShortNotice = std::make_unique<CStockShortNoticeDlg>(this);
        }
        // Leading blanks are cut off. Text made only of blanks finds no position, and substr would
        // throw for it, so an empty text is used.
        const std::size_t first = text.find_first_not_of(' ');
        m_pShortNotice->SetText(CStockUtil::NormalizeNewlines(
            first == std::string::npos ? std::string_view() : std::string_view(text).substr(first), 0));
        m_pShortNotice->show();
    } else {
        if (!m_pNotice) {
            m_pNotice = std::make_unique<CStockNoticeDlg>(this);
        }
        m_pNotice->AppendText(CStockUtil::NormalizeNewlines(text, 1));
        m_pNotice->show();
    }
    m_util.ConsumeData(notice->second);
    if (last) {
        CloseWait();
        // On screen 44 a notice can say that there are no records; view A is then told that its
        // data has ended.
        if (m_nScreen == 44 && View(StockView::A) != nullptr &&
            platform::ContainsText(text, stock_text::kNoRecords)) {
            View(StockView::A)->MarkEndOfData();
        }
        EnableInput(true);
        m_util.ClearData();
        m_bBusy = false;
    }
}

// --- code files ---

bool CStockCtrl::RequestNextCodeFile() {
    // The lowest flagged index is requested, one file per call. Its flag stays set until
    // OnFileDone clears it, so a call after a miss asks for the same file again.
    for (int i = 0; i < kCodeFileCount; ++i) {
        if (m_downloadFlags[static_cast<std::size_t>(i)]) {
            SendRequest(2, CStockUtil::CodeFileName(static_cast<StockCodeFile>(i)));
            return true;
        }
    }
    return false;
}

void CStockCtrl::CodeFilesReady() {
    // The input is enabled before the request because RequestScreen may send nothing when a
    // selection is missing; the user can then enter one. If it does send, it disables the input
    // again.
    EnableInput(true);
    RecalcLayout();
    update();
    RequestScreen();
}

void CStockCtrl::OnFileDone() {
    const std::string_view record = GetSvcData(0);
    if (record.empty()) {
        UpdateSvcData(0);
        return;
    }
    std::optional<StockCodeFile> arrived;
    // The fields are separated by '|': the first must be "T", the second names the file that
    // arrived.
    if (CStockUtil::Field(record, 0, '|') == "T") {
        arrived = CStockUtil::ArrivedCodeFile(CStockUtil::Field(record, 1, '|'));
    }
    const long length = static_cast<long>(record.size());
    if (arrived) {
        m_downloadFlags[*arrived] = false;
        // A file can arrive without a pending date, for instance after OnGetCodes; the stored date
        // is then left as it is.
        if (m_pendingDates[*arrived]) {
            CStockUtil::SetDate(Profile(), *arrived, *m_pendingDates[*arrived]);
            m_pendingDates[*arrived].reset();
        }
        m_nFileMisses = 0;
    } else {
        // The file asked for did not come: after a few tries it is given up, so that the chain of
        // downloads always ends; its date stays old, and it is asked for again at the next start.
        for (int i = 0; i < kCodeFileCount; ++i) {
            // The first flagged file is the one last requested, since RequestNextCodeFile picks in
            // the same order. Misses one and two leave the loop and ask for it again below; the
            // third clears its flag and moves on to the next file.
            if (!m_downloadFlags[static_cast<std::size_t>(i)]) {
                continue;
            }
            if (++m_nFileMisses >= kFileMissLimit) {
                m_nFileMisses = 0;
                m_downloadFlags[static_cast<std::size_t>(i)] = false;
                m_pendingDates[static_cast<std::size_t>(i)].reset();
                char message[256];
                std::snprintf(message, sizeof message, stock_text::kCodeFileMissingFormat,
                              CStockUtil::CodeFileName(static_cast<StockCodeFile>(i)));
                UpdateSvcData(length);
                m_bBusy = false;
                StockMessageBox(this, message);
                if (!RequestNextCodeFile()) {
                    CodeFilesReady();
                }
                FocusInput();
                return;
            }
            break;
        }
    }
    UpdateSvcData(length);
    // This has to come before the next request, because SendRequest sets the flag again for a
    // file; the other way round the control would look idle during a download.
    m_bBusy = false;
    if (!RequestNextCodeFile()) {
        CodeFilesReady();
    }
    FocusInput();
}

// --- requests ---

void CStockCtrl::SendRequest(int kind, const std::string& text) {
    char letter = 0;
    // Kind 2, a file request, sets the busy flag itself; callers of kind 1 set it beforehand. Any
    // other kind sends nothing.
    if (kind == 1) {
        letter = 'U';
    } else if (kind == 2) {
        letter = 'Q';
        m_bBusy = true;
    } else {
        return;
    }
    // The text is put out first, then the letter that announces it. The length counts the closing
    // zero, so a text of 4 characters is sent as 5 bytes.
    EventPutSvcData::Fire(*this, Address(text.c_str()), static_cast<LONG>(text.size() + 1));
    SendMsg(1, WM_HOSTCOMMAND, static_cast<WPARAM>(letter), 0, 0);
}

void CStockCtrl::RequestCodeDates() {
    const std::string frame = BuildStockFrame("S-RCD", CodeDatesBody());
    m_bBusy = true;
    SendRequest(1, frame);
    ShowWait(stock_text::kCodeQueryWait);
}

void CStockCtrl::RequestScreen() {
    // For input kind 5 the view may not exist yet, because the companies can be chosen after
    // CmdLineMsg has run. It must be there and placed before its records arrive.
    if (m_nInputKind == 5) {
        CreateScreenView();
        RecalcLayout();
    }
    const std::optional<std::string> parameter = ScreenParameter(m_nInputKind, m_selections);
    // Without a complete selection nothing is sent, and the input, the busy flag and the wait
    // window stay as they are.
    if (!parameter) {
        return;
    }
    const std::string frame = BuildStockFrame(
        "S-RST", ScreenRequestBody(m_nScreen, *parameter, RequestPage(m_nInputKind, m_paging)));
    // The input stays off until the answer is complete; OnListRecords or OnNotice turns it on
    // again. The busy flag meanwhile makes OnTimer skip its auto-refresh ticks.
    EnableInput(false);
    m_bBusy = true;
    SendRequest(1, frame);
    ShowWait("");
}

void CStockCtrl::ShowWait(const std::string& text) {
    // A wait window that is already open is reused and only gets the new text.
    if (!m_pWait) {
        m_pWait = std::make_unique<CStockWaitDlg>(this);
    }
    m_pWait->SetText(text);
    m_pWait->show();
}

void CStockCtrl::CloseWait() {
    // This does nothing when no wait window is open, so the handlers call it without a test.
    m_pWait.reset();
}
