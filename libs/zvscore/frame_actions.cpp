// frame_actions.cpp: the default actions a frame carries out for its objects: page navigation,
// showing and hiding objects, host commands, sounds, script procedures, and opening and closing frames.
#include "zvscore/browser_interface.h"
#include "zvscore/content_obj.h"
#include "zvscore/frame_mgr.h"
#include "zvscore/frame_obj.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/value_list.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_util.h"
#include "zvscore/zvs_wnd.h"

#include "platform/text/cp949.h"

#include <cstdlib>
#include <string>
#include <vector>

// Carries out an action, given as a code and a text argument, on the frame. The table pairs long
// and short action names with their codes, and DoDefAction sends a code to its method. Methods
// that need several operands split the argument into words and read them by position. They return
// 1 when the request is accepted, even if nothing had to change, and -6 or -11 when the argument
// or the action cannot be used. The page actions share m_nCurPageNum and m_nBackPageNum, which
// must stay in step with m_pCurPage.
const tagDEFACTIONNAME g_DefActionNames[37] = {
    {"NONE", 0},  {"NEXTPAGE", 1},    {"NP", 1},  {"PREVPAGE", 2},    {"PP", 2},   {"FIRSTPAGE", 3},
    {"FP", 3},    {"LASTPAGE", 4},    {"LP", 4},  {"GOTOPAGE", 5},    {"GP", 5},   {"HIDEOBJECT", 7},
    {"HO", 7},    {"SHOWOBJECT", 6},  {"SO", 6},  {"SENDBROWSER", 8}, {"SB", 8},   {"PLAYMIDI", 9},
    {"PM", 9},    {"PLAYWAVE", 10},   {"PW", 10}, {"PLAYMP3", 20},    {"P3", 20},  {"PLAYANIMATION", 11},
    {"PA", 11},   {"SYSTEMEXIT", 14}, {"SE", 14}, {"RUNCODE", 60},    {"RC", 60},  {"OPENFRAME", 64},
    {"OF", 64},   {"CLOSEFRAME", 65}, {"CF", 65}, {"ITEM", 100},      {"LB", 101}, {"APPEND", 102},
    {"NEW", 103},
};

namespace {

// The words of a text split at runs of the given separators.
std::vector<std::string> Words(const char* text, const char* separators) {
    std::vector<std::string> words;
    for (int i = 0;; ++i) {
        // Asks for token 0, 1, 2 and so on until none comes back, so the result is empty when the
        // text has no words.
        std::optional<std::string> word = ZVSUtil::GetToken(text, separators, i);
        if (!word) {
            return words;
        }
        words.push_back(std::move(*word));
    }
}

std::string Upper(const std::string& s) {
    return platform::AsciiUpper(s);
}

} // namespace

// The object is used only by the run-code action, as the default target of the procedure. An
// unknown code gives -11.
int CFrameObj::DoDefAction(CZVMLObj* obj, int code, const char* arg) {
    switch (code) {
    case ZMLOP_NEXTPAGE:
        return ZMLOP_NextPage();
    case ZMLOP_PREVPAGE:
        return ZMLOP_PrevPage();
    case ZMLOP_FIRSTPAGE:
        return ZMLOP_FirstPage();
    case ZMLOP_LASTPAGE:
        return ZMLOP_LastPage();
    case ZMLOP_GOTOPAGE:
        // A missing or non-numeric argument becomes page 0, which ZMLOP_GotoPage leaves without
        // effect.
        return ZMLOP_GotoPage(arg != nullptr ? std::atoi(arg) : 0);
    case ZMLOP_SHOWOBJECT:
        return ZMLOP_ShowObject(arg);
    case ZMLOP_HIDEOBJECT:
        return ZMLOP_HideObject(arg);
    case ZMLOP_SENDBROWSER:
        return ZMLOP_SendBrowser(arg);
    case ZMLOP_PLAYMIDI:
        return ZMLOP_PlayMID(arg);
    case ZMLOP_PLAYWAVE:
        return ZMLOP_PlayWAV(arg);
    case ZMLOP_PLAYMP3:
        return ZMLOP_PlayMP3(arg);
    case ZMLOP_PLAYANIMATION:
        return ZMLOP_PlayAnimation();
    case ZMLOP_BACKPAGE:
        return ZMLOP_BackPage();
    case ZMLOP_SYSTEMEXIT:
        return ZMLOP_SystemExit();
    case ZMLOP_RUNCODE:
        return ZMLOP_RunCode(arg, obj);
    case ZMLOP_OPENFRAME:
        return ZMLOP_OpenFrame(arg);
    case ZMLOP_CLOSEFRAME:
        return ZMLOP_CloseFrame(arg);
    default:
        return -11;
    }
}

