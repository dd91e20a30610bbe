// lanman_view.cpp: the terminal view: objects and modes, keys, input method, mouse, clipboard,
// font fitting, painting, printing and the videotex screen (lanman_view.h).
#include "controls/term/ctrl/lanman_view.h"

#include "controls/term/core/sr_ansi_terminal.h"
#include "controls/term/ctrl/doc_control.h"
#include "controls/term/ctrl/main_frame.h"
#include "controls/term/ctrl/term_idle.h"
#include "controls/term/ctrl/term_interface.h"
#include "controls/term/ctrl/term_resources.h"
#include "controls/term/ctrl/term_videotex.h"
#include "controls/term/picture/picture_wnd.h"
#include "controls/term/session/term_mode.h"
#include "controls/term/settings/term_settings.h"
#include "platform/clipboard/clipboard.h"
#include "platform/core/clock.h"
#include "platform/print/print.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

using namespace term;

namespace {

// Joins the terminal session to a Qt widget: window messages drive the session, keys and mouse
// actions become bytes for the host, and the screen window or the videotex decoder supplies what
// is painted. The global terminal mode decides who gets input and which of the two is drawn.
// Several calls run window messages while they wait, so the view can be destroyed inside them;
// such methods hold the session in a local shared pointer and check that the view still exists
// before touching members. Work that must follow the current step is posted.
constexpr int kScreenRows = 25;
constexpr char kFixedsys[] = "Fixedsys";
constexpr char kCodingFace[] = "NanumGothicCoding";
// Syllables whose marks reach highest: 터, 뷁, 힣.
constexpr char kTallSyllables[] = "\xED\x84\xB0\xEB\xB7\x81\xED\x9E\xA3";

struct KeyCode {
    int qtKey;
    int code;
};
// Keys sent as codes instead of text. keyPressEvent searches this table only outside videotex
// mode; a key that is not listed goes on to the later steps there.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Left, 0x4B00}, {Qt::Key_Up, 0x4800},  {Qt::Key_Right, 0x4D00}, {Qt::Key_Down, 0x5000},
    {Qt::Key_F1, 0x3B00},   {Qt::Key_F2, 0x3C00},  {Qt::Key_F3, 0x3D00},    {Qt::Key_F4, 0x3E00},
    {Qt::Key_F5, 0x3F00},   {Qt::Key_F6, 0x4000},  {Qt::Key_F7, 0x4100},    {Qt::Key_F8, 0x4200},
    {Qt::Key_F9, 0x4300},   {Qt::Key_F10, 0x4400},
};

// Menu 248, the view's pop-up.
struct MenuItem {
    UINT command;
    const char* text; // CP949; null for a separator
};
// The entries appear in this order. ShowContextMenu asks for each command's state when the menu
// opens, so none is kept here.
constexpr MenuItem kPopup[] = {
    {ID_EDIT_COPY, "\xBA\xB9\xBB\xE7(&C)"},
    {ID_EDIT_PASTE, "\xBA\xD9\xC0\xCC\xB1\xE2(&V)"},
    {ID_PASTE_FROM_FILE, "\xC6\xC4\xC0\xCF\xBF\xA1\xBC\xAD \xBA\xD9\xC0\xCC\xB1\xE2(&P)"},
    {0, nullptr},
    {ID_MACRO_BAR, "\xB4\xDC\xC3\xE0 \xB9\xF6\xC6\xB0"},
    {ID_CHAT_BAR, "\xC3\xA4\xC6\xC3\xC3\xA2"},
    {0, nullptr},
    {ID_SEND_FILE, "\xC6\xC4\xC0\xCF\xBC\xDB\xBD\xC5(&S)"},
    {ID_RECEIVE_FILE, "\xC6\xC4\xC0\xCF\xBC\xF6\xBD\xC5(&R)"},
    {0, nullptr},
    {ID_TERM_SETTINGS, "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4(&Z)"},
    {ID_CLOSE_TERMINAL, "\xC5\xCD\xB9\xCC\xB3\xCE \xB4\xDD\xB1\xE2(&X)"},
};

} // namespace

