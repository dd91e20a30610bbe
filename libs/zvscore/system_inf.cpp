// system_inf.cpp: the members of CSystemInf.
#include "zvscore/system_inf.h"

#include "zvscore/browser_interface.h"
#include "zvscore/cache_mgr.h"
#include "zvscore/frame_mgr.h"
#include "zvscore/frame_obj.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/stream_mgr.h"
#include "zvscore/system_info.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_wnd.h"

#include "platform/prompt/prompt.h"

#include <QApplication>

namespace {

// The cache folder of a slot, whatever the owner.
template <const char* (CCacheMgr::*Get)() const> std::string Slot(CFrameObj&) {
    // The frame parameter exists only to fit the Reader binding; the folder comes from the one
    // shared cache manager.
    return (ZVSMgr::GetCacheMgr()->*Get)();
}

// Accepts a frame id or a frame name from a script and searches through the window manager, not
// just the caller's own frame manager. Null if the value is neither or no frame matches.
CFrameObj* SearchAnyFrame(const Variant& name) {
    InfName named;
    if (!ReadInfName(name, &named)) {
        return nullptr;
    }
    CSpawnZVSMgr* windows = ZVSMgr::GetSpawnZVSMgr();
    return named.byId ? windows->SearchFrame(static_cast<short>(named.id))
                      : windows->SearchFrame(named.name.c_str());
}

// Page content may ask for OK, OK/Cancel or Yes/No with the information or question icon only: it must
// not pass for the system's own warnings.
UINT PageBoxStyle(int style) {
    // The style is split into its button and icon fields and rebuilt from nothing, so other bits,
    // such as the default button, are lost. MB_YESNO with MB_ICONWARNING becomes plain MB_YESNO;
    // MB_YESNOCANCEL with MB_ICONQUESTION becomes MB_OK with MB_ICONQUESTION.
    const UINT buttons = static_cast<UINT>(style) & platform::MB_TYPEMASK;
    const UINT icon = static_cast<UINT>(style) & platform::MB_ICONMASK;
    UINT type =
        (buttons == platform::MB_OKCANCEL || buttons == platform::MB_YESNO) ? buttons : platform::MB_OK;
    if (icon == platform::MB_ICONQUESTION || icon == platform::MB_ICONINFORMATION) {
        type |= icon;
    }
    return type;
}

} // namespace

using inf::Method;
using inf::Reader;

// Binds the names scripts use to the code behind them. Method entries call a member of this class;
// Reader entries have no member here and go through Slot to a getter of the cache manager. A
// method that is only declared in the class is not in this table, so a new one needs an entry too.
const InfClass CSystemInf::kClass{
    "CSystemInf",
    nullptr,
    {
        Method<&CSystemInf::OnRedraw>("OnRedraw"),
        Method<&CSystemInf::OnNextPage>("OnNextPage"),
        Method<&CSystemInf::OnPrevPage>("OnPrevPage"),
        Method<&CSystemInf::OnGotoPage>("OnGotoPage"),
        Method<&CSystemInf::OnFirstPage>("OnFirstPage"),
        Method<&CSystemInf::OnLastPage>("OnLastPage"),
        Method<&CSystemInf::OnPlayMIDI>("OnPlayMIDI"),
        Method<&CSystemInf::OnPlayWAVE>("OnPlayWAVE"),
        Method<&CSystemInf::OnPlayMP3>("OnPlayMP3"),
        Method<&CSystemInf::OnStopMIDI>("OnStopMIDI"),
        Method<&CSystemInf::OnStopWAVE>("OnStopWAVE"),
        Method<&CSystemInf::OnStopMP3>("OnStopMP3"),
        Method<&CSystemInf::OnSendBrowser>("OnSendBrowser"),
        Method<&CSystemInf::GetFrame>("GetFrame"),
        Method<&CSystemInf::SetDisplay>("SetDisplay"),
        Method<&CSystemInf::SetWait>("SetWait"),
        Method<&CSystemInf::OnSystemExit>("OnSystemExit"),
        Reader<CFrameObj, std::string, &Slot<&CCacheMgr::GetIMGDir>>("GetIMGDir"),
        Reader<CFrameObj, std::string, &Slot<&CCacheMgr::GetZVSDir>>("GetZVSDir"),
        Reader<CFrameObj, std::string, &Slot<&CCacheMgr::GetOCLDir>>("GetOCLDir"),
        Reader<CFrameObj, std::string, &Slot<&CCacheMgr::GetCDPath>>("GetCDPath"),
        Method<&CSystemInf::OnBackPage>("OnBackPage"),
        Reader<CFrameObj, std::string, &Slot<&CCacheMgr::GetCTNDir>>("GetCTNDir"),
        Reader<CFrameObj, std::string, &Slot<&CCacheMgr::GetMOVDir>>("GetMOVDir"),
        Reader<CFrameObj, std::string, &Slot<&CCacheMgr::GetSUDDir>>("GetSUDDir"),
        Reader<CFrameObj, std::string, &Slot<&CCacheMgr::GetTXTDir>>("GetTXTDir"),
        Reader<CFrameObj, std::string, &Slot<&CCacheMgr::GetMIDDir>>("GetMIDDir"),
        Method<&CSystemInf::OnMsgBox>("OnMsgBox"),
        Method<&CSystemInf::IsOnLine>("IsOnLine"),
        Method<&CSystemInf::FindFirstFrameID>("FindFirstFrameID"),
        Method<&CSystemInf::FindNextFrameID>("FindNextFrameID"),
        Method<&CSystemInf::GetFrameNameByFID>("GetFrameNameByFID"),
        Method<&CSystemInf::GetFrameFIDByName>("GetFrameFIDByName"),
        Method<&CSystemInf::OnCloseFrame>("OnCloseFrame"),
        Method<&CSystemInf::OnCloseFrameEx>("OnCloseFrameEx"),
        Method<&CSystemInf::OnOpenFrame>("OnOpenFrame"),
        Method<&CSystemInf::OnOpenFrameEx>("OnOpenFrameEx"),
        Method<&CSystemInf::OnNewFrame>("OnNewFrame"),
        Method<&CSystemInf::SetTotalFrameSize>("SetTotalFrameSize"),
    }};

