// zvs_core_engine.cpp: the control's engine calls on ZVSCORE.
#include "controls/zvshost/zvs_core_engine.h"

#include "zvscore/browser_interface.h"
#include "zvscore/cache_mgr.h"
#include "zvscore/edit_box_obj.h"
#include "zvscore/frame_obj.h"
#include "zvscore/ocl_unit.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/stream_mgr.h"
#include "zvscore/system_info.h"
#include "zvscore/text_pane_obj.h"
#include "zvscore/wnd_frame.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_wnd.h"
#include "zvsdef/zvs_default_menu.h"

// Forwards the control's engine calls to the ZVSCORE singletons, which are fetched from ZVSMgr on
// every use rather than kept. The one piece of state is the engine window pointer: CreateSpawnZVS
// sets it, DestroyEngineWindow clears it, and CreateFrame and ResetTFrameSize test it before doing
// their work. The other frame calls go by frame number through the spawn manager and do not look
// at the pointer. So the window has to be made before the first frame is opened.
void CZvsCoreEngine::SetSystemPalette(CPalette* palette) {
    ZVSMgr::GetSystemInfo()->SetSystemPalette(palette);
}

void CZvsCoreEngine::SetZMLMode(int mode) {
    ZVSMgr::GetSystemInfo()->SetZMLMode(mode);
}

void CZvsCoreEngine::SetOutputErrorMsg(int on) {
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(on);
}

void CZvsCoreEngine::SetDisplay(int on) {
    ZVSMgr::GetSystemInfo()->SetDisplay(on);
}

void CZvsCoreEngine::SetInputWait(int wait) {
    ZVSMgr::GetSystemInfo()->SetInputWait(wait);
}

void CZvsCoreEngine::SetBackTileImage(const char* file) {
    ZVSMgr::GetSystemInfo()->SetBackTileImage(file);
}

const char* CZvsCoreEngine::GetBackTileImage() const {
    return ZVSMgr::GetSystemInfo()->GetBackTileImage();
}

void CZvsCoreEngine::SetTransType(int type) {
    ZVSMgr::GetStreamMgr()->SetTransType(type);
}

int CZvsCoreEngine::GetStreamNum() const {
    return ZVSMgr::GetStreamMgr()->GetStreamNum();
}

void CZvsCoreEngine::Cancel(int what) {
    ZVSMgr::GetStreamMgr()->Cancel(what);
}

// Slots 0 to 8 select one setter apiece. The control passes its folders by this numbering, and
// later asks MakeFPF for a path in slot 2, so the order of the cases must stay in step with the
// control's folder table.
void CZvsCoreEngine::SetCacheDir(int slot, const char* dir) {
    CCacheMgr* cache = ZVSMgr::GetCacheMgr();
    switch (slot) {
    case 0:
        cache->SetIMGCacheDir(dir);
        break;
    case 1:
        cache->SetTIMCacheDir(dir);
        break;
    case 2:
        cache->SetZVSCacheDir(dir);
        break;
    case 3:
        cache->SetCTNCacheDir(dir);
        break;
    case 4:
        cache->SetMOVCacheDir(dir);
        break;
    case 5:
        cache->SetSUDCacheDir(dir);
        break;
    case 6:
        cache->SetMIDCacheDir(dir);
        break;
    case 7:
        cache->SetTXTCacheDir(dir);
        break;
    case 8:
        cache->SetOCLCacheDir(dir);
        break;
    // A slot outside 0 to 8 changes nothing, and the caller gets no sign of it.
    default:
        break;
    }
}

void CZvsCoreEngine::OpenCacheDB() {
    ZVSMgr::GetCacheMgr()->OpenCacheDB();
}

void CZvsCoreEngine::CloseCacheDB() {
    ZVSMgr::GetCacheMgr()->CloseCacheDB();
}

// Turns the cache manager's result into a string: 1 means the path was built, and any other result
// becomes an empty string. Callers must test for empty before using the path, as DMOpenZVS does
// before it removes a file.
std::string CZvsCoreEngine::MakeFPF(int slot, const char* name) const {
    CCacheMgr* cache = ZVSMgr::GetCacheMgr();
    char path[CCacheMgr::kSlotChars] = {};
    if (cache->MakeFPF(path, cache->GetSlot(slot), name) != 1) {
        return {};
    }
    // The return type is std::string, so the characters are copied out before the local buffer
    // goes away.
    return path;
}

void CZvsCoreEngine::CreateWndResMsg() {
    ZVSMgr::GetResourceMgr()->CreateWndResMsg();
}

void CZvsCoreEngine::DeleteWndResMsg() {
    ZVSMgr::GetResourceMgr()->DeleteWndResMsg();
}

void CZvsCoreEngine::SetBrowserWnd(HWND host) {
    ZVSMgr::GetBrwIntface()->SetBrowserWnd(host);
}

