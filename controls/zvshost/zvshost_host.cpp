// zvshost_host.cpp: the presentation-service control between engine and host: the engine's requests
// (WM_ZVS_HOSTREQUEST) become host requests and events, and the host's data letters are pulled from
// the service-data ring and fed to the engine, with owner slot 5 of the host's lock held meanwhile.
#include "controls/zvshost/host_file_record.h"
#include "controls/zvshost/zvshost_ctrl.h"
#include "controls/zvshost/zvshost_interface.h"

#include <QString>
#include <filesystem>

using namespace ZvshostEvents;

namespace {

// The memory-transfer phase is module-wide: 0 before a memory stream's first piece reached the
// engine, 1 after it.
int gTransferPhase = 0;

// Carries each engine request to the host and brings the answer back. OnHostRequest sorts requests
// by code, and RequestFile records the stream id, then takes the lock and sets m_bBusy if they are
// not yet held. Answers enter through RecvMsg or DMRecvServiceMsg, and OnHostEvent picks a handler
// by letter. The handlers alternate Pull and Release, so each piece reaches the engine before the
// host is told it is used up. The handlers that finish a load drop the lock and m_bBusy, and call
// EndOfLoad only once the engine's queue is empty.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

bool QueueEmpty(const CZvsEngine& engine) {
    return engine.GetStreamNum() == 0;
}

} // namespace

int CZvshostCtrl::GetTransferPhase() {
    return gTransferPhase;
}

LONG CZvshostCtrl::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    if (msg != kZvsHostEvent && msg != kZvsRecvOther) {
        return 0;
    }
    // The letter and its marks travel in 32 bits.
    const auto word = static_cast<WPARAM>(static_cast<std::uint32_t>(wParam));
    // With the service mark removed, both entry points compare alike: 0x80000047 and 0x47 both
    // give 'G'.
    const WPARAM letter = word & ~kZvsServiceMsgBit;
    // Worked out before the message goes out, because a synchronous send can run the handler and
    // change the queue before it returns.
    const LONG result = (letter == 'G' || letter == 'b') && !QueueEmpty(*m_pEngine) ? 1 : 0;
    if (send == 1) {
        SendMessage(static_cast<UINT>(msg), word, lParam);
    } else {
        PostMessage(static_cast<UINT>(msg), word, lParam);
    }
    return result;
}

LONG CZvshostCtrl::DMRecvServiceMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    return RecvMsg(msg, wParam | kZvsServiceMsgBit, lParam, send);
}

// Returns 0 when the host leaves a null pointer or a length of zero or less, and the draining
// loops rely on that to stop.
long CZvshostCtrl::Pull(short option, char** data) {
    *data = nullptr;
    LONG length = 0;
    EventGetSvcData::Fire(*this, Address(data), Address(&length), option);
    return *data != nullptr && length > 0 ? length : 0;
}

void CZvshostCtrl::Release(long length) {
    EventUpdateSvcData::Fire(*this, static_cast<LONG>(length));
}

void CZvshostCtrl::OnHostEvent(WPARAM wParam, LPARAM lParam) {
    const bool fromService = (wParam & kZvsServiceMsgBit) != 0;
    const WPARAM letter = wParam & ~kZvsServiceMsgBit;
    const bool last = LOWORD(static_cast<std::uintptr_t>(lParam)) == 'G';
    switch (letter) {
    case 'G':
        OnMemoryData(last, fromService);
        return;
    case 'H':
        OnRecordData(last);
        return;
    case 'Q':
        OnTransferFailed(fromService);
        break;
    case 'b':
        OnFileWritten(fromService);
        return;
    case 's':
        OnOperandData(last);
        return;
    default:
        break;
    }
    // Letters without a handler, and 'Q' after its handling here, go on to the host without the
    // mark; those that came from the service are not sent back.
    if (!fromService) {
        EventSendMsg::Fire(*this, 2, kZvsHostEvent, letter, lParam, 0);
    }
}