// The page being left is recorded before the number moves: from page 3, the back number becomes 3
// and the current one 4. Both are set before ChangePage is called, so they already describe the
// new page during that call. On the last page nothing changes, neither the number nor the way
// back.
int CFrameObj::ZMLOP_NextPage() {
    CZVMLObj* next = m_Pages.GetNextPage(m_pCurPage);
    if (next != nullptr && next != m_pCurPage) {
        m_nBackPageNum = m_nCurPageNum;
        ++m_nCurPageNum;
        ChangePage(next);
    }
    return 1;
}

int CFrameObj::ZMLOP_PrevPage() {
    CZVMLObj* prev = m_Pages.GetPrevPage(m_pCurPage);
    if (prev != nullptr && prev != m_pCurPage) {
        m_nBackPageNum = m_nCurPageNum;
        --m_nCurPageNum;
        ChangePage(prev);
    }
    return 1;
}

int CFrameObj::ZMLOP_FirstPage() {
    CZVMLObj* first = m_Pages.GetFirstPage();
    if (first != nullptr && first != m_pCurPage) {
        m_nBackPageNum = m_nCurPageNum;
        m_nCurPageNum = 1;
        ChangePage(first);
    }
    return 1;
}

int CFrameObj::ZMLOP_LastPage() {
    CZVMLObj* last = m_Pages.GetLastPage();
    if (last != nullptr && last != m_pCurPage) {
        m_nBackPageNum = m_nCurPageNum;
        // Page numbers start at 1, so the number of pages is also the number of the last one.
        m_nCurPageNum = m_Pages.GetNodeNum();
        ChangePage(last);
    }
    return 1;
}

// A number outside 1 to the page count is ignored but still reported as 1. Going to the page
// already shown leaves the back number alone.
int CFrameObj::ZMLOP_GotoPage(int n) {
    if (n < 1 || n > m_Pages.GetNodeNum()) {
        return 1;
    }
    CZVMLObj* page = m_Pages.GetPageAt(n);
    if (page != nullptr && page != m_pCurPage) {
        m_nBackPageNum = m_nCurPageNum;
        m_nCurPageNum = n;
        ChangePage(page);
    }
    return 1;
}

// Zero means there is no page to return to. Since ZMLOP_GotoPage records the page it leaves, this
// is a swap and not a history: after going from 2 to 5, one call returns to 2 and the next goes to
// 5 again.
int CFrameObj::ZMLOP_BackPage() {
    if (m_nBackPageNum != 0) {
        ZMLOP_GotoPage(m_nBackPageNum);
    }
    return 1;
}

int CFrameObj::ShowOrHide(const char* arg, int visible) {
    if (arg == nullptr) {
        return -6;
    }
    // An argument that reads as an integer is always taken as an object id, so an object whose
    // name is a number cannot be reached by that name here.
    CZVMLObj* obj = ZVSUtil::IsInteger(arg) ? SearchObjectByOID(static_cast<WORD>(std::atoi(arg)))
                                            : SearchObjectByName(arg);
    if (obj == nullptr) {
        return -6;
    }
    if (auto* content = dynamic_cast<CContentObj*>(obj)) {
        // The frame is redrawn over the object's area only when SetVisible returns 1. An object
        // that is not a CContentObj is left as it is, and the result is still 1.
        if (content->SetVisible(visible) == 1 && m_pFrameMgr != nullptr) {
            m_pFrameMgr->UpdateFrame(m_nFID, &content->GetArea());
        }
    }
    return 1;
}