CLanmanView::CLanmanView(CMainFrame* frame, CLanmanDoc* document, HWND control)
    : QWidget(frame), frame_(frame), document_(document), control_(control),
      session_(std::make_shared<CTermSession>(this)), scrollBar_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("LanmanView"));
    setProperty("hwnd", QVariant::fromValue<qulonglong>(GetSafeHwnd().Id()));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The mode is global, not a member, so a new view must set it rather than rely on what an
    // earlier one left.
    SetTermMode(TM_NORMAL);
    ExitPending = false;
    smartMouse_ = GetAutoMouse() != FALSE;
    // The order matters: the screen window draws from the session's buffer, the session then needs
    // that window, and the mouse helper needs both.
    screen_ = std::make_unique<SRScreenWindow>(session_->Buffer(), *this);
    session_->Create(screen_.get());
    handCursor_ = TermHandCursor();
    autoMouse_ = std::make_unique<CAutoMouse>(*this);
    autoMouse_->Create(screen_.get(), &session_->Buffer());
    int text = 0;
    int background = 0;
    GetTermColors(text, background);
    screen_->SetBackgroundColor(background);
    // actionTriggered reports what the user does with the bar. Values set by SetScrollBar do not
    // come back through it.
    QObject::connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd:
            screen_->VScroll(kLineDown, 0);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            screen_->VScroll(kLineUp, 0);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            screen_->VScroll(kPageDown, 0);
            break;
        case QAbstractSlider::SliderPageStepSub:
            screen_->VScroll(kPageUp, 0);
            break;
        case QAbstractSlider::SliderMove:
            // During this signal the slider position is already the new one, while value() still
            // holds the old.
            screen_->VScroll(kThumbTrack, scrollBar_->sliderPosition());
            break;
        default:
            break;
        }
    });
    setFont(MakeFont(16));
}

CLanmanView::~CLanmanView() {
    // The mode outlives the view, so videotex must not stay set for the next one.
    if (GetTermMode() == TM_VIDEOTEX) {
        SetTermMode(TM_NORMAL);
    }
    DropVideotex();
    // A step still running keeps the session; it sees the link closed and touches no window.
    session_->Detach();
}

// GulimChe, Fixedsys and an empty setting all give the coding face. Another chosen face comes
// first, with the coding face as fallback for glyphs it lacks.
QFont CLanmanView::MakeFont(int pixelHeight) const {
    const std::string face = GetTermFontName();
    QFont font;
    if (face == kGulimChe || face == kFixedsys || face.empty()) {
        font.setFamilies({QString::fromLatin1(kCodingFace)});
    } else {
        font.setFamilies({platform::FromCp949(face), QString::fromLatin1(kCodingFace)});
    }
    font.setPixelSize(pixelHeight);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setWeight(QFont::Normal);
    return font;
}

// Finds the largest font whose 25 rows fit the height. At 600 pixels it starts with 24; if a row
// of that font needs 28 pixels, 25 rows take 700, so the size drops one pixel at a time until they
// fit. It stops at kMinFontHeight even when the rows still do not fit.
void CLanmanView::FitFont() {
    const int available = ClientSize().height();
    int n = std::max(available / kScreenRows, kMinFontHeight);
    QFont font = MakeFont(n);
    const auto lineHeight = [](const QFont& f) {
        // Korean syllables come from a face that reaches above the coding face's ascent; a row is
        // that much taller at each end, and a pixel more for their smoothed edge, so that the glyphs,
        // centred in it, stay inside.
        const QFontMetrics metrics(f);
        // Qt measures downwards from the baseline, so the top of the box is negative and is
        // negated here. With a top of 22 and an ascent of 20, over is 3 and the row grows by 6
        // pixels.
        const int top = -metrics.tightBoundingRect(QString::fromUtf8(kTallSyllables)).top();
        const int over = top >= metrics.ascent() ? top - metrics.ascent() + 1 : 0;
        return metrics.height() + metrics.leading() + 2 * over;
    };
    while (n > kMinFontHeight && kScreenRows * lineHeight(font) > available) {
        font = MakeFont(--n);
    }
    const QFontMetrics metrics(font);
    setFont(font);
    // The cell height must be the same measure the loop used, or 25 rows could overrun the window.
    screen_->SetFont(font, metrics.averageCharWidth(), lineHeight(font));
}