// An ordinary letter moves at most one piece, while the last one drains the ring and closes the
// stream. Two ordinary pieces followed by a last letter with one more reach the engine with phases
// 0, 1 and 1, then 2 with no data.
void CZvshostCtrl::OnMemoryData(bool last, bool fromService) {
    char* data = nullptr;
    if (!last) {
        if (const long length = Pull(1, &data); length > 0) {
            m_pEngine->SendFileDataToClient(0, gTransferPhase, data, length, m_nLastStreamID);
            gTransferPhase = 1;
            Release(length);
        }
        return;
    }
    for (long length = Pull(1, &data); length > 0; length = Pull(1, &data)) {
        m_pEngine->SendFileDataToClient(0, gTransferPhase, data, length, m_nLastStreamID);
        Release(length);
    }
    // The closing call is made even if nothing was pulled, and the queue is tested only after it
    // because the call may change the queue.
    m_pEngine->SendFileDataToClient(0, 2, nullptr, 0, m_nLastStreamID);
    gTransferPhase = 0;
    ReleaseLock();
    m_bBusy = false;
    if (QueueEmpty(*m_pEngine)) {
        EndOfLoad(!fromService);
    }
}

void CZvshostCtrl::OnRecordData(bool last) {
    char* data = nullptr;
    if (!last) {
        if (const long length = Pull(1, &data); length > 0) {
            m_pEngine->PutZVSRecordData(data, static_cast<int>(length), 0);
            Release(length);
        }
        return;
    }
    for (long length = Pull(1, &data); length > 0; length = Pull(1, &data)) {
        m_pEngine->PutZVSRecordData(data, static_cast<int>(length), 0);
        Release(length);
    }
    // The end mark travels in a call of its own, so it arrives even when the last letter brought
    // no data.
    m_pEngine->PutZVSRecordData(nullptr, 0, 1);
}

void CZvshostCtrl::OnTransferFailed(bool fromService) {
    // With no request outstanding there is nothing to fail, so the engine, the lock and the busy
    // flag stay untouched.
    if (QueueEmpty(*m_pEngine)) {
        return;
    }
    m_pEngine->TransferFail(-1);
    // The frame never stays disabled: the lock goes with busy.
    if (m_bBusy) {
        m_bBusy = false;
        ReleaseLock();
    }
    // A failed last request is the load's last answer too: the load ends as after a last part.
    if (QueueEmpty(*m_pEngine)) {
        EndOfLoad(!fromService);
    }
}

// Accepts only a file lying directly in one of the three folders: with a folder /c/img,
// /c/img/a.gif passes and /c/img/sub/a.gif does not. Any ".." in the text is refused, even inside
// a file name.
bool CZvshostCtrl::PathInCache(const std::string& path) const {
    if (path.find("..") != std::string::npos) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::path(path).parent_path(), error);
    if (error) {
        return false;
    }
    for (const std::string* dir : {&m_strImageOnDir, &m_strZvsDir, &m_strOclDir}) {
        // An unset folder must not take part, since a bare file name has an empty parent folder
        // that could match it.
        if (dir->empty()) {
            continue;
        }
        const std::filesystem::path cache = std::filesystem::weakly_canonical(*dir, error);
        if (!error && cache == folder) {
            return true;
        }
    }
    return false;
}

void CZvshostCtrl::OnFileWritten(bool fromService) {
    char* data = nullptr;
    const long length = Pull(0, &data);
    if (length == 0) {
        return;
    }
    const std::optional<ZvsFileRecord> record =
        ReadFileRecord(std::string_view(data, static_cast<std::size_t>(length)));
    // Released before the checks, so a record that is then rejected does not stay in the ring.
    Release(length);
    if (!record) {
        return;
    }
    const int part = FilePartOf(record->kind);
    if (part < 0 || !PathInCache(record->path)) {
        return;
    }
    m_pEngine->SendFileDataToClient(1, part, record->path.c_str(), record->size, m_nLastStreamID);
    // Part 2 ends a file's answer, but the lock stays while other requests are still queued.
    if (part == 2 && QueueEmpty(*m_pEngine)) {
        ReleaseLock();
        m_bBusy = false;
        EndOfLoad(!fromService);
    }
}