// Can be null, so the script methods test it before acting and otherwise do nothing or return
// their failure value.
CFrameObj* CSystemInf::Frame() const {
    return Owner<CFrameObj>();
}

// Null both without an owning frame and when that frame has no manager; callers need just the one
// test.
CFrameMgr* CSystemInf::Frames() const {
    const CFrameObj* frame = Frame();
    return frame != nullptr ? frame->GetFrameMgr() : nullptr;
}

void CSystemInf::OnRedraw() {
    if (CFrameObj* frame = Frame()) {
        frame->UpdateRect(nullptr);
    }
}

// The page methods pass the request to the owning frame, so a script turns the pages of its own
// frame, not of another.
void CSystemInf::OnNextPage() {
    if (CFrameObj* frame = Frame()) {
        frame->ZMLOP_NextPage();
    }
}

void CSystemInf::OnPrevPage() {
    if (CFrameObj* frame = Frame()) {
        frame->ZMLOP_PrevPage();
    }
}

void CSystemInf::OnGotoPage(short page) {
    if (CFrameObj* frame = Frame()) {
        frame->ZMLOP_GotoPage(page);
    }
}

void CSystemInf::OnFirstPage() {
    if (CFrameObj* frame = Frame()) {
        frame->ZMLOP_FirstPage();
    }
}

void CSystemInf::OnLastPage() {
    if (CFrameObj* frame = Frame()) {
        frame->ZMLOP_LastPage();
    }
}

void CSystemInf::OnBackPage() {
    if (CFrameObj* frame = Frame()) {
        frame->ZMLOP_BackPage();
    }
}

// The frame serves only as a gate here: the sound is played by the shared resource manager, which
// is not told which frame asked. The other sound methods work the same way.
void CSystemInf::OnPlayMIDI(std::string name, short repeat) {
    if (Frame() != nullptr) {
        ZVSMgr::GetResourceMgr()->OpPlayMidi(name.c_str(), repeat);
    }
}

void CSystemInf::OnPlayWAVE(std::string name, bool wait) {
    if (Frame() != nullptr) {
        ZVSMgr::GetResourceMgr()->OpPlayWave(name.c_str(), wait ? 1 : 0);
    }
}

void CSystemInf::OnPlayMP3(std::string name, bool afterDownload) {
    if (Frame() != nullptr) {
        ZVSMgr::GetResourceMgr()->OpPlayMP3(name.c_str(), afterDownload ? 1 : 0, 10000);
    }
}

// Neither a name nor a frame is passed, so a script cannot choose which sound to stop.
void CSystemInf::OnStopMIDI() {
    if (Frame() != nullptr) {
        ZVSMgr::GetResourceMgr()->OpStopMidi();
    }
}

void CSystemInf::OnStopWAVE() {
    if (Frame() != nullptr) {
        ZVSMgr::GetResourceMgr()->OpStopWave();
    }
}

void CSystemInf::OnStopMP3() {
    if (Frame() != nullptr) {
        ZVSMgr::GetResourceMgr()->OpStopMP3();
    }
}

void CSystemInf::OnSendBrowser(std::string command) {
    if (CFrameObj* frame = Frame()) {
        frame->ZMLOP_SendBrowser(command.c_str());
    }
}

// Without an owner the script gets null. A search that finds nothing passes null to
// CreateObjectInf, which then decides the result.
std::shared_ptr<IDispatch> CSystemInf::GetFrame(Variant name) {
    return Frame() != nullptr ? CreateObjectInf(SearchAnyFrame(name)) : nullptr;
}

// Sets the engine-wide paint flag, not one for this frame, and returns the old value so that a
// script can put it back afterwards. False also comes back when there is no owner, in which case
// the flag is unchanged.
bool CSystemInf::SetDisplay(bool on) {
    if (Frame() == nullptr) {
        return false;
    }
    CSystemInfo* info = ZVSMgr::GetSystemInfo();
    const int previous = info->IsDisplay();
    info->SetDisplay(on ? 1 : 0);
    return previous != 0;
}