void CLanmanView::OnInitialUpdate() {
    OpenLink();
    int telnet = -1;
    std::string host;
    std::string address;
    std::string port;
    const BOOL recorded = GetLastConnect(telnet, host, address, port);
    // The recorded host becomes the document title, which Print uses as the job name. Without a
    // record the title is empty.
    if (document_ != nullptr) {
        document_->SetTitle(recorded ? host : std::string());
    }
}

BOOL CLanmanView::OpenLink() {
    // The callbacks capture the window handle and not the view, because the session they are given
    // to can outlive the view.
    const HWND control = control_;
    const bool opened = session_->OpenLink(
        [control](const char* bytes, int count) {
            ::SendMessage(control, WM_TERMPUTDATA, reinterpret_cast<WPARAM>(bytes), count);
        },
        [] { TermSystemIdle(); });
    // Posted even when the link fails to open, so the caret is set up either way once the current
    // work is done.
    PostMessage(WM_SETFOCUS);
    if (!opened) {
        return FALSE;
    }
    ApplyColors();
    return TRUE;
}

void CLanmanView::ApplyColors() {
    screen_->SetBackgroundColor(session_->ApplyColors());
    update();
}

// Messages and commands.

LRESULT CLanmanView::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_TERMINPUT: {
        // The local pointer keeps the session alive until OnTermInput returns, even if the view
        // and its own reference go during the call.
        const std::shared_ptr<CTermSession> session = session_;
        session->OnTermInput();
        return 0;
    }
    case WM_VTXINPUT:
        RunVideotex();
        return 0;
    case WM_VTXEND:
        LeaveVideotex();
        return 0;
    case WM_PICTURERECV:
        ReceivePicture();
        return 0;
    case WM_SENDKEY:
        OnChar(static_cast<int>(wParam & 0xFF));
        return 0;
    case WM_SETFOCUS:
        // This message is usually posted, and the focus may have moved before it arrives.
        if (hasFocus()) {
            screen_->GainFocus();
        }
        return 0;
    case WM_COMMAND:
        OnCommand(static_cast<UINT>(wParam & 0xFFFF));
        return 0;
    default:
        return 0;
    }
}

void CLanmanView::OnCommand(UINT id) {
    switch (id) {
    case ID_EDIT_COPY:
        screen_->CopySelection();
        break;
    case ID_EDIT_PASTE:
        Paste();
        break;
    case ID_PASTE_FROM_FILE:
        PasteFromFile();
        break;
    case ID_CAPTURE_START:
        StartCapture();
        break;
    case ID_SEND_FILE:
    case ID_AUTO_SEND:
        SendFile();
        break;
    case ID_RECEIVE_FILE:
    case ID_AUTO_RECEIVE:
        ReceiveFile();
        break;
    case ID_CAPTURE_PAUSE:
        PauseCapture();
        break;
    case ID_CAPTURE_STOP:
        EndCapture();
        break;
    case ID_SELECT_ALL:
        screen_->SelectAll();
        update();
        break;
    case ID_SMART_MOUSE:
        smartMouse_ = !smartMouse_;
        break;
    case ID_MACRO_FIRST + 0:
    case ID_MACRO_FIRST + 1:
    case ID_MACRO_FIRST + 2:
    case ID_MACRO_FIRST + 3:
    case ID_MACRO_FIRST + 4:
    case ID_MACRO_FIRST + 5:
    case ID_MACRO_FIRST + 6:
    case ID_MACRO_FIRST + 7:
    case ID_MACRO_FIRST + 8:
    case ID_MACRO_FIRST + 9:
        // Command offsets count from 0 and macros from 1, so ID_MACRO_FIRST + 9 sends macro 10.
        SendMacro(static_cast<int>(id - ID_MACRO_FIRST) + 1);
        break;
    case ID_FILE_PRINT:
        Print();
        break;
    case ID_HOST_NEXT:
    case ID_HOST_TOP:
    case ID_HOST_MENU:
    case ID_HOST_PREV:
    case ID_CLOSE_TERMINAL:
        session_->HostMenuCommand(id);
        break;
    default:
        break;
    }
}

