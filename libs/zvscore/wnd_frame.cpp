// wnd_frame.cpp: the frame window: creation and pop-up placement, input turned into object messages,
// focus and Tab order, composition, the caret, cursors and double-buffered painting.
#include "zvscore/wnd_frame.h"

#include "zvscore/caret.h"
#include "zvscore/dc.h"
#include "zvscore/engine_resources.h"
#include "zvscore/frame_mgr.h"
#include "zvscore/frame_obj.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/system_info.h"
#include "zvscore/tooltip_wnd.h"
#include "zvscore/zvs_mgr.h"
#include "zvscore/zvs_util.h"
#include "zvscore/zvs_wnd.h"

#include "platform/input/virtual_keys.h"
#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <cstdlib>

namespace {

// Runs a frame's window: Qt events become Windows-style messages, WindowProc passes each one to
// the object it concerns, and painting goes through an off-screen image. Pointers to the hovered,
// focused, pressed, right-pressed and capturing objects carry the state between messages; Delete
// and WM_DESTROY clear them together with the frame pointer. Create needs m_pFrame to be set and
// starts the hover timer, and Delete undoes its work. While the engine waits for input, keys,
// buttons and composition are dropped but mouse moves still pass; engine mode 1 stops everything
// in WindowProc.
constexpr char kWinPosKey[] = "Software\\Orvane\\LumoWin\\ZVS WinPos";

bool IsWindowObj(CZVMLObj* obj) {
    return obj != nullptr && (obj->GetType() & 0x4000) != 0;
}

// The type bit alone is not enough: the object must also implement IWndObjFocus and be enabled.
// The cast gives null when the interface is missing, and the object then cannot take the focus.
bool IsEnabledWindowObj(CZVMLObj* obj) {
    const auto* wnd = IsWindowObj(obj) ? dynamic_cast<const IWndObjFocus*>(obj) : nullptr;
    return wnd != nullptr && wnd->IsEnableWnd();
}

// Points left of or above the window are negative while the mouse is grabbed. The low 16 bits keep
// them: -3 is stored as 0xFFFD and reads back as -3 when the word is taken as signed.
LPARAM PointParam(QPoint pt) {
    return MAKELONG(static_cast<WORD>(pt.x()), static_cast<WORD>(pt.y()));
}

// A stored position: two whole numbers; anything else is no position.
bool ParsePosition(const std::string& text, int& x, int& y) {
    const std::optional<std::string> a = ZVSUtil::GetToken(text.c_str(), " ,", 0);
    const std::optional<std::string> b = ZVSUtil::GetToken(text.c_str(), " ,", 1);
    // A third token also rejects the text, so "10, 20, 30" is no position.
    if (!a || !b || ZVSUtil::GetToken(text.c_str(), " ,", 2)) {
        return false;
    }
    for (const std::string* s : {&*a, &*b}) {
        char* end = nullptr;
        const long v = std::strtol(s->c_str(), &end, 10);
        // The pointer tests reject a token without digits and one with a tail, such as "12px". The
        // range test also catches overflow, where strtol returns the largest or smallest long.
        if (end == s->c_str() || *end != '\0' || v < -100000 || v > 100000) {
            return false;
        }
    }
    // Both outputs are written only after both tokens have passed, so a failed call leaves them
    // unchanged.
    x = std::atoi(a->c_str());
    y = std::atoi(b->c_str());
    return true;
}

} // namespace

CWndFrame::CWndFrame() {
    // Tells Qt not to erase the background before painting; the frame's image covers it anyway,
    // and erasing first would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Without tracking, Qt reports moves only while a button is down, and objects would get no
    // enter or leave messages from plain movement.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CWndFrame::~CWndFrame() {
    Delete();
}