// Keeps the result even when it is null, in which case CreateFrame answers -1. Call
// DestroyEngineWindow before making another window, because the assignment overwrites the earlier
// pointer.
QWidget* CZvsCoreEngine::CreateSpawnZVS(QWidget* parent) {
    m_pWnd = ZVSMgr::GetSpawnZVSMgr()->CreateSpawnZVS(parent, 0, nullptr);
    return m_pWnd;
}

void CZvsCoreEngine::DestroyEngineWindow() {
    if (m_pWnd != nullptr) {
        ZVSMgr::GetSpawnZVSMgr()->DelSpawnZVS(m_pWnd);
        // Clearing the pointer makes a second call do nothing and puts CreateFrame back to
        // answering -1.
        m_pWnd = nullptr;
    }
}

void CZvsCoreEngine::ResetTFrameSize() {
    if (m_pWnd != nullptr) {
        m_pWnd->ResetTFrameSize();
    }
}

// Callers choose the file, the popup flag and the frame number; the remaining engine arguments are
// fixed here. Without an engine window the result is -1 and the spawn manager is not asked.
int CZvsCoreEngine::CreateFrame(const char* file, int popup, int fid) {
    if (m_pWnd == nullptr) {
        return -1;
    }
    return ZVSMgr::GetSpawnZVSMgr()->CreateFrame(m_pWnd, file, popup, fid, 1, nullptr, 1);
}

int CZvsCoreEngine::DeleteFrame(int fid, int sync) {
    return ZVSMgr::GetSpawnZVSMgr()->DeleteFrame(fid, sync);
}

bool CZvsCoreEngine::HasFrame(int fid) const {
    return ZVSMgr::GetSpawnZVSMgr()->SearchFrame(fid) != nullptr;
}

// Null has two meanings here, no such frame or a frame without a window. HasFrame tells them
// apart.
QWidget* CZvsCoreEngine::FrameWindow(int fid) const {
    const CFrameObj* frame = ZVSMgr::GetSpawnZVSMgr()->SearchFrame(fid);
    return frame != nullptr ? frame->GetFrameWnd() : nullptr;
}

void CZvsCoreEngine::CloseFrame(int fid) {
    if (CFrameObj* frame = ZVSMgr::GetSpawnZVSMgr()->SearchFrame(fid)) {
        frame->ZMLOP_CloseFrame(nullptr);
    }
}

void CZvsCoreEngine::UpdateFrame(int fid) {
    ZVSMgr::GetSpawnZVSMgr()->UpdateFrame(fid);
}

void CZvsCoreEngine::DeactiveToolTip() {
    ZVSMgr::GetSpawnZVSMgr()->DeactiveToolTip();
}

// Finds the frame, then the named object on it, and checks that it is a field before changing
// anything, so a false result leaves the frame as it was.
bool CZvsCoreEngine::SetFieldText(int fid, const char* name, const char* text) {
    CFrameObj* frame = ZVSMgr::GetSpawnZVSMgr()->SearchFrame(fid);
    if (frame == nullptr) {
        return false;
    }
    CZVMLObj* object = frame->SearchObjectByName(name);
    if (object == nullptr || object->GetType() != ZVML_FIELD) {
        return false;
    }
    // The type tag is only a value the object reports, so the cast is checked as well before field
    // members are used.
    auto* field = dynamic_cast<CFieldObj*>(object);
    if (field == nullptr) {
        return false;
    }
    // The order matters: the area is recomputed from the new text, and the repaint then uses that
    // recomputed area.
    field->SetTextData(text);
    field->RecalcArea();
    frame->UpdateRect(&field->GetArea());
    return true;
}

int CZvsCoreEngine::RegistOCLUnit(const char* file, const char* stamp) {
    return ZVSMgr::GetOCLManager()->RegistOCLUnit(file, stamp);
}

COCLUnit* CZvsCoreEngine::SearchOCLUnit(const char* name) {
    return ZVSMgr::GetOCLManager()->SearchOCLUnit(name);
}

int CZvsCoreEngine::SendFileDataToClient(int mode, int part, const char* data, long size, int streamId) {
    return ZVSMgr::GetBrwIntface()->SendFileDataToClient(mode, part, data, size, streamId);
}

int CZvsCoreEngine::TransferFail(int streamId) {
    return ZVSMgr::GetBrwIntface()->TransferFail(streamId);
}

int CZvsCoreEngine::PutZVSRecordData(const char* text, int length, int last) {
    return ZVSMgr::GetBrwIntface()->PutZVSRecordData(text, length, last);
}

int CZvsCoreEngine::PutVBOperandData(const char* text, int length, int last) {
    return ZVSMgr::GetBrwIntface()->PutVBOperandData(text, length, last);
}

// Frame 0 must already be open, since the lookup gives null otherwise. The frame pointer is set
// first because the menu makes its objects in that frame.
void CZvsCoreEngine::MakeDefaultMenu(CZVSDefaultMenu& menu) {
    menu.m_pFrame = ZVSMgr::GetSpawnZVSMgr()->SearchFrame(0);
    menu.MakingDefaultMenu();
}