void CZvshostCtrl::OnOperandData(bool last) {
    char* data = nullptr;
    const long length = Pull(1, &data);
    // Called even when nothing was pulled, so that the last mark still reaches the engine.
    m_pEngine->PutVBOperandData(data, static_cast<int>(length), last ? TRUE : FALSE);
    Release(length);
}

// Engine requests.

LRESULT CZvshostCtrl::OnHostRequest(WPARAM wParam, LPARAM lParam) {
    // The low word is the code and the high word the stream: 0x0005012C is code 300 for stream 5.
    // For code 401 lParam is a flag, so text must not be read there.
    const WORD code = LOWORD(wParam);
    const WORD streamId = HIWORD(wParam);
    const char* text = reinterpret_cast<const char*>(lParam);
    switch (code) {
    case 300: // ZVSREQ_FILE
        RequestFile(streamId, text, 'b', true);
        break;
    case 302: // ZVSREQ_FRAMEFILE
        RequestFile(streamId, text, 'D', false);
        break;
    case 303: // ZVSREQ_GO
        if (QueueEmpty(*m_pEngine)) {
            EventDoGo::Fire(*this, Address(text != nullptr ? text : ""));
        }
        break;
    case 304: // ZVSREQ_MENU
        RequestMenu(text);
        break;
    case 305: // ZVSREQ_VBOP
        SendToHost(text, 's');
        break;
    case 306: // ZVSREQ_CANCEL
        EventSendMsg::Fire(*this, 1, kZvsCancelDownload, 'N', 0, 1);
        break;
    case 307: { // ZVSREQ_SYSOP
        const QString word = QString::fromLatin1(text != nullptr ? text : "").toUpper();
        if (word == QLatin1String("VESKEXIT")) {
            EventEndingNoticeProcessed::Fire(*this, TRUE);
        } else if (word == QLatin1String("VESKCONT")) {
            EventEndingNoticeProcessed::Fire(*this, FALSE);
        }
        break;
    }
    case 310: // ZVSREQ_RECORD
        SendToHost(text, 'F');
        break;
    case 400: // ZVSREQ_EXIT
        ExitNotice();
        break;
    case 401: // ZVSREQ_INPUTWAIT
        OnInputWait(lParam);
        break;
    default:
        break;
    }
    return 0;
}

// A request repeating the previous stream id is ignored. The id is stored before the name check,
// so a request refused for its empty name uses up its id as well.
void CZvshostCtrl::RequestFile(WORD streamId, const char* name, char letter, bool needsName) {
    if (static_cast<int>(streamId) == m_nLastStreamID) {
        return;
    }
    m_nLastStreamID = streamId;
    if (needsName && (name == nullptr || *name == '\0')) {
        return;
    }
    // The host's lock is counted, so requests that overlap share one TakeLock, to be matched by
    // one ReleaseLock.
    if (!m_bBusy) {
        TakeLock();
        m_bBusy = true;
    }
    SendToHost(name, letter);
}

// Looks only at the direct children of the current node; the first with the code wins, and no
// match does nothing.
void CZvshostCtrl::RequestMenu(const char* code) {
    if (!QueueEmpty(*m_pEngine) || pMenuItem == nullptr || code == nullptr) {
        return;
    }
    const int count = pMenuItem->GetCount();
    for (int i = 0; i < count; ++i) {
        CMenuItem* child = pMenuItem->GetItem(i);
        if (child != nullptr && child->m_strPageCode == code) {
            EventMenuClick::Fire(*this, Address(child));
            return;
        }
    }
}

void CZvshostCtrl::OnInputWait(LPARAM flag) {
    const bool wait = flag != 0;
    // Acts only on a change, so a wait that begins while a file request holds the lock does not
    // take it twice.
    if (wait == m_bBusy) {
        return;
    }
    m_bBusy = wait;
    if (wait) {
        TakeLock();
    } else {
        ReleaseLock();
    }
}