// The frame id, kept as text, also names the registry value that holds the window's position. With
// popup 0 the window becomes a child of the engine's client widget at the given area; otherwise it
// is a tool window that takes only its size from the area and its place from PlacePopup.
int CWndFrame::Create(const RECT* area, int fid, int popup) {
    if (m_pFrame == nullptr || area == nullptr) {
        return 0;
    }
    m_strFID = std::to_string(fid);
    m_wStyle = m_pFrame->GetWindowStyle();
    CZVSWnd* engine = m_pFrame->GetFrameMgr() != nullptr ? m_pFrame->GetFrameMgr()->GetParentWnd() : nullptr;
    // An inverted rectangle gives size 0 instead of a negative one: left 50 and right 30 make
    // width 0.
    const int width = std::max(0, static_cast<int>(area->right - area->left));
    const int height = std::max(0, static_cast<int>(area->bottom - area->top));
    setObjectName(QStringLiteral("frame%1").arg(fid));
    if (popup == 0) {
        setParent(engine != nullptr ? engine->GetClientWidget() : nullptr);
        setGeometry(area->left, area->top, width, height);
    } else {
        // OnDestroy reads this bit later, both to decide whether to save the position and to
        // choose how to measure it.
        m_wStyle = static_cast<WORD>(m_wStyle | ZVS_WS_POPUPWND);
        Qt::WindowFlags flags = Qt::Tool;
        if (m_wStyle & ZVS_WS_CAPTION) {
            flags |= Qt::WindowTitleHint;
        } else {
            flags |= Qt::FramelessWindowHint;
        }
        if (m_wStyle & ZVS_WS_SYSMENU) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        setParent(engine, flags);
        const char* title = m_pFrame->GetWindowTitle();
        setWindowTitle(title != nullptr ? platform::FromCp949(title) : QString());
        resize(width, height);
        PlacePopup(area, width, height);
        show();
    }
    SetTimer(kHoverTimer, kHoverMs);
    m_bCreated = true;
    TakeFocus();
    return 1;
}