int CFrameObj::ZMLOP_ShowObject(const char* arg) {
    return ShowOrHide(arg, 1);
}

int CFrameObj::ZMLOP_HideObject(const char* arg) {
    return ShowOrHide(arg, 0);
}

int CFrameObj::ZMLOP_SendBrowser(const char* arg) {
    if (arg != nullptr) {
        ZVSMgr::GetBrwIntface()->OnSendCommandToHost(arg, this);
    }
    return 1;
}

int CFrameObj::ZMLOP_SystemExit() {
    if (m_pFrameMgr != nullptr) {
        m_pFrameMgr->OnSystemExit();
    }
    return 1;
}

// The words are the name and a number that defaults to 1: "song 3" plays SONG with 3. The name
// STOP is reserved for stopping, so a sound of that name cannot be played.
int CFrameObj::ZMLOP_PlayMID(const char* arg) {
    const std::vector<std::string> w = Words(arg, " ");
    if (w.empty()) {
        return -6;
    }
    CResourceMgr* res = ZVSMgr::GetResourceMgr();
    const std::string name = Upper(w[0]);
    if (name == "STOP") {
        res->OpStopMidi();
    } else {
        res->OpPlayMidi(name.c_str(), w.size() > 1 ? std::atoi(w[1].c_str()) : 1);
    }
    return 1;
}

int CFrameObj::ZMLOP_PlayWAV(const char* arg) {
    const std::vector<std::string> w = Words(arg, " ");
    if (w.empty()) {
        return -6;
    }
    CResourceMgr* res = ZVSMgr::GetResourceMgr();
    const std::string name = Upper(w[0]);
    if (name == "STOP") {
        res->OpStopWave();
    } else {
        // Only the word WAIT in second place sets the flag; another word there is ignored.
        res->OpPlayWave(name.c_str(), w.size() > 1 && Upper(w[1]) == "WAIT" ? 1 : 0);
    }
    return 1;
}

int CFrameObj::ZMLOP_PlayMP3(const char* arg) {
    const std::vector<std::string> w = Words(arg, " ");
    if (w.empty()) {
        return -6;
    }
    CResourceMgr* res = ZVSMgr::GetResourceMgr();
    const std::string name = Upper(w[0]);
    if (name == "STOP") {
        res->OpStopMP3();
    } else {
        // The words count by position: "intro nonstop 5000" gives INTRO, 1 and 5000, while "intro
        // 5000" gives INTRO, 0 and the default 10000, because 5000 stands where NONSTOP is
        // expected.
        res->OpPlayMP3(name.c_str(), w.size() > 1 && Upper(w[1]) == "NONSTOP" ? 1 : 0,
                       w.size() > 2 ? std::atoi(w[2].c_str()) : 10000);
    }
    return 1;
}

