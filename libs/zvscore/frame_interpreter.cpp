// frame_interpreter.cpp: the keyword and command tables of frame-definition texts and their statements.
#include "zvscore/frame_interpreter.h"

#include "zvscore/frame_mgr.h"
#include "zvscore/frame_obj.h"
#include "zvscore/object_mgr.h"
#include "zvscore/page_obj.h"
#include "zvscore/resource.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_wnd.h"

#include <algorithm>

namespace {

// Carries out the statements of a frame definition on m_pFrame, which must be set beforehand. A
// statement is a keyword with its operands, described by a row in kCommands. OnCommand gets the
// row's index, checks that enough tokens are there and acts on the row's first symbol. Window
// settings are applied there, OpenOtherFrame opens further frames, and Declare handles resources,
// backs and pages. The order of these values matters: Declare subtracts KW_BK to turn a kind into
// a resource type.
enum Keyword {
    KW_TS = 0,
    KW_MF = 1,
    KW_FR = 2,
    KW_VR = 3,
    KW_WT = 4,
    KW_WS = 5,
    KW_BK = 6,
    KW_PG = 7,
    KW_IM = 8,
    KW_LB = 9,
    KW_FL = 10,
    KW_SR = 11,
    KW_MD = 12,
    KW_WV = 13,
    KW_AV = 14,
    KW_M3 = 15,
    KW_CL = 16,
    KW_NORMAL = 17,
    KW_POPUP = 18,
    KW_SPAWN = 19,
};

// The last four words carry window style bits instead of Keyword values, so a value alone does not
// tell which word was read.
constexpr tagKEYWORD kKeywords[24] = {
    {"TS", KW_TS},
    {"MF", KW_MF},
    {"FR", KW_FR},
    {"VR", KW_VR},
    {"WT", KW_WT},
    {"WS", KW_WS},
    {"BK", KW_BK},
    {"PG", KW_PG},
    {"IM", KW_IM},
    {"LB", KW_LB},
    {"FL", KW_FL},
    {"SR", KW_SR},
    {"MD", KW_MD},
    {"WV", KW_WV},
    {"AV", KW_AV},
    {"M3", KW_M3},
    {"CL", KW_CL},
    {"NORMAL", KW_NORMAL},
    {"POPUP", KW_POPUP},
    {"SPAWN", KW_SPAWN},
    {"SYSMENU", ZVS_WS_SYSMENU},
    {"CAPTION", ZVS_WS_CAPTION},
    {"PREVPOS", ZVS_WS_PREVPOS},
    {"WINMENU", ZVS_WS_WINMENU},
};

constexpr int I = ZVS_SYM_INTEGER;
constexpr int K = ZVS_SYM_KEYWORD;
constexpr int T = ZVS_SYM_TEXT;

// The leading number counts the keyword too: FR has 7, itself and six integers. MD, WV and M3 have
// no row of their own and serve only as kinds in a CL statement. The rows must stay in the same
// order as kLeastTokens, since one index is used for both.
constexpr tagCOMMAND kCommands[14] = {
    {3, {KW_TS, I, I}},    {6, {KW_MF, I, K, T, I, T}}, {7, {KW_FR, I, I, I, I, I, I}}, {3, {KW_VR, T, T}},
    {2, {KW_WT, T}},       {5, {KW_WS, K, K, K, K}},    {4, {KW_BK, T, I, T}},          {4, {KW_PG, T, I, T}},
    {4, {KW_IM, T, I, T}}, {4, {KW_LB, T, I, T}},       {4, {KW_FL, T, I, T}},          {4, {KW_SR, T, I, T}},
    {4, {KW_AV, T, I, T}}, {4, {KW_CL, K, T, T}},
};

// The operands each statement reads; a line with fewer fails.
constexpr int kLeastTokens[14] = {3, 5, 7, 3, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3};

int Clamp(int v) {
    return std::clamp(v, -CFrameMgr::kMaxExtent, CFrameMgr::kMaxExtent);
}

} // namespace

// The counts 24 and 14 must follow the sizes of the two tables.
CFrameInterpreter::CFrameInterpreter() : CInterpreter('\n', " \t\r\n=,", kKeywords, 24, kCommands, 14) {}

int CFrameInterpreter::OnCommand(int command) {
    // The index is checked before it is used on kLeastTokens. Past this point the required
    // operands are known to exist; only the optional last ones still need a null test.
    if (m_pFrame == nullptr || command < 0 || command >= 14 || GetTokenCount() < kLeastTokens[command]) {
        return -1;
    }
    CSymbolList& t = GetTokens();
    switch (kCommands[command].types[0]) {
    case KW_TS:
        if (CFrameMgr* mgr = m_pFrame->GetFrameMgr()) {
            mgr->SetTFrameSize(Clamp(t.GetAt(1)->value), Clamp(t.GetAt(2)->value));
        }
        return 1;
    case KW_MF:
        return OpenOtherFrame();
    // The operands are resizable, border, then left, top, right and bottom, each edge limited to
    // kMaxExtent either way.
    case KW_FR: {
        m_pFrame->SetResizable(t.GetAt(1)->value);
        m_pFrame->SetBorder(t.GetAt(2)->value);
        const RECT area{Clamp(t.GetAt(3)->value), Clamp(t.GetAt(4)->value), Clamp(t.GetAt(5)->value),
                        Clamp(t.GetAt(6)->value)};
        m_pFrame->SetFrameArea(&area);
        return 1;
    }
    case KW_VR:
        // Only the first character of each operand counts, so "12" is stored as '1'. An empty
        // operand gives a zero character.
        m_pFrame->SetVersion(t.GetAt(1)->text[0], t.GetAt(2)->text[0]);
        return 1;
    case KW_WT:
        m_pFrame->SetWindowTitle(t.GetAt(1)->text.c_str());
        return 1;
    case KW_WS: {
        WORD style = 0;
        for (int i = 1; i < GetTokenCount(); ++i) {
            const tagSYMBOL* s = t.GetAt(i);
            // The text is tested as well as the type, because statement names are keywords too:
            // without it, a stray BK would put its value 6 into the style bits.
            if (s->type == ZVS_SYM_KEYWORD && (s->text == "SYSMENU" || s->text == "CAPTION" ||
                                               s->text == "PREVPOS" || s->text == "WINMENU")) {
                style = static_cast<WORD>(style | s->value);
            }
        }
        // The pop-up bit the frame was opened with stays.
        m_pFrame->SetWindowStyle(static_cast<WORD>(style | (m_pFrame->GetWindowStyle() & ZVS_WS_POPUP)));
        return 1;
    }
    default:
        return Declare(command);
    }
}