// The flag is shared by the whole engine. Repeating the current value does nothing, and
// CStreamMgr::Cancel with a negative argument clears the flag whoever set it.
void CSystemInf::SetWait(bool wait) {
    if (Frame() != nullptr) {
        ZVSMgr::GetSystemInfo()->SetInputWait(wait ? 1 : 0);
    }
}

void CSystemInf::OnSystemExit() {
    if (Frame() != nullptr) {
        ZVSMgr::GetBrwIntface()->OnSystemExit();
    }
}

// Returns -1 if no box was shown for want of an owner, otherwise the value the message box gives.
int CSystemInf::OnMsgBox(std::string text, std::string caption, int style) {
    if (Frame() == nullptr) {
        return -1;
    }
    // The script's style never reaches the box directly; PageBoxStyle narrows it first.
    return platform::MessageBox(QApplication::activeWindow(), text, caption, PageBoxStyle(style));
}

// True while downloads are pending in the stream queue. It says nothing about the network
// connection: with an empty queue it is false.
bool CSystemInf::IsOnLine() {
    return Frame() != nullptr && ZVSMgr::GetStreamMgr()->GetStreamNum() != 0;
}

// Walks the frames of the owner's own manager, unlike GetFrame and OnCloseFrame, which search
// through the window manager. The script passes the id it gets here to FindNextFrameID to go on.
short CSystemInf::FindFirstFrameID() {
    const CFrameMgr* frames = Frames();
    return frames != nullptr ? static_cast<short>(frames->FindFirstFrameID()) : -1;
}

short CSystemInf::FindNextFrameID(short id) {
    const CFrameMgr* frames = Frames();
    return frames != nullptr ? static_cast<short>(frames->FindNextFrameID(id)) : -1;
}

// An unknown id and a missing manager both give an empty string.
std::string CSystemInf::GetFrameNameByFID(short id) {
    const CFrameMgr* frames = Frames();
    const CFrameObj* named = frames != nullptr ? frames->GetFrameObj(id) : nullptr;
    return named != nullptr ? named->GetName() : std::string();
}

// The reverse of GetFrameNameByFID, within the same manager; -1 if no frame has the name.
short CSystemInf::GetFrameFIDByName(std::string name) {
    const CFrameMgr* frames = Frames();
    const CFrameObj* named = frames != nullptr ? frames->GetFrameObj(name.c_str()) : nullptr;
    return named != nullptr ? static_cast<short>(named->GetFID()) : -1;
}

void CSystemInf::OnCloseFrame(Variant name) {
    OnCloseFrameEx(std::move(name), false);
}

// Whether the script gave a name or an id, the frame is found first and then deleted by its own
// FID. If nothing matches, the call has no effect.
void CSystemInf::OnCloseFrameEx(Variant name, bool sync) {
    if (Frame() == nullptr) {
        return;
    }
    if (const CFrameObj* target = SearchAnyFrame(name)) {
        ZVSMgr::GetSpawnZVSMgr()->DeleteFrame(target->GetFID(), sync ? 1 : 0);
    }
}

// The short form: value 1, no title and not synchronous.
short CSystemInf::OnOpenFrame(std::string file, short id, short kind) {
    return OnOpenFrameEx(std::move(file), id, kind, 1, std::string(), false);
}

short CSystemInf::OnOpenFrameEx(std::string file, short id, short kind, short value, std::string title,
                                bool sync) {
    CFrameMgr* frames = Frames();
    if (frames == nullptr) {
        return -1;
    }
    CSpawnZVSMgr* windows = ZVSMgr::GetSpawnZVSMgr();
    // An empty title is passed on as null. The pointer looks into the title parameter, so title
    // must stay unchanged until the last call below.
    const char* caption = title.empty() ? nullptr : title.c_str();
    CZVSWnd* wnd = frames->GetParentWnd();
    // Kind 2 asks for a window of its own: it is created from the current parent window, and the
    // frame is then made inside it as kind 0. Other kinds reach CreateFrame unchanged, with the
    // current parent window.
    if (kind == 2) {
        wnd = windows->CreateSpawnZVS(wnd, 1, caption);
        kind = 0;
    }
    return static_cast<short>(
        windows->CreateFrame(wnd, file.c_str(), kind, id, value, caption, sync ? 1 : 0));
}

// Does nothing if there is no frame manager or it has no parent window.
void CSystemInf::OnNewFrame(bool sync) {
    const CFrameMgr* frames = Frames();
    CZVSWnd* wnd = frames != nullptr ? frames->GetParentWnd() : nullptr;
    if (wnd == nullptr) {
        return;
    }
    // A sent message is handled before the script continues; a posted one waits in the queue, so
    // the script goes on first.
    if (sync) {
        wnd->SendMessage(WM_ZVS_NEWFRAME, 0, 0);
    } else {
        wnd->PostMessage(WM_ZVS_NEWFRAME, 0, 0);
    }
}

// Applies to the manager that holds the owning frame, not to that frame alone.
void CSystemInf::SetTotalFrameSize(short width, short height) {
    if (CFrameMgr* frames = Frames()) {
        frames->SetTFrameSize(width, height);
    }
}