// Returns true for a command whose state is decided here, and false to leave it to the caller.
bool CLanmanView::UpdateCmdUI(CCmdUI& ui) {
    switch (ui.m_nID) {
    case ID_EDIT_COPY:
        ui.Enable(screen_->HasSelection());
        return true;
    case ID_CAPTURE_START:
        ui.Enable(GetTermMode() != TM_VIDEOTEX);
        ui.SetCheck(capturing ? 1 : 0);
        // One command both starts and ends the capture, so its label follows the current state.
        ui.SetText(capturing ? "\xB0\xA5\xB9\xAB\xB8\xAE \xC1\xBE\xB7\xE1\tAlt+L"   // 갈무리 종료
                             : "\xB0\xA5\xB9\xAB\xB8\xAE \xBD\xC3\xC0\xDB\tAlt+L"); // 갈무리 시작
        return true;
    case ID_CAPTURE_PAUSE:
        ui.Enable(capturing);
        return true;
    case ID_SEND_FILE:
    case ID_RECEIVE_FILE:
        ui.Enable(TRUE);
        return true;
    default:
        return false;
    }
}

void CLanmanView::ReceivePicture() {
    // The transfer runs window messages while it waits: the view may end meanwhile.
    const std::shared_ptr<CTermSession> session = session_;
    const QPointer<CLanmanView> self(this);
    // OnChar passes no typed byte on in this mode, so keys cannot mix with the transfer.
    SetTermMode(TM_PICTURE);
    if (SRAnsiTerminal* emulator = session->Emulator()) {
        OpenPictureWindow(*emulator, screen_->CellWidth(), screen_->LineHeight(), this);
    }
    // Once the view is gone no member may be used, and the mode is left as it is.
    if (!self) {
        return;
    }
    SetTermMode(TM_NORMAL);
    // Starts another reading pass, so that host data behind the picture is picked up without
    // waiting for a new notice.
    PostMessage(WM_TERMINPUT);
}

void CLanmanView::ScreenNotice(UINT message) {
    // Pictures placed on the screen belong to the text around them and go when that area is
    // cleared.
    if (message == WM_RECTCLEARED || message == WM_SCREENCLEARED) {
        ClosePlacedPictures();
    }
}

void CLanmanView::Paste() {
    const std::string text = platform::GetClipboardCp949();
    if (text.empty() || !session_->Emulator()) {
        return;
    }
    session_->Emulator()->WriteText(text.c_str(), GFSerial::kLineFeedKey);
}

void CLanmanView::Print() {
    if (GetTermMode() != TM_NORMAL) {
        return;
    }
    const std::string name = document_ != nullptr ? document_->GetTitle() : std::string();
    const std::optional<platform::PrintSetup> setup = platform::ChoosePrinter(this, name);
    if (!setup) {
        return;
    }
    platform::PrintPage(*setup, name, [this](QPainter& painter) { screen_->PrintScreen(painter); });
}

// Typed bytes and keys.

void CLanmanView::WriteChar(int byte) {
    // There may be no emulator, and then the byte is dropped.
    if (SRAnsiTerminal* emulator = session_->Emulator()) {
        emulator->WriteChar(byte);
    }
}

void CLanmanView::SendMacro(int n) {
    std::string title;
    std::string text;
    GetMacro(n, title, text);
    for (const char c : text) {
        // A bar stands for Enter: the text "go 5|" sends g, o, space, 5 and CR. The bytes go
        // straight to WriteChar, so the mode check and the return from history in OnChar do not
        // apply.
        WriteChar(c == '|' ? 13 : static_cast<unsigned char>(c));
    }
    setFocus();
}

void CLanmanView::OnChar(int byte) {
    // Typing while looking at history first brings the live screen back, then the posted message
    // restores the caret.
    if (screen_->ScrolledBack()) {
        screen_->ReturnToScreen();
        PostMessage(WM_SETFOCUS);
    }
    const int mode = GetTermMode();
    // In any other mode, or in videotex without a decoder, the byte is dropped.
    if (mode == TM_NORMAL || mode == TM_AUTOLOGIN) {
        session_->TypeByte(byte);
    } else if (mode == TM_VIDEOTEX && videotex_) {
        videotex_->TypeChar(static_cast<std::uint8_t>(byte));
    }
}