// The operands are frame id, mode, name, start page and an optional title. Without a frame
// manager, or with a mode that is not a keyword, the statement does nothing and still returns 1.
int CFrameInterpreter::OpenOtherFrame() {
    CSymbolList& t = GetTokens();
    CFrameMgr* mgr = m_pFrame->GetFrameMgr();
    CSpawnZVSMgr* spawn = ZVSMgr::GetSpawnZVSMgr();
    const tagSYMBOL* mode = t.GetAt(2);
    if (mgr == nullptr || mode->type != ZVS_SYM_KEYWORD) {
        return 1;
    }
    const int fid = t.GetAt(1)->value;
    const char* name = t.GetAt(3)->text.c_str();
    const int start = t.GetAt(4)->value;
    if (mode->value == KW_NORMAL || mode->value == KW_POPUP) {
        spawn->CreateFrame(mgr->GetParentWnd(), name, mode->value == KW_POPUP ? 1 : 0, fid, start, nullptr,
                           0);
    } else if (mode->value == KW_SPAWN && mgr->GetParentWnd() != nullptr) {
        const tagSYMBOL* title = t.GetAt(5);
        CZVSWnd* wnd = spawn->CreateSpawnZVS(mgr->GetParentWnd(), 1, title ? title->text.c_str() : nullptr);
        if (wnd != nullptr) {
            spawn->CreateFrame(wnd, name, 0, fid, start, nullptr, 0);
        }
    }
    return 1;
}

// Handles the statements that declare something by name, id and optional stamp. CL differs: its
// first operand is a kind, it has no id, and its resource goes straight to the resource manager
// instead of through the frame.
int CFrameInterpreter::Declare(int command) {
    CSymbolList& t = GetTokens();
    const int keyword = kCommands[command].types[0];
    if (keyword == KW_CL) {
        const tagSYMBOL* kind = t.GetAt(1);
        if (kind->type == ZVS_SYM_KEYWORD && kind->value >= KW_BK && kind->value <= KW_M3) {
            const tagSYMBOL* stamp = t.GetAt(3);
            // The kinds BK to M3 are 6 to 15, so the subtraction gives 0 to 9; IM, for example,
            // becomes 8 - 6 = 2. This needs the resource types to be numbered in the same order as
            // the keywords.
            ZVSMgr::GetResourceMgr()->CreateResource(-1, kind->value - KW_BK, t.GetAt(2)->text.c_str(),
                                                     stamp ? stamp->text.c_str() : nullptr, 1);
        }
        return 1;
    }
    const char* name = t.GetAt(1)->text.c_str();
    const auto rid = static_cast<short>(t.GetAt(2)->value);
    const tagSYMBOL* stamp = t.GetAt(3);
    const char* stampText = stamp ? stamp->text.c_str() : nullptr;
    switch (keyword) {
    case KW_BK: {
        const int gurid = m_pFrame->CreateResource(rid, RES_BACK, name, stampText);
        CZVMLObj* back = ZVSMgr::GetObjectMgr()->CreateObject(ZVML_BACK);
        // A negative result means the frame did not take the object, so it is still ours to
        // delete; otherwise it must not be touched here. The same holds for pages below.
        if (back != nullptr && m_pFrame->AddBack(back, rid, static_cast<short>(gurid)) < 0) {
            delete back;
        }
        return 1;
    }
    // The back has to be declared on an earlier line, or the statement fails with -1 before any
    // resource is made.
    case KW_PG: {
        // A page needs the back it stands on.
        if (m_pFrame->GetBackList()->GetNodeNum() == 0) {
            return -1;
        }
        const int gurid = m_pFrame->CreateResource(rid, RES_PAGE, name, stampText);
        CZVMLObj* page = ZVSMgr::GetObjectMgr()->CreateObject(ZVML_PAGE);
        if (page != nullptr && m_pFrame->AddPage(page, rid, static_cast<short>(gurid)) < 0) {
            delete page;
        }
        return 1;
    }
    case KW_SR:
        m_pFrame->CreateResource(rid, RES_SCRIPT, name, stampText);
        // The script's id is also noted in the frame's online attributes, when it has them.
        if (COnLineAttr* online = m_pFrame->GetOnLineAttr()) {
            online->SetOnLineResourceID(1, rid);
        }
        return 1;
    default: {
        // Only IM, LB, FL and AV get this far, so the last branch stands for AV. A new declaring
        // statement would end up as a movie unless it is given its own case.
        const int kind = keyword == KW_IM   ? RES_IMAGE
                         : keyword == KW_LB ? RES_LISTTEXT
                         : keyword == KW_FL ? RES_FIELDTEXT
                                            : RES_MOVIE;
        m_pFrame->CreateResource(rid, kind, name, stampText);
        return 1;
    }
    }
}
