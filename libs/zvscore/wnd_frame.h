// wnd_frame.h: CWndFrame, the real window of a frame: a child of its engine window's client area for a
// normal frame, a small tool window of its own for a pop-up. The engine's objects are not windows: this
// window turns input into object messages. It tracks the object under the mouse (enter, leave, and a
// 1 s hover tick that notices the mouse has gone elsewhere), the pressed objects, the keyboard focus
// and its Tab order, and the capture object; hands keys and characters (virtual keys, key data, CP949
// bytes) to the focused object; composes Korean text at the caret for it; owns the process caret while
// a text object shows one; paints the frame double-buffered; chooses the mouse cursor; and remembers
// where a pop-up frame was last placed (profile section "ZVS WinPos").
#pragma once

#include "zvscore/zvs_types.h"

#include "platform/core/messages.h"

#include <QWidget>

#include <string>

class CDC;
class CFrameObj;
class CZVMLObj;

constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
constexpr UINT WM_IME_COMPOSITION = 0x010F;
constexpr UINT WM_IME_SETCONTEXT = 0x0281;
constexpr UINT WM_IME_COMPOSITIONFULL = 0x0284;
constexpr UINT WM_FRAME_SETFOCUS = 0x0464;
constexpr UINT WM_OBJ_IMESTART = 0x1410;
constexpr UINT WM_OBJ_IMEEND = 0x1411;
constexpr UINT WM_OBJ_IMECOMP = 0x1420;
constexpr UINT WM_OBJ_IMERESULT = 0x1421;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// Flags of WM_IME_COMPOSITION's lParam.
constexpr LPARAM GCS_COMPSTR = 0x0008;
constexpr LPARAM GCS_COMPATTR = 0x0010;
constexpr LPARAM GCS_RESULTSTR = 0x0800;
// wParam flags of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

// What the frame window asks of a window object (type bit 14) for focus and Tab.
class IWndObjFocus {
public:
    // Attribute bit 7: the object takes the focus and input.
    virtual bool IsEnableWnd() const = 0;
    // State bit 4: the object takes the Tab key itself.
    virtual bool IsTabKeyOwner() const = 0;

protected:
    ~IWndObjFocus() = default;
};

class CWndFrame : public QWidget, public MessageWindow {
public:
    static constexpr UINT_PTR kHoverTimer = 260;
    static constexpr UINT kHoverMs = 1000;
    static constexpr int kCursorCount = 19;

    CWndFrame();
    ~CWndFrame() override;

    // Makes the window over the frame area: a hidden child of the engine window's client area, or a
    // shown pop-up placed by "ZVS WinPos" (style bit 2) or centred on the host window.
    int Create(const RECT* area, int fid, int popup);
    int Delete();
    void SetFrameObj(CFrameObj* frame) { m_pFrame = frame; }
    CFrameObj* GetFrameObj() const { return m_pFrame; }
    WORD GetWindowStyle() const { return m_wStyle; }

    CZVMLObj* GetFocusObj() const { return m_pFocusObj; }
    CZVMLObj* GetHoverObj() const { return m_pHoverObj; }
    CZVMLObj* GetCaptureObj() const { return m_pCaptureObj; }
    void SetZMLCapture(CZVMLObj* obj) { m_pCaptureObj = obj; }
    void InitWndFrameConfig();
    void ChangePageProc();
    void OnFocusChanged(CZVMLObj* obj);
    void OnNextWndFocus(CZVMLObj* from);
    void OnPrevWndFocus(CZVMLObj* from);
    void UpdateRect(const RECT* rect);
    void PaintDC(QPainter& painter, const QRect& clip);
    void SetZMLCursor();
    // The cursor of an index (0 to 18), or none; engine mode bit 0 gives the arrow for all.
    static QCursor LoadZMLCursor(int id, bool* valid);

    // The caret, for text objects.
    int DCT_CreateCaret(int width, int height);
    int DCT_DestroyCaret();
    void DCT_ShowCaret();
    void DCT_HideCaret();
    void DCT_SetCaretPos(POINT pt);
    void DCT_GetCaretPos(POINT& pt) const;
    void DCT_GetCaretInfo(int& width, int& height) const;
    int DCT_IsCaret() const { return m_bCaret ? 1 : 0; }
    int DCT_IsShowCaret() const { return m_bCaretShown ? 1 : 0; }
    void OnSetFont(const QFont& font);

    // The capture rule: while an object captures, messages for other objects are dropped.
    LRESULT WindowProcFilter(CZVMLObj* obj, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Composition as the input method hands it: the composition string with its attribute bytes (one
    // per CP949 byte), or a result string. Used by inputMethodEvent and by tests.
    void Compose(const std::string& composition, const std::string& attributes);
    void ComposeResult(const std::string& result);
    bool IsComposing() const { return (m_nCompState & 1) != 0; }
    int GetCompositionLength() const { return m_nCompLength; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    LRESULT Send(CZVMLObj* obj, UINT msg, WPARAM wParam, LPARAM lParam) {
        return WindowProcFilter(obj, msg, wParam, lParam);
    }
    LRESULT OnKey(UINT msg, WPARAM wParam, LPARAM lParam);
    void KeyStep(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnImeMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnMouseMove(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(WPARAM wParam, LPARAM lParam);
    void BackRule(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnHoverTimer(LPARAM lParam);
    void OnDestroy();
    void TakeFocus();
    bool ObjectHasFocus(CZVMLObj* obj) const;
    static WPARAM MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void SendMouse(UINT msg, const QMouseEvent* event);
    void PlacePopup(const RECT* area, int width, int height);

    CFrameObj* m_pFrame = nullptr;
    CZVMLObj* m_pHoverObj = nullptr;
    CZVMLObj* m_pFocusObj = nullptr;
    CZVMLObj* m_pPressObj = nullptr;
    CZVMLObj* m_pRPressObj = nullptr;
    CZVMLObj* m_pCaptureObj = nullptr;
    bool m_bCaret = false;
    bool m_bCaretShown = false;
    int m_nCaretWidth = 0;
    int m_nCaretHeight = 0;
    int m_nTabHandled = 0;
    int m_nCompState = 0;
    int m_nCompLength = 0;
    std::string m_strFID;
    WORD m_wStyle = 0;
    bool m_bCreated = false;
    bool m_bMouseCaptured = false;
    bool m_bShiftDown = false;
    QFont m_CompositionFont;
    // What the input method hands over, read while a composition message is handled.
    std::string m_strImeComp;
    std::string m_strImeAttr;
    std::string m_strImeResult;
};