void CLanmanView::ScrollHistory(int code) {
    screen_->VScroll(code, 0);
    // While the chat bar is visible the focus belongs there, also after a page key.
    if (QWidget* chat = frame_->ChatBar(); chat != nullptr && chat->isVisible()) {
        chat->setFocus();
    }
}

// The order of the tests matters: page keys and coded keys first, then Ctrl with a digit, then the
// four control keys, and last whatever text the key carries. In videotex mode the first group is
// skipped, so an arrow key, which has no text, sends nothing.
void CLanmanView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (GetTermMode() != TM_VIDEOTEX) {
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            ScrollHistory(key == Qt::Key_PageUp ? kPageUp : kPageDown);
            return;
        }
        for (const KeyCode& entry : kKeyCodes) {
            if (entry.qtKey == key) {
                session_->SendKeyCode(entry.code);
                return;
            }
        }
    }
    if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
        // Ctrl-1 gives offset 0 and Ctrl-3 offset 2, but Ctrl-0 stands for the tenth macro and
        // gives 9. The command is posted to the frame like one from a menu.
        const UINT command = key == Qt::Key_0 ? ID_MACRO_FIRST + 9 : ID_MACRO_FIRST + (key - Qt::Key_1);
        ::PostMessage(frame_->GetSafeHwnd(), WM_COMMAND, command, 0);
        return;
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnChar(13);
        return;
    case Qt::Key_Backspace:
        OnChar(8);
        return;
    case Qt::Key_Tab:
        OnChar(9);
        return;
    case Qt::Key_Escape:
        OnChar(27);
        return;
    default:
        break;
    }
    const std::string bytes = platform::ToCp949(event->text());
    for (const char c : bytes) {
        // A key without a character may carry a zero byte, which must not reach the host.
        if (c != '\0') {
            OnChar(static_cast<unsigned char>(c));
        }
    }
}

// Refusing the move keeps Qt from using Tab to change the focus, so Tab arrives in keyPressEvent
// and is sent as 9.
bool CLanmanView::focusNextPrevChild(bool) {
    return false;
}

// The input method: the text being composed shows at the cursor; committed text goes out as CP949
// bytes (a character CP949 lacks as "?").
void CLanmanView::inputMethodEvent(QInputMethodEvent* event) {
    if (GetTermMode() == TM_VIDEOTEX) {
        event->accept();
        return;
    }
    // One event can finish a syllable and begin the next. The committed text is therefore sent
    // first, with the composition cleared so that it is not shown twice, and the new composition
    // is handled after it.
    if (!event->commitString().isEmpty()) {
        screen_->ImeComposition(std::string());
        for (const char c : platform::ToCp949(event->commitString())) {
            OnChar(static_cast<unsigned char>(c));
        }
    }
    if (!event->preeditString().isEmpty()) {
        if (!screen_->Composing()) {
            screen_->ImeStartComposition();
        }
        screen_->ImeComposition(platform::ToCp949(event->preeditString()));
    } else if (screen_->Composing()) {
        screen_->ImeEndComposition();
    }
    event->accept();
}

QVariant CLanmanView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // Tells the input method where to open its candidate window; PlaceCaret announces each
        // change while the view has the focus.
        return caret_;
    case Qt::ImFont:
        return font();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// Mouse.

void CLanmanView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        ShowContextMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton || GetTermMode() == TM_VIDEOTEX) {
        return;
    }
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
    // Must be read before ClickSelect, which can change the selection. A press made while a
    // selection existed holds back hover marking until the release.
    noSelectionUnderWay_ = !screen_->HasSelection();
    moved_ = false;
    screen_->ClickSelect(event->position().toPoint());
    downCell_ = screen_->CellAt(event->position().toPoint());
}