// The pair (-1, -1) stands for no position: the style does not ask for the previous one, nothing
// is stored, or the stored text does not parse. The window is then centred over the host window,
// or on the screen if there is none.
void CWndFrame::PlacePopup(const RECT*, int width, int height) {
    int x = -1;
    int y = -1;
    if (m_wStyle & ZVS_WS_PREVPOS) {
        const std::string stored = platform::ReadRegistryString(HKEY_CURRENT_USER, kWinPosKey, m_strFID, "");
        if (!stored.empty() && !ParsePosition(stored, x, y)) {
            x = -1;
            y = -1;
        }
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desk = screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (x == -1 && y == -1) {
        CZVSWnd* first = ZVSMgr::GetSpawnZVSMgr()->GetFirstZVSWnd();
        const QWidget* host = first != nullptr ? first->GetParentWnd() : nullptr;
        const QRect around = host != nullptr ? QRect(host->mapToGlobal(QPoint(0, 0)), host->size()) : desk;
        // Twice the left edge plus both widths' difference, halved, centres the window: a host at
        // 100 that is 800 wide and a pop-up 300 wide give (100 + 100 + 800 - 300) / 2 = 350.
        x = (around.left() + around.left() + around.width() - width) / 2;
        y = (around.top() + around.top() + around.height() - height) / 2;
    }
    // Positions stay on the screen.
    x = std::max(0, std::min(x, desk.right() + 1 - width));
    // QRect::bottom() is the last row inside, hence the + 1: on a screen 768 high a window 200
    // high may start at 568 at most. If the window is larger than the screen the limit turns
    // negative, and the outer max keeps the top edge at 0.
    y = std::max(0, std::min(y, desk.bottom() + 1 - height));
    move(std::max(0, x), std::max(0, y));
}

// Clearing m_bCreated first makes a repeated or nested call return 0. OnDestroy must come before
// the rest, because it reads the position while the window is still in place. The destructor
// relies on this guard when Delete has already been called.
int CWndFrame::Delete() {
    if (!m_bCreated) {
        return 0;
    }
    m_bCreated = false;
    OnDestroy();
    KillTimer(kHoverTimer);
    DCT_DestroyCaret();
    if (m_bMouseCaptured) {
        releaseMouse();
        m_bMouseCaptured = false;
    }
    m_pFrame = nullptr;
    InitWndFrameConfig();
    hide();
    return 1;
}

// Writes the "x, y" form that ParsePosition reads, for example "120, 80". A child window's pos()
// would be relative to its parent, so its screen position is taken instead.
void CWndFrame::OnDestroy() {
    if ((m_wStyle & ZVS_WS_POPUPWND) || (m_wStyle & ZVS_WS_PREVPOS)) {
        const QPoint at = (m_wStyle & ZVS_WS_POPUPWND) ? pos() : mapToGlobal(QPoint(0, 0));
        platform::WriteRegistryString(HKEY_CURRENT_USER, kWinPosKey, m_strFID,
                                      std::to_string(at.x()) + ", " + std::to_string(at.y()));
    }
}

void CWndFrame::InitWndFrameConfig() {
    m_pHoverObj = nullptr;
    m_pFocusObj = nullptr;
    m_pPressObj = nullptr;
    m_pRPressObj = nullptr;
    m_pCaptureObj = nullptr;
}

void CWndFrame::ChangePageProc() {
    if (m_pHoverObj != nullptr) {
        Send(m_pHoverObj, WM_OBJ_LEAVE, 0, 0);
    }
    if (m_pFocusObj != nullptr) {
        Send(m_pFocusObj, WM_KILLFOCUS, 0, 0);
    }
}

void CWndFrame::TakeFocus() {
    if (!hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
}

// The order of steps matters. The focus pointer is cleared before TakeFocus, because setFocus may
// run focusInEvent at once and WM_SETFOCUS would then go to the old object. The old object hears
// WM_KILLFOCUS before the new one hears WM_SETFOCUS. A null, disabled or non-window object leaves
// the frame without a focused object.
void CWndFrame::OnFocusChanged(CZVMLObj* obj) {
    if (obj == m_pFocusObj) {
        return;
    }
    CZVMLObj* previous = m_pFocusObj;
    m_pFocusObj = nullptr;
    TakeFocus();
    if (previous != nullptr) {
        previous->WindowProcA(WM_KILLFOCUS, 0, 0);
    }
    if (IsEnabledWindowObj(obj)) {
        // Stored before the message, so a handler that asks for the focus again for the same
        // object returns at once.
        m_pFocusObj = obj;
        obj->WindowProcA(WM_SETFOCUS, 0, 0);
    }
}

// When the search finds no object, the focus stays where it is.
void CWndFrame::OnNextWndFocus(CZVMLObj* from) {
    if (m_pFrame != nullptr) {
        if (CZVMLObj* next = m_pFrame->SearchNextWndObj(from)) {
            OnFocusChanged(next);
        }
    }
}

void CWndFrame::OnPrevWndFocus(CZVMLObj* from) {
    if (m_pFrame != nullptr) {
        if (CZVMLObj* prev = m_pFrame->SearchPrevWndObj(from)) {
            OnFocusChanged(prev);
        }
    }
}

// Null means the whole window. update() only schedules painting, so several requests can end in
// one paintEvent; a request made while display is off is dropped, not kept for later.
void CWndFrame::UpdateRect(const RECT* rect) {
    if (ZVSMgr::GetSystemInfo()->IsDisplay() == 0) {
        return;
    }
    if (rect == nullptr) {
        update();
    } else {
        update(ToQRect(*rect));
    }
}

// While an object holds the capture, messages for other objects are answered with 0. Calls
// straight to WindowProcA, such as those in OnFocusChanged, are not held back by this.
LRESULT CWndFrame::WindowProcFilter(CZVMLObj* obj, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (obj == nullptr || (m_pCaptureObj != nullptr && obj != m_pCaptureObj)) {
        return 0;
    }
    return obj->WindowProcA(msg, wParam, lParam);
}

LRESULT CWndFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    CSystemInfo* info = ZVSMgr::GetSystemInfo();
    if (m_pFrame == nullptr || info->GetZMLMode() == 1) {
        return 0;
    }
    const bool wait = info->IsInputWait() != 0;
    switch (msg) {
    case WM_DESTROY:
        m_pFrame = nullptr;
        InitWndFrameConfig();
        return 0;
    case WM_KILLFOCUS:
        DCT_DestroyCaret();
        [[fallthrough]];
    case WM_SETFOCUS:
        // The object stays in m_pFocusObj when the window loses the focus, so it is the one told
        // when the focus returns.
        if (m_pFocusObj != nullptr) {
            m_pFocusObj->WindowProcA(msg, 0, 0);
        }
        return 0;
    case WM_CLOSE: {
        CFrameMgr* mgr = m_pFrame->GetFrameMgr();
        CZVSWnd* engine = mgr != nullptr ? mgr->GetParentWnd() : nullptr;
        if (engine != nullptr && engine->GetHostHwnd()) {
            ::PostMessage(engine->GetHostHwnd(), WM_ZVS_CLOSEFRAME, static_cast<WPARAM>(m_pFrame->GetFID()),
                          0);
        }
        if (mgr != nullptr) {
            // Comes last, and no member is used after it, because the frame and this window may be
            // gone once it returns.
            mgr->DeleteFrame(m_pFrame->GetFID());
        }
        return 0;
    }
    case WM_IME_CONTROL:
    case WM_IME_COMPOSITIONFULL:
        return 0;
    case WM_KEYUP:
        // Swallows the release of a Tab that moved the focus; the newly focused object would
        // otherwise get a key-up without its key-down.
        if (m_nTabHandled != 0) {
            m_nTabHandled = 0;
            return 0;
        }
        return OnKey(msg, wParam, lParam);
    case WM_KEYDOWN:
        return OnKey(msg, wParam, lParam);
    case WM_CHAR:
        if (!wait) {
            KeyStep(msg, wParam, lParam);
        }
        return 0;
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        return wait ? 0 : OnImeMessage(msg, wParam, lParam);
    case WM_COMMAND: {
        CFrameMgr* mgr = m_pFrame->GetFrameMgr();
        if (mgr != nullptr && mgr->GetParentWnd() != nullptr) {
            mgr->GetParentWnd()->PostMessage(msg, wParam, lParam);
        }
        return 0;
    }
    case WM_TIMER:
        if (wParam == kHoverTimer) {
            OnHoverTimer(lParam);
        }
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, lParam);
        return 0;
    case WM_LBUTTONDOWN:
        if (!wait) {
            OnLButtonDown(wParam, lParam);
        }
        return 0;
    case WM_LBUTTONUP:
        if (wait) {
            return 0;
        }
        // The grab ends before the object reacts, so a window opened by its handler can receive
        // the mouse.
        if (m_bMouseCaptured) {
            releaseMouse();
            m_bMouseCaptured = false;
        }
        if (m_pPressObj != nullptr) {
            // The release goes to the object that took the press, wherever the pointer is now. The
            // member is cleared before the call, so the handler finds no press pending and nothing
            // stale is left if the object goes away.
            CZVMLObj* pressed = m_pPressObj;
            m_pPressObj = nullptr;
            Send(pressed, msg, wParam, lParam);
        } else {
            BackRule(msg, wParam, lParam);
        }
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        if (!wait) {
            if (CZVMLObj* obj = m_pFrame->SearchObjectByPos(lParam)) {
                Send(obj, msg, wParam, lParam);
            } else {
                BackRule(msg, wParam, lParam);
            }
        }
        return 0;
    case WM_RBUTTONDOWN:
        if (!wait) {
            if (CZVMLObj* obj = m_pFrame->SearchObjectByPos(lParam)) {
                // The right press is remembered apart from the left one and neither grabs the
                // mouse nor moves the focus.
                m_pRPressObj = obj;
                Send(obj, msg, wParam, lParam);
            } else {
                BackRule(msg, wParam, lParam);
            }
        }
        return 0;
    case WM_RBUTTONUP:
        if (!wait) {
            if (m_pRPressObj != nullptr) {
                CZVMLObj* pressed = m_pRPressObj;
                m_pRPressObj = nullptr;
                Send(pressed, msg, wParam, lParam);
            } else {
                BackRule(msg, wParam, lParam);
            }
        }
        return 0;
    case WM_FRAME_SETFOCUS: {
        // The object may have gone while the message waited: only one of the tab list is taken.
        auto* obj = reinterpret_cast<CZVMLObj*>(wParam);
        const bool known = obj != nullptr && m_pFrame->GetWndObjList()->SearchNode(obj) != nullptr;
        // An object that is not in the list is passed as null, which takes the focus from the
        // current one.
        OnFocusChanged(known ? obj : nullptr);
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT CWndFrame::OnKey(UINT msg, WPARAM wParam, LPARAM lParam) {
    // VK_PROCESSKEY marks a key the input method has already used; its text arrives through the
    // composition messages.
    if (ZVSMgr::GetSystemInfo()->IsInputWait() != 0 || wParam == VK_PROCESSKEY) {
        return 0;
    }
    const auto* wnd = dynamic_cast<const IWndObjFocus*>(m_pFocusObj);
    if (wParam == VK_TAB && (m_pFocusObj == nullptr || wnd == nullptr || !wnd->IsTabKeyOwner())) {
        if (m_bShiftDown) {
            OnPrevWndFocus(m_pFocusObj);
        } else {
            OnNextWndFocus(m_pFocusObj);
        }
        // Tab moves the focus unless the focused object claims the key. This mark then keeps
        // KeyStep from giving the Tab's WM_CHAR to the new object, until the key-up clears it.
        m_nTabHandled = 1;
        return 0;
    }
    KeyStep(msg, wParam, lParam);
    return 0;
}

void CWndFrame::KeyStep(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_pFocusObj != nullptr && m_nTabHandled == 0) {
        m_pFocusObj->WindowProcA(msg, wParam, lParam);
    }
    // Character 27 is Escape, which goes to the engine window as well, even after the focused
    // object has had it. The frame is tested again because that object's handler may have removed
    // it.
    if (msg == WM_CHAR && wParam == 27 && m_pFrame != nullptr && m_pFrame->GetFrameMgr() != nullptr) {
        if (CZVSWnd* engine = m_pFrame->GetFrameMgr()->GetParentWnd()) {
            engine->PostMessage(WM_CHAR, wParam, lParam);
        }
    }
}

// The text does not travel in the parameters: Compose and ComposeResult put it in members first,
// and the GCS flags in lParam say which one is ready. If both flags were set, the result would win
// and the composition would be ignored.
LRESULT CWndFrame::OnImeMessage(UINT msg, WPARAM, LPARAM lParam) {
    CZVMLObj* focus = m_pFocusObj;
    switch (msg) {
    case WM_IME_STARTCOMPOSITION:
        m_nCompState |= 1;
        m_nCompLength = 0;
        if (focus != nullptr) {
            focus->WindowProcA(WM_OBJ_IMESTART, 0, 0);
        }
        return 0;
    case WM_IME_ENDCOMPOSITION:
        m_nCompState &= ~1;
        m_nCompLength = 0;
        if (focus != nullptr) {
            focus->WindowProcA(WM_OBJ_IMEEND, 0, 0);
        }
        return 0;
    default:
        break;
    }
    if (lParam & GCS_RESULTSTR) {
        // The object gets a pointer into this copy, which stays valid even if its handler starts
        // another composition and overwrites the member.
        const std::string result = m_strImeResult;
        if (!result.empty() && focus != nullptr) {
            focus->WindowProcA(WM_OBJ_IMERESULT, reinterpret_cast<WPARAM>(result.c_str()), 0);
        }
    } else if (lParam & GCS_COMPSTR) {
        const std::string comp = m_strImeComp;
        const std::string attr = m_strImeAttr;
        if (focus != nullptr) {
            focus->WindowProcA(WM_OBJ_IMECOMP, reinterpret_cast<WPARAM>(comp.c_str()),
                               (lParam & GCS_COMPATTR) ? reinterpret_cast<LPARAM>(attr.c_str()) : 0);
        }
        // Counted in CP949 bytes, so one Hangul syllable counts as 2.
        m_nCompLength = static_cast<int>(comp.size());
    }
    return 0;
}

void CWndFrame::Compose(const std::string& composition, const std::string& attributes) {
    if (!IsComposing()) {
        WindowProc(WM_IME_STARTCOMPOSITION, 0, 0);
    }
    // The members must be set before the message goes out, since OnImeMessage reads them during
    // the call.
    m_strImeComp = composition;
    m_strImeAttr = attributes;
    WindowProc(WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_COMPATTR);
}

// Leaves the composition open: inputMethodEvent then either continues with new preedit text or
// sends the end message.
void CWndFrame::ComposeResult(const std::string& result) {
    if (!IsComposing()) {
        WindowProc(WM_IME_STARTCOMPOSITION, 0, 0);
    }
    m_strImeResult = result;
    WindowProc(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    m_strImeComp.clear();
    m_strImeAttr.clear();
    m_strImeResult.clear();
}

void CWndFrame::inputMethodEvent(QInputMethodEvent* event) {
    const std::string commit = platform::ToCp949(event->commitString());
    const std::string preedit = platform::ToCp949(event->preeditString());
    // One Qt event can carry finished text and the start of the next composition. The finished
    // part goes first to keep the typing order: commit "A" with preedit "B" gives the result A and
    // then the composition B, with no end in between.
    if (!commit.empty()) {
        ComposeResult(commit);
    }
    if (!preedit.empty()) {
        // One attribute byte per CP949 byte: 0 being entered (the whole composition at the caret).
        Compose(preedit, std::string(preedit.size(), '\0'));
    } else if (IsComposing()) {
        WindowProc(WM_IME_ENDCOMPOSITION, 0, 0);
    }
    event->accept();
}

QVariant CWndFrame::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // Lets the input method place its window at the caret.
        return m_bCaret ? CCaret::Instance().Rect() : QRect();
    case Qt::ImFont:
        return m_CompositionFont;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void CWndFrame::OnMouseMove(WPARAM wParam, LPARAM lParam) {
    // The pressed object hears the move first, wherever the pointer is, so it can follow a drag
    // beyond its own area. Its handler may remove the frame, which is why m_pFrame is tested only
    // afterwards.
    if (m_pPressObj != nullptr) {
        Send(m_pPressObj, WM_MOUSEMOVE, wParam, lParam);
    }
    if (m_pFrame == nullptr) {
        return;
    }
    CZVMLObj* obj = m_pFrame->SearchObjectByPos(lParam);
    if (obj != nullptr) {
        if (obj != m_pHoverObj) {
            // The old object's leave comes before the new one's enter; the other way round, a late
            // leave could undo what the entered object has just set up.
            if (m_pHoverObj != nullptr) {
                m_pHoverObj->WindowProcA(WM_OBJ_LEAVE, wParam, lParam);
            }
            obj->WindowProcA(WM_OBJ_ENTER, wParam, lParam);
            m_pHoverObj = obj;
        }
        Send(obj, WM_MOUSEMOVE, wParam, lParam);
    } else if (m_pHoverObj != nullptr) {
        CZVMLObj* hovered = m_pHoverObj;
        m_pHoverObj = nullptr;
        hovered->WindowProcA(WM_OBJ_LEAVE, wParam, lParam);
    }
}

void CWndFrame::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
    // Qt lets only a visible widget grab the mouse. WM_LBUTTONUP gives the grab back.
    if (!m_bMouseCaptured && isVisible()) {
        grabMouse();
        m_bMouseCaptured = true;
    }
    TakeFocus();
    CZVMLObj* obj = m_pFrame->SearchObjectByPos(lParam);
    if (obj == nullptr) {
        BackRule(WM_LBUTTONDOWN, wParam, lParam);
        return;
    }
    if (IsEnabledWindowObj(obj) && obj != m_pFocusObj) {
        // The object may take the capture while handling this message; with a capture in force the
        // focus stays where it is.
        Send(obj, WM_MOUSEACTIVATE, wParam, lParam);
        if (m_pCaptureObj == nullptr) {
            OnFocusChanged(obj);
        }
    }
    // Set before the call: if the handler deletes the frame, the pointer is cleared with the
    // others and nothing sets it again.
    m_pPressObj = obj;
    Send(obj, WM_LBUTTONDOWN, wParam, lParam);
}

// Input that hits no object goes to the current back object, if the frame has one.
void CWndFrame::BackRule(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (m_pFrame != nullptr && m_pFrame->GetCurBack() != nullptr) {
        Send(m_pFrame->GetCurBack(), msg, wParam, lParam);
    }
}

// No move arrives once the pointer is outside the window, so leaving is found by polling. The
// pointer over the tooltip still counts as over the object; otherwise a tooltip under the pointer
// would end the hover that brought it up.
void CWndFrame::OnHoverTimer(LPARAM lParam) {
    if (m_pHoverObj == nullptr) {
        return;
    }
    const QPoint at = QCursor::pos();
    const CToolTipWnd* tip = m_pFrame->GetToolTipWnd();
    const bool overThis = isVisible() && rect().contains(mapFromGlobal(at));
    const bool overTip = tip != nullptr && tip->isVisible() && tip->rect().contains(tip->mapFromGlobal(at));
    if (!overThis && !overTip) {
        CZVMLObj* hovered = m_pHoverObj;
        m_pHoverObj = nullptr;
        hovered->WindowProcA(WM_OBJ_LEAVE, kHoverTimer, lParam);
    }
}

// Ids 0 to 8 pick a Qt shape and higher ones an engine cursor: id 11 reads kEngine[2], which is
// 130. The tables hold 9 and 10 entries, so kCursorCount must not exceed 19. An id outside the
// range gives the arrow with valid set to false.
QCursor CWndFrame::LoadZMLCursor(int id, bool* valid) {
    static constexpr Qt::CursorShape kShapes[9] = {
        Qt::ArrowCursor,   Qt::IBeamCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
        Qt::SizeHorCursor, Qt::CrossCursor, Qt::SizeAllCursor,   Qt::WaitCursor};
    static constexpr int kEngine[10] = {132, 138, 130, 131, 133, 134, 135, 136, 137, 129};
    *valid = true;
    if (ZVSMgr::GetSystemInfo()->GetZMLMode() & 1) {
        return QCursor(Qt::ArrowCursor);
    }
    if (id < 0 || id >= kCursorCount) {
        *valid = false;
        return QCursor(Qt::ArrowCursor);
    }
    return id < 9 ? QCursor(kShapes[id]) : zvscore::EngineCursor(kEngine[id - 9]);
}

// Runs on every mouse move, so a change of the wait state or of the frame's cursor id shows with
// the next move.
void CWndFrame::SetZMLCursor() {
    if (ZVSMgr::GetSystemInfo()->IsInputWait() != 0) {
        setCursor(Qt::WaitCursor);
        return;
    }
    bool valid = false;
    const QCursor cursor = LoadZMLCursor(m_pFrame != nullptr ? m_pFrame->GetCID() : 0, &valid);
    setCursor(valid ? cursor : QCursor(Qt::ArrowCursor));
}

// If this window already has a caret, the call returns 1 and keeps the old size; a new size needs
// DCT_DestroyCaret first.
int CWndFrame::DCT_CreateCaret(int width, int height) {
    if (!m_bCaret && CCaret::Instance().Create(this, width, height)) {
        m_bCaret = true;
        m_nCaretWidth = width;
        m_nCaretHeight = height;
    }
    return m_bCaret ? 1 : 0;
}

// The window's own state is cleared whatever the shared caret answers; the result only tells
// whether that caret was destroyed for this window.
int CWndFrame::DCT_DestroyCaret() {
    if (!m_bCaret) {
        return 0;
    }
    m_bCaret = false;
    m_bCaretShown = false;
    m_nCaretWidth = 0;
    m_nCaretHeight = 0;
    return CCaret::Instance().Destroy(this) ? 1 : 0;
}

// Only a change of state is passed on, so repeated calls do not add up as they do with the Windows
// ShowCaret counter.
void CWndFrame::DCT_ShowCaret() {
    if (m_bCaret && !m_bCaretShown) {
        m_bCaretShown = true;
        CCaret::Instance().Show(true);
    }
}

void CWndFrame::DCT_HideCaret() {
    if (m_bCaret && m_bCaretShown) {
        m_bCaretShown = false;
        CCaret::Instance().Show(false);
    }
}

void CWndFrame::DCT_SetCaretPos(POINT pt) {
    // All windows share one caret, so the window's own flag is not enough and the ownership is
    // asked as well.
    if (m_bCaret && CCaret::Instance().IsOwner(this)) {
        CCaret::Instance().SetPos(pt);
    }
}

void CWndFrame::DCT_GetCaretPos(POINT& pt) const {
    if (m_bCaret && CCaret::Instance().IsOwner(this)) {
        pt = CCaret::Instance().GetPos();
    }
}

void CWndFrame::DCT_GetCaretInfo(int& width, int& height) const {
    width = m_nCaretWidth;
    height = m_nCaretHeight;
}

void CWndFrame::OnSetFont(const QFont& font) {
    m_CompositionFont = font;
}

// Draws into an image the size of the clip and copies it in one step, so half-drawn content never
// shows. The translation puts the clip's corner at pixel (0, 0) of the image. If the image cannot
// be allocated, the frame is drawn straight to the window.
void CWndFrame::PaintDC(QPainter& painter, const QRect& clip) {
    QImage buffer(clip.size(), QImage::Format_RGB32);
    if (buffer.isNull()) {
        // QRect::right() is the last column inside while a RECT ends one past it: a clip at 10
        // with width 5 has right() 14 and needs 15 here.
        CDC dc(&painter, RECT{clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1});
        m_pFrame->Draw(&dc);
        return;
    }
    {
        // The block ends this painter before the image is drawn to the window.
        QPainter p(&buffer);
        p.translate(-clip.topLeft());
        // The origin depends on the clip's position modulo 8: left 40 gives 7 and left 43 gives 4,
        // so clips whose corners lie 8 pixels apart get the same one.
        p.setBrushOrigin(7 - clip.left() % 8, 7 - clip.top() % 8);
        CDC dc(&p, RECT{clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1});
        m_pFrame->Draw(&dc);
    }
    painter.drawImage(clip.topLeft(), buffer);
}

void CWndFrame::paintEvent(QPaintEvent* event) {
    if (m_pFrame == nullptr || ZVSMgr::GetSystemInfo()->IsDisplay() == 0) {
        return;
    }
    QPainter painter(this);
    PaintDC(painter, event->rect());
    // The caret is drawn last and directly on the window, so it lies above the frame's image.
    CCaret::Instance().Paint(this, painter);
}

WPARAM CWndFrame::MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    WPARAM keys = 0;
    keys |= (buttons & Qt::LeftButton) ? MK_LBUTTON : 0;
    keys |= (buttons & Qt::RightButton) ? MK_RBUTTON : 0;
    keys |= (modifiers & Qt::ShiftModifier) ? MK_SHIFT : 0;
    keys |= (modifiers & Qt::ControlModifier) ? MK_CONTROL : 0;
    return keys;
}

// Qt's buttons() is the state after the event, so a left release no longer carries MK_LBUTTON,
// just as with a Windows WM_LBUTTONUP.
void CWndFrame::SendMouse(UINT msg, const QMouseEvent* event) {
    WindowProc(msg, MouseFlags(event->buttons(), event->modifiers()),
               PointParam(event->position().toPoint()));
}

void CWndFrame::mouseMoveEvent(QMouseEvent* event) {
    SetZMLCursor();
    SendMouse(WM_MOUSEMOVE, event);
}

void CWndFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SendMouse(WM_LBUTTONDOWN, event);
    } else if (event->button() == Qt::RightButton) {
        SendMouse(WM_RBUTTONDOWN, event);
    }
}

void CWndFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SendMouse(WM_LBUTTONUP, event);
    } else if (event->button() == Qt::RightButton) {
        SendMouse(WM_RBUTTONUP, event);
    }
}

void CWndFrame::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SendMouse(WM_LBUTTONDBLCLK, event);
    } else if (event->button() == Qt::RightButton) {
        SendMouse(WM_RBUTTONDBLCLK, event);
    }
}

void CWndFrame::keyPressEvent(QKeyEvent* event) {
    // Qt reports Shift+Tab as Key_Backtab, so that key counts as Shift held; OnKey uses the flag
    // to choose the direction of the focus move.
    m_bShiftDown = (event->modifiers() & Qt::ShiftModifier) != 0 || event->key() == Qt::Key_Backtab;
    const UINT vk = platform::VirtualKey(*event);
    if (vk != 0) {
        WindowProc(WM_KEYDOWN, vk, platform::KeyData(vk, 1, event->isAutoRepeat(), false));
    }
    const std::string chars =
        event->key() == Qt::Key_Backtab ? std::string("\t") : platform::KeyChars(*event);
    for (const char c : chars) {
        // The cast keeps bytes above 127 positive: 0xB1 stays 0xB1 instead of being sign-extended
        // where char is signed.
        WindowProc(WM_CHAR, static_cast<unsigned char>(c),
                   platform::KeyData(vk, 1, event->isAutoRepeat(), false));
    }
    event->accept();
}