// Splits a call such as "PAGE.Start(1, 2)" at the parentheses into "PAGE.Start" and "1, 2". The
// first part names the target and the procedure, so the current page's script runs Start with the
// values 1 and 2. Without a target word the procedure runs on the object passed in. Because the
// text is cut at either parenthesis, calls cannot be nested.
int CFrameObj::ZMLOP_RunCode(const char* arg, CZVMLObj* obj) {
    if (arg == nullptr) {
        return -6;
    }
    const std::optional<std::string> call = ZVSUtil::GetToken(arg, "()", 0);
    const std::optional<std::string> inside = ZVSUtil::GetToken(arg, "()", 1);
    const std::vector<std::string> parts = Words(call ? call->c_str() : nullptr, " .");
    // One word is a procedure, two are a target and a procedure; any other count is refused.
    if (parts.empty() || parts.size() > 2) {
        return -11;
    }
    CZVMLObj* target = obj;
    if (parts.size() == 2) {
        const std::string word = Upper(parts[0]);
        if (word == "FRAME") {
            target = this;
        } else if (word == "BACK") {
            target = m_pCurBack;
        } else if (word == "PAGE") {
            target = m_pCurPage;
        } else if (word == "PARENT") {
            target = obj != nullptr ? obj->GetParentObj() : nullptr;
        } else if (word == "THIS") {
            target = obj;
        } else {
            return -11;
        }
    }
    // The procedure name goes in first and the arguments follow in order, as one list for RunProc.
    // Arguments are cut at spaces and commas, so one value cannot contain either.
    CValList values;
    values.AddValueByString(parts.back());
    for (const std::string& value : Words(inside ? inside->c_str() : nullptr, " ,")) {
        values.AddValueByString(value);
    }
    // A missing target, or one without a script, is passed over and the action still returns 1.
    if (target != nullptr) {
        if (IScriptControl* script = target->GetScriptControl()) {
            script->RunProc(values);
        }
    }
    return 1;
}

// The words are name, frame id, mode, start page and title; only the name is required. "main 3
// POPUP 2" opens main as frame 3, as a pop-up, at page 2. Left out, they are -1, NORMAL, 1 and no
// title. As the text is split at spaces, a title is a single word.
int CFrameObj::ZMLOP_OpenFrame(const char* arg) {
    if (m_pFrameMgr == nullptr || arg == nullptr) {
        return -11;
    }
    const std::vector<std::string> w = Words(arg, " ");
    if (w.empty()) {
        return -11;
    }
    const int fid = w.size() > 1 ? std::atoi(w[1].c_str()) : -1;
    int mode = 0;
    if (w.size() > 2) {
        const std::string word = Upper(w[2]);
        if (word == "POPUP") {
            mode = 1;
        } else if (word == "SPAWN") {
            mode = 2;
        } else if (word != "NORMAL") {
            return -11;
        }
    }
    const int start = w.size() > 3 ? std::atoi(w[3].c_str()) : 1;
    const char* title = w.size() > 4 ? w[4].c_str() : nullptr;
    CSpawnZVSMgr* spawn = ZVSMgr::GetSpawnZVSMgr();
    CZVSWnd* wnd = m_pFrameMgr->GetParentWnd();
    // SPAWN first makes a new engine window under the current one, then opens the frame in it as a
    // normal frame, which is why the mode goes back to 0.
    if (mode == 2) {
        wnd = wnd != nullptr ? spawn->CreateSpawnZVS(wnd, 1, title) : nullptr;
        if (wnd == nullptr) {
            return -11;
        }
        mode = 0;
    }
    spawn->CreateFrame(wnd, w[0].c_str(), mode, fid, start, title, 0);
    return 1;
}

// Without an argument the frame closes itself; otherwise the first word is a frame id if it is an
// integer, or else an upper-cased name. No member is read after a DeleteFrame call, which matters
// when the frame being closed is this one.
int CFrameObj::ZMLOP_CloseFrame(const char* arg) {
    if (m_pFrameMgr == nullptr) {
        return -11;
    }
    CSpawnZVSMgr* spawn = ZVSMgr::GetSpawnZVSMgr();
    const std::optional<std::string> first = ZVSUtil::GetToken(arg, " ", 0);
    if (!first) {
        spawn->DeleteFrame(m_nFID, 0);
        return 1;
    }
    const std::string word = Upper(*first);
    if (ZVSUtil::IsInteger(word.c_str())) {
        spawn->DeleteFrame(std::atoi(word.c_str()), 0);
    } else {
        spawn->DeleteFrame(word.c_str(), 0);
    }
    return 1;
}