void CLanmanView::mouseMoveEvent(QMouseEvent* event) {
    if (GetTermMode() == TM_VIDEOTEX) {
        return;
    }
    const QPoint point = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        // Movement inside the pressed cell is not a drag. Once another cell is reached moved_
        // stays set until the next press, so returning to the first cell does not turn the drag
        // back into a click.
        if (screen_->CellAt(point) != downCell_) {
            screen_->SelectExtend(point);
            autoMouse_->RemoveBox();
            moved_ = true;
        }
        return;
    }
    if (event->buttons() != Qt::NoButton || !smartMouse_ || !noSelectionUnderWay_) {
        return;
    }
    // Items are marked only in normal mode and with no selection; otherwise an old mark is
    // removed, so a later click cannot act on it.
    if (GetTermMode() != TM_NORMAL || screen_->HasSelection()) {
        autoMouse_->RemoveBox();
        itemUnderPointer_ = false;
    } else {
        itemUnderPointer_ = autoMouse_->MouseMove(point);
    }
}

void CLanmanView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (screen_->CellAt(event->position().toPoint()) == downCell_ && !moved_) {
        // A click without a drag leaves no selection behind.
        if (!screen_->HasSelection() || screen_->SelectionText().empty()) {
            screen_->ClearSelection();
        }
    } else {
        autoMouse_->RemoveBox();
        moved_ = true;
    }
    // These two lines must come before the return for drags, so that hovering resumes and the
    // mouse is released in both cases.
    noSelectionUnderWay_ = true;
    CaptureMouse(false);
    if (moved_) {
        return;
    }
    if (GetTermMode() != TM_NORMAL || screen_->HasSelection()) {
        autoMouse_->RemoveBox();
    } else if (itemUnderPointer_ && autoMouse_->Click(event->position().toPoint()) && session_->Emulator()) {
        // The choice comes from one 80-byte line, so it is never longer than that.
        session_->Emulator()->WriteText(autoMouse_->Choice().c_str(), GFSerial::kNoTerminator);
        // The choice goes out without a terminator, and this CR completes it as if typed with
        // Enter.
        session_->Emulator()->WriteChar(13);
    }
}

void CLanmanView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && session_->Emulator()) {
        session_->Emulator()->WriteText("\r", GFSerial::kNoTerminator);
    }
}

void CLanmanView::ShowContextMenu(QPoint global) {
    QMenu menu(this);
    for (const MenuItem& item : kPopup) {
        if (item.text == nullptr) {
            menu.addSeparator();
            continue;
        }
        // The state is asked through the frame, so commands that the view does not handle can be
        // settled there too.
        CCmdUI ui(item.command);
        frame_->UpdateCmdUI(ui);
        QAction* action = menu.addAction(platform::FromCp949(item.text));
        action->setEnabled(ui.m_bEnabled != FALSE);
        action->setCheckable(ui.m_nCheck != 0);
        action->setChecked(ui.m_nCheck != 0);
        action->setData(item.command);
    }
    // Closing the menu without a choice gives null. The chosen command is posted, so it runs after
    // this method and its menu have ended.
    if (QAction* chosen = menu.exec(global)) {
        ::PostMessage(frame_->GetSafeHwnd(), WM_COMMAND, chosen->data().toUInt(), 0);
    }
}

void CLanmanView::focusInEvent(QFocusEvent*) {
    if (GetTermMode() != TM_VIDEOTEX) {
        // A visible chat bar takes the focus over from the view, except in videotex mode, where
        // keys must reach the decoder.
        if (QWidget* chat = frame_->ChatBar(); chat != nullptr && chat->isVisible()) {
            chat->setFocus();
        } else {
            screen_->GainFocus();
        }
    }
    update();
}

void CLanmanView::focusOutEvent(QFocusEvent*) {
    if (GetTermMode() != TM_VIDEOTEX) {
        screen_->LoseFocus();
    }
}

// Size and painting.

QSize CLanmanView::ClientSize() const {
    // The text area leaves out the scroll bar and is never narrower than 0, even when the window
    // is smaller than the bar.
    return QSize(std::max(width() - scrollBar_->sizeHint().width(), 0), height());
}

void CLanmanView::resizeEvent(QResizeEvent*) {
    const int barWidth = scrollBar_->sizeHint().width();
    scrollBar_->setGeometry(width() - barWidth, 0, barWidth, height());
    // The videotex drawing keeps the size it got on entry and is only centred again; the text font
    // is not refitted until a later resize in another mode.
    if (GetTermMode() == TM_VIDEOTEX) {
        const QSize client = ClientSize();
        videotexArea_.moveTo((client.width() - videotexArea_.width()) / 2,
                             (client.height() - videotexArea_.height()) / 2);
        update();
        return;
    }
    // The caret is taken down while the cell size changes, and the posted message puts it up again
    // with the new measures.
    screen_->LoseFocus();
    FitFont();
    PostMessage(WM_SETFOCUS);
}