void CWndFrame::keyReleaseEvent(QKeyEvent* event) {
    m_bShiftDown = (event->modifiers() & Qt::ShiftModifier) != 0;
    const UINT vk = platform::VirtualKey(*event);
    // A held key makes Qt send a release with each repeat; these are skipped, so one real release
    // gives one WM_KEYUP.
    if (vk != 0 && !event->isAutoRepeat()) {
        WindowProc(WM_KEYUP, vk, platform::KeyData(vk, 1, true, true));
    }
    event->accept();
}

void CWndFrame::focusInEvent(QFocusEvent*) {
    WindowProc(WM_SETFOCUS, 0, 0);
}

void CWndFrame::focusOutEvent(QFocusEvent*) {
    WindowProc(WM_KILLFOCUS, 0, 0);
}

void CWndFrame::closeEvent(QCloseEvent* event) {
    // Closing a pop-up removes its frame; the window goes with the frame, not by the default handling.
    event->ignore();
    WindowProc(WM_CLOSE, 0, 0);
}

// Keeps Qt from moving the focus to another widget, since Tab moves between the objects inside the
// frame.
bool CWndFrame::focusNextPrevChild(bool) {
    return false;
}

bool CWndFrame::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Copy, paste and cut reach the focused object before the shortcuts of the windows around.
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (m_pFocusObj != nullptr && (key->modifiers() & Qt::ControlModifier) &&
            (k == Qt::Key_C || k == Qt::Key_V || k == Qt::Key_X)) {
            // Accepting the override makes Qt deliver the key as an ordinary key press instead of
            // running a shortcut.
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Both keys go straight to keyPressEvent, before QWidget::event can try its own focus
        // change with them.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}