void CLanmanView::paintEvent(QPaintEvent* event) {
    // Guards against a second painter on this widget if painting leads back here.
    if (painting_) {
        return;
    }
    painting_ = true;
    QPainter painter(this);
    if (GetTermMode() == TM_VIDEOTEX && videotex_) {
        const QRect client(QPoint(0, 0), ClientSize());
        const QColor darkGrey(64, 64, 64);
        const QRect area = videotexArea_;
        // Four strips fill what the drawing leaves free. For a drawing 800 wide at x 100 in a
        // client 1000 wide, right() is 899, so the right strip starts at 900 and is 100 wide. The
        // widget is opaque to Qt, so unpainted parts would keep old pixels.
        painter.fillRect(QRect(0, 0, client.width(), area.top()), darkGrey);
        painter.fillRect(QRect(0, area.bottom() + 1, client.width(), client.height() - area.bottom() - 1),
                         darkGrey);
        painter.fillRect(QRect(0, area.top(), area.left(), area.height()), darkGrey);
        painter.fillRect(
            QRect(area.right() + 1, area.top(), client.width() - area.right() - 1, area.height()), darkGrey);
        if (const QImage* picture = videotex_->Picture()) {
            painter.drawImage(area.topLeft(), *picture);
        }
        if (!videotexCaret_.isEmpty()) {
            painter.fillRect(videotexCaret_.translated(area.topLeft()), Qt::white);
        }
    } else {
        screen_->Paint(painter, event->rect());
        if (!caret_.isEmpty() && hasFocus()) {
            // White combined by exclusive-or inverts the pixels below, so the character under the
            // caret stays readable.
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.fillRect(caret_, Qt::white);
        }
    }
    painting_ = false;
}

// The screen window's and the session's requests.

void CLanmanView::InvalidateRect(const QRect& rect) {
    update(rect);
}

void CLanmanView::SetScrollBar(int maximum, int position) {
    // The bar is following the screen here, so its signals are held back until all three values
    // are set.
    const QSignalBlocker blocker(scrollBar_);
    scrollBar_->setRange(0, maximum);
    scrollBar_->setPageStep(kScreenRows);
    scrollBar_->setValue(position);
}

void CLanmanView::PlaceCaret(const QRect& caret) {
    if (caret != caret_) {
        // The old place is repainted as well as the new one, or the former caret would remain
        // visible.
        update(caret_);
        caret_ = caret;
        update(caret_);
        if (hasFocus()) {
            QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
        }
    }
}

void CLanmanView::CaptureMouse(bool capture) {
    if (capture) {
        grabMouse();
    } else if (QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
}

void CLanmanView::ShowHandCursor(bool hand) {
    if (hand) {
        setCursor(handCursor_);
    } else {
        unsetCursor();
    }
}

void CLanmanView::CaretToCursor() {
    screen_->PlaceCaret();
}

void CLanmanView::RepaintCursorRow() {
    const SRScreenBuffer& buffer = session_->Buffer();
    const int row = buffer.CursorRow() + buffer.ScreenOrigin() - buffer.ViewLine();
    update(QRect(0, row * screen_->LineHeight(), (buffer.CursorCol() + 8) * screen_->CellWidth(),
                 screen_->LineHeight()));
}

void CLanmanView::SendToControl(UINT msg) {
    ::SendMessage(control_, msg, 0, 0);
}

void CLanmanView::PostToView(UINT msg) {
    PostMessage(msg);
}

void CLanmanView::PostCommand(UINT id) {
    PostMessage(WM_COMMAND, id, 0);
}

void CLanmanView::ShowMessage(const std::string& text) {
    platform::MessageBox(this, text, "", platform::MB_OK);
}

// Videotex.

QRect CLanmanView::VideotexArea() const {
    const QSize client = ClientSize();
    const int width = client.width();
    const int height = client.height();
    // Finds the largest centred 4:3 area. For 1000 by 600, 750 exceeds 600, so the height rules:
    // 800 by 600 at x 100. For 800 by 700 the width rules: 800 by 600 at y 50.
    if (width * 3 / 4 > height) {
        const int areaWidth = height + height / 3;
        return QRect((width - areaWidth) / 2, 0, areaWidth, height);
    }
    const int areaHeight = width - width / 4;
    return QRect(0, (height - areaHeight) / 2, width, areaHeight);
}

// The link must be open, as the emulator is used without a test. The area is computed first
// because the drawing surface takes its size from it.
void CLanmanView::EnterVideotex() {
    screen_->LoseFocus();
    videotexArea_ = VideotexArea();
    // The host's palette is its own kind of object; the decoder keeps its colour map.
    GetFixedPalette();
    videotex_ = std::make_shared<CTermVideotex>(*this, *session_->Emulator());
    videotex_->CreateSurface(videotexArea_.width(), videotexArea_.height());
    update();
}

void CLanmanView::RunVideotex() {
    if (!videotex_ || GetTermMode() != TM_VIDEOTEX) {
        return;
    }
    // The loop's waits dispatch messages: the view may go, or leave the screen, meanwhile.
    const std::shared_ptr<CTermSession> keep = session_;
    const std::shared_ptr<CTermVideotex> decoder = videotex_;
    decoder->DecodeAvailable();
    // This test must come before any member is used: a detached session means the view was
    // destroyed during decoding.
    if (!keep->Attached()) {
        return;
    }
    // A decoder that was replaced or dropped meanwhile must not end the screen that is now shown.
    if (videotex_ == decoder && (GetTermMode() != TM_VIDEOTEX || decoder->IsStopped())) {
        LeaveVideotex();
    }
}

void CLanmanView::LeaveVideotex() {
    // The mode and the decoder go first, so that the immediate repaint already draws the text
    // screen; the caret is placed after that.
    SetTermMode(TM_NORMAL);
    DropVideotex();
    videotexCaret_ = QRect();
    repaint();
    screen_->GainFocus();
    // Text that followed the end of the screen in the same notice shows now.
    PostMessage(WM_TERMINPUT);
}

void CLanmanView::DropVideotex() {
    if (videotex_) {
        // RunVideotex may still hold the decoder, so it is told to forget the view before this
        // reference is given up.
        videotex_->ForgetView();
        videotex_.reset();
    }
}

void CLanmanView::CreateCaret(QSize size) {
    videotexCaret_.setSize(size);
}

void CLanmanView::ShowCaretAt(QPoint topLeft) {
    videotexCaret_.moveTopLeft(topLeft);
    // The caret is kept in coordinates of the drawing and shifted by the area's corner for the
    // widget.
    update(videotexCaret_.translated(videotexArea_.topLeft()));
}

void CLanmanView::HideCaret() {
    // The repaint is asked for while the rectangle is still known. Hiding also clears the size, so
    // ShowCaretAt shows nothing until CreateCaret sets one again.
    update(videotexCaret_.translated(videotexArea_.topLeft()));
    videotexCaret_ = QRect();
}

void CLanmanView::DestroyCaret() {
    HideCaret();
}

void CLanmanView::InvalidateDrawing(const QRect& rect) {
    update(rect.translated(videotexArea_.topLeft()));
}

void CLanmanView::Wait(DWORD ms) {
    const DWORD start = GetTickCount();
    const std::shared_ptr<CTermSession> keep = session_;
    // Looks at the session through the local pointer, so it stays valid if the view is destroyed
    // while waiting.
    const auto closed = [&keep] { return keep->Link() == nullptr || keep->Link()->IsClosed(); };
    // The unsigned difference stays right when the tick counter wraps to 0. Each round handles
    // pending work, which is how the link can close or the view go during the wait.
    while (GetTickCount() - start < ms && keep->Attached() && !closed()) {
        TermSystemIdle();
    }
    // A closed link (Terminate) ends the screen's waits for good, not only this one.
    if (keep->Attached() && closed() && videotex_) {
        videotex_->ForgetView();
    }
}
