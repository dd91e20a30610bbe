// main_menu.cpp: menu 128, the frame's menu bar, and accelerator table 128. Item texts are the
// system's CP949 texts (the part after a tab is the key shown beside the item); each item carries
// its command id, and a pop-up runs the update rules of its items as it opens.
#include "client/shell/main_menu.h"

#include "client/shell/resource.h"
#include "client/shell/toolbars/toolbar_ids.h"

#include "platform/text/cp949.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

// Builds the frame's menu bar from one flat table and binds the shortcut keys from a second one.
// CreateMainMenu walks kMenu128 once, opening a pop-up at each title, filling it and closing it at
// its end marker. A chosen item passes its id to handlers.command, while a pop-up about to show
// asks handlers.update about its items through UpdateMenuItems. InstallAccelerators works apart
// from the menu: its keys call the command function directly, so the keys shown in the menu and
// the keys bound must be kept in step by hand.
constexpr UINT kSeparator = 0xFFFFFFFF;
// The markers share the id field with real commands and with the 0 of a title, so no command may
// use 0, 0xFFFFFFFF or 0xFFFFFFFE.
constexpr UINT kEndPopup = 0xFFFFFFFE;
// The favourites pop-up, whose items after its separator are built as it opens.
constexpr int kFavoritesPopup = 4;

// One row of the flat menu table. The text is null for separators and end markers, which is
// harmless because CreateMainMenu looks at the id before it touches the text.
struct MenuText {
    UINT id; // 0: the pop-up's title
    const char* text;
};

// Each pop-up runs from a row with id 0 to a kEndPopup row, and separators and items may stand
// only between the two, where a pop-up is open. The order matters beyond looks: a pop-up added
// before the favourites shifts their index, and kFavoritesPopup must follow. In a new text, a
// digit or a letter A to F straight after a \x escape would be read as part of that escape, so the
// literal has to be split there.
constexpr MenuText kMenu128[] = {
    // "파일(&F)"
    {0, "\xC6\xC4\xC0\xCF(&F)"},
    // "파일보기...(&V)\tCtrl+O"
    {32774, "\xC6\xC4\xC0\xCF\xBA\xB8\xB1\xE2...(&V)\tCtrl+O"},
    {kSeparator, nullptr},
    // "인쇄(&P)...\tCtrl+P"
    {57607, "\xC0\xCE\xBC\xE2(&P)...\tCtrl+P"},
    // "프린터 설정(&S)..."
    {57606, "\xC7\xC1\xB8\xB0\xC5\xCD \xBC\xB3\xC1\xA4(&S)..."},
    {kSeparator, nullptr},
    // "사용자 영역...(&A)"
    {32780, "\xBB\xE7\xBF\xEB\xC0\xDA \xBF\xB5\xBF\xAA...(&A)"},
    // "장바구니 보기...(&B)\tCtrl+J"
    {32784, "\xC0\xE5\xB9\xD9\xB1\xB8\xB4\xCF \xBA\xB8\xB1\xE2...(&B)\tCtrl+J"},
    {kSeparator, nullptr},
    // "Veskaro 접속...(&C)\tCtrl+N"
    {32771, "Veskaro \xC1\xA2\xBC\xD3...(&C)\tCtrl+N"},
    // "Veskaro 재접속...(&R)\tCtrl+L"
    {32773, "Veskaro \xC0\xE7\xC1\xA2\xBC\xD3...(&R)\tCtrl+L"},
    // "Veskaro 접속종료(&D)\tCtrl+K"
    {32772, "Veskaro \xC1\xA2\xBC\xD3\xC1\xBE\xB7\xE1(&D)\tCtrl+K"},
    {kSeparator, nullptr},
    // "종료(&X)\tAlt+X"
    {57665, "\xC1\xBE\xB7\xE1(&X)\tAlt+X"},
    {kEndPopup, nullptr},
    // "편집(&E)"
    {0, "\xC6\xED\xC1\xFD(&E)"},
    // "실행 취소(&U)\tAlt+BackSpace"
    {57643, "\xBD\xC7\xC7\xE0 \xC3\xEB\xBC\xD2(&U)\tAlt+BackSpace"},
    {kSeparator, nullptr},
    // "잘라내기(&T)\tShift+Delete"
    {57635, "\xC0\xDF\xB6\xF3\xB3\xBB\xB1\xE2(&T)\tShift+Delete"},
    // "복사(&C)\tCtrl+Insert"
    {57634, "\xBA\xB9\xBB\xE7(&C)\tCtrl+Insert"},
    // "붙여넣기(&P)\tShift+Insert"
    {57637, "\xBA\xD9\xBF\xA9\xB3\xD6\xB1\xE2(&P)\tShift+Insert"},
    {kSeparator, nullptr},
    // "전체선택(&A)"
    {32805, "\xC0\xFC\xC3\xBC\xBC\xB1\xC5\xC3(&A)"},
    {kSeparator, nullptr},
    // "파일로부터 붙여넣기...(&F)"
    {32806, "\xC6\xC4\xC0\xCF\xB7\xCE\xBA\xCE\xC5\xCD \xBA\xD9\xBF\xA9\xB3\xD6\xB1\xE2...(&F)"},
    {kEndPopup, nullptr},
    // "메일(&M)"
    {0, "\xB8\xDE\xC0\xCF(&M)"},
    // "메일센터(&M)"
    {32807, "\xB8\xDE\xC0\xCF\xBC\xBE\xC5\xCD(&M)"},
    {kSeparator, nullptr},
    // "Veskaro 편지읽기(&R)\tF3"
    {33009, "Veskaro \xC6\xED\xC1\xF6\xC0\xD0\xB1\xE2(&R)\tF3"},
    // "Veskaro 편지쓰기(&W)\tF4"
    {33010, "Veskaro \xC6\xED\xC1\xF6\xBE\xB2\xB1\xE2(&W)\tF4"},
    // "배달확인(&C)"
    {32808, "\xB9\xE8\xB4\xDE\xC8\xAE\xC0\xCE(&C)"},
    // "서비스문의 편지쓰기(&H)"
    {32809, "\xBC\xAD\xBA\xF1\xBD\xBA\xB9\xAE\xC0\xC7 \xC6\xED\xC1\xF6\xBE\xB2\xB1\xE2(&H)"},
    // "주소록 등록/관리(&A)"
    {32810, "\xC1\xD6\xBC\xD2\xB7\xCF \xB5\xEE\xB7\xCF/\xB0\xFC\xB8\xAE(&A)"},
    // "부재기간 등록(&B)"
    {32811, "\xBA\xCE\xC0\xE7\xB1\xE2\xB0\xA3 \xB5\xEE\xB7\xCF(&B)"},
    {kSeparator, nullptr},
    // "인터넷 편지읽기(&I)\tF6"
    {33007, "\xC0\xCE\xC5\xCD\xB3\xDD \xC6\xED\xC1\xF6\xC0\xD0\xB1\xE2(&I)\tF6"},
    // "인터넷 편지쓰기(&E)\tF7"
    {33008, "\xC0\xCE\xC5\xCD\xB3\xDD \xC6\xED\xC1\xF6\xBE\xB2\xB1\xE2(&E)\tF7"},
    {kSeparator, nullptr},
    // "Veskaro 이동통신 서비스(&P)\tCtrl+B"
    {32832, "Veskaro \xC0\xCC\xB5\xBF\xC5\xEB\xBD\xC5 \xBC\xAD\xBA\xF1\xBD\xBA(&P)\tCtrl+B"},
    {kEndPopup, nullptr},
    // "서비스(&S)"
    {0, "\xBC\xAD\xBA\xF1\xBD\xBA(&S)"},
    {32792, "Veskaro TOP(&T)"},
    // "공지사항(&N)\tCtrl+Shift+N"
    {32815, "\xB0\xF8\xC1\xF6\xBB\xE7\xC7\xD7(&N)\tCtrl+Shift+N"},
    // "도우미(&D)"
    {32818, "\xB5\xB5\xBF\xEC\xB9\xCC(&D)"},
    // "기획/이벤트(&P)"
    {32817, "\xB1\xE2\xC8\xB9/\xC0\xCC\xBA\xA5\xC6\xAE(&P)"},
    // "온라인 대화방(&C)"
    {32795, "\xBF\xC2\xB6\xF3\xC0\xCE \xB4\xEB\xC8\xAD\xB9\xE6(&C)"},
    // "공개자료실(&A)\tCtrl+S"
    {32831, "\xB0\xF8\xB0\xB3\xC0\xDA\xB7\xE1\xBD\xC7(&A)\tCtrl+S"},
    // "정보 찾기(&I)\tF2"
    {32779, "\xC1\xA4\xBA\xB8 \xC3\xA3\xB1\xE2(&I)\tF2"},
    {32796, "WWW(&W)\tCtrl+W"},
    // "증권(&S)"
    {32820, "\xC1\xF5\xB1\xC7(&S)"},
    // "Veskaro 노래방(&M)"
    {32819, "Veskaro \xB3\xEB\xB7\xA1\xB9\xE6(&M)"},
    // "온라인 바둑(&B)"
    {32816, "\xBF\xC2\xB6\xF3\xC0\xCE \xB9\xD9\xB5\xCF(&B)"},
    // "사용 시간...(&U)"
    {32775, "\xBB\xE7\xBF\xEB \xBD\xC3\xB0\xA3...(&U)"},
    {kSeparator, nullptr},
    // "서비스 이동...(&G)\tCtrl+G"
    {32791, "\xBC\xAD\xBA\xF1\xBD\xBA \xC0\xCC\xB5\xBF...(&G)\tCtrl+G"},
    {kEndPopup, nullptr},
    // "즐겨찾기(&L)"
    {0, "\xC1\xF1\xB0\xDC\xC3\xA3\xB1\xE2(&L)"},
    // "추가(&A)\tCtrl+Shift+A"
    {32798, "\xC3\xDF\xB0\xA1(&A)\tCtrl+Shift+A"},
    // "편집...(&E)\tCtrl+Shift+E"
    {32799, "\xC6\xED\xC1\xFD...(&E)\tCtrl+Shift+E"},
    {kSeparator, nullptr},
    {kEndPopup, nullptr},
    // "회원관리(&R)"
    {0, "\xC8\xB8\xBF\xF8\xB0\xFC\xB8\xAE(&R)"},
    // "회원정보관리(&M)"
    {32821, "\xC8\xB8\xBF\xF8\xC1\xA4\xBA\xB8\xB0\xFC\xB8\xAE(&M)"},
    // "자기소개 변경(&Y)"
    {32822, "\xC0\xDA\xB1\xE2\xBC\xD2\xB0\xB3 \xBA\xAF\xB0\xE6(&Y)"},
    // "패밀리ID 관리(&F)"
    {32823, "\xC6\xD0\xB9\xD0\xB8\xAEID \xB0\xFC\xB8\xAE(&F)"},
    {kSeparator, nullptr},
    // "대화초대 허용상태 변경...(&P)"
    {32824, "\xB4\xEB\xC8\xAD\xC3\xCA\xB4\xEB \xC7\xE3\xBF\xEB\xBB\xF3\xC5\xC2 \xBA\xAF\xB0\xE6...(&P)"},
    // "메모...(&B)\tCtrl+M"
    {32781, "\xB8\xDE\xB8\xF0...(&B)\tCtrl+M"},
    // "1:1 대화...(&1)\tCtrl+T"
    {32825, "1:1 \xB4\xEB\xC8\xAD...(&1)\tCtrl+T"},
    // "회원 정보...(&I)\tCtrl+Q"
    {32776, "\xC8\xB8\xBF\xF8 \xC1\xA4\xBA\xB8...(&I)\tCtrl+Q"},
    // "떴다ID...(&T)\tCtrl+U"
    {32833, "\xB6\xB9\xB4\xD9ID...(&T)\tCtrl+U"},
    {kEndPopup, nullptr},
    // "환경(&V)"
    {0, "\xC8\xAF\xB0\xE6(&V)"},
    // "도구모음줄(&T)"
    {59392, "\xB5\xB5\xB1\xB8\xB8\xF0\xC0\xBD\xC1\xD9(&T)"},
    // "상태표시줄(&S)"
    {59393, "\xBB\xF3\xC5\xC2\xC7\xA5\xBD\xC3\xC1\xD9(&S)"},
    // "메뉴 네비게이터(&M)"
    {32788, "\xB8\xDE\xB4\xBA \xB3\xD7\xBA\xF1\xB0\xD4\xC0\xCC\xC5\xCD(&M)"},
    {kSeparator, nullptr},
    // "환경설정(접속)...(&C)"
    {32935, "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4(\xC1\xA2\xBC\xD3)...(&C)"},
    // "환경설정(글꼴)...(&F)"
    {32826, "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4(\xB1\xDB\xB2\xC3)...(&F)"},
    // "환경설정(멀티미디어)...(&U)"
    {32827, "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4(\xB8\xD6\xC6\xBC\xB9\xCC\xB5\xF0\xBE\xEE)...(&U)"},
    // "환경설정(검색도구)...(&B)"
    {32828, "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4(\xB0\xCB\xBB\xF6\xB5\xB5\xB1\xB8)...(&B)"},
    // "환경설정(파일전송 디렉토리)...(&D)"
    {32829, "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4(\xC6\xC4\xC0\xCF\xC0\xFC\xBC\xDB "
            "\xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE)...(&D)"},
    // "환경설정(메모/떴다ID)...(&O)"
    {33015, "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4(\xB8\xDE\xB8\xF0/\xB6\xB9\xB4\xD9ID)...(&O)"},
    // "환경설정(메일)...(&A)"
    {32936, "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4(\xB8\xDE\xC0\xCF)...(&A)"},
    // "환경설정(채널)...(&L)"
    {33014, "\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4(\xC3\xA4\xB3\xCE)...(&L)"},
    {kSeparator, nullptr},
    // "단일 배경 화면(&I)"
    {32790, "\xB4\xDC\xC0\xCF \xB9\xE8\xB0\xE6 \xC8\xAD\xB8\xE9(&I)"},
    // "채널보기(&E)\tCtrl+H"
    {33012, "\xC3\xA4\xB3\xCE\xBA\xB8\xB1\xE2(&E)\tCtrl+H"},
    {kEndPopup, nullptr},
    // "도움말(&H)"
    {0, "\xB5\xB5\xBF\xF2\xB8\xBB(&H)"},
    // "도움말 항목(&H)\tF1"
    {57667, "\xB5\xB5\xBF\xF2\xB8\xBB \xC7\xD7\xB8\xF1(&H)\tF1"},
    {kSeparator, nullptr},
    // "Veskaro 98 정보...(&A)"
    {57664, "Veskaro 98 \xC1\xA4\xBA\xB8...(&A)"},
    {kEndPopup, nullptr},
};

// A key in the form QKeySequence parses, and the command it runs.
struct Accelerator {
    const char* keys;
    UINT id;
};

// Some keys here, such as F5, F10 and F11, are shown beside no menu item. A sequence may appear
// only once: Qt treats two enabled shortcuts with the same key in one window as ambiguous and
// activates neither. For the same reason the menu's actions get no shortcut of their own; the key
// in their text is for display.
constexpr Accelerator kAccelerators[] = {
    {"Ctrl+N", ID_CONNECT},
    {"Ctrl+K", ID_DISCONNECT},
    {"Ctrl+L", ID_RECONNECT},
    {"Ctrl+O", ID_FILE_VIEW},
    {"Ctrl+Q", ID_MEMBER_INFO},
    {"F2", ID_INFO_SEARCH},
    {"Ctrl+M", ID_TOGGLE_MEMO},
    {"Ctrl+J", ID_BASKET},
    {"Ctrl+G", ID_GO_DIALOG},
    {"Ctrl+W", ID_GO_WWW},
    {"Ctrl+Shift+A", ID_FAVORITE_ADD},
    {"Ctrl+Shift+E", ID_FAVORITE_EDIT},
    {"F10", ID_GO_BACK},
    {"F11", ID_GO_FORWARD},
    {"Ctrl+Shift+F12", ID_GO_STOP},
    {"Ctrl+Shift+N", ID_SERVICE_NOTICE},
    {"Ctrl+T", ID_ONE_TO_ONE_TALK},
    {"Ctrl+S", ID_GO_PDS},
    {"Ctrl+B", ID_PAGER},
    {"Ctrl+U", ID_TOGGLE_BUDDY},
    {"F5", ID_GO_BOX_FOCUS},
    {"F6", ID_GO_IRMAIL},
    {"F7", ID_GO_IWMAIL},
    {"F3", ID_GO_RMAIL},
    {"F4", ID_GO_WMAIL},
    {"Ctrl+H", ID_CHANNEL},
    {"Ctrl+P", ID_FILE_PRINT},
    {"Ctrl+Ins", ID_EDIT_COPY},
    {"Shift+Del", ID_EDIT_CUT},
    {"Shift+Ins", ID_EDIT_PASTE},
    {"Alt+Backspace", ID_EDIT_UNDO},
    {"Alt+X", ID_APP_EXIT},
    {"F1", ID_HELP},
};

} // namespace

// Asks the update rule about each command in the menu and copies the answer onto its action. It
// does not go down into submenus.
void UpdateMenuItems(QMenu* menu, const std::function<void(CCmdUI&)>& update) {
    for (QAction* action : menu->actions()) {
        // An action without data carries no command id, so there is nothing to ask the rule about.
        if (action->isSeparator() || action->menu() || !action->data().isValid()) {
            continue;
        }
        // A fresh CCmdUI for each action keeps one item's answer from carrying over to the next.
        CCmdUI ui(action->data().toUInt());
        update(ui);
        action->setEnabled(ui.m_bEnabled);
        // An item with check state 0 is made uncheckable, so it shows no empty box; any other
        // value shows as checked. Setting the mark from code does not emit triggered, so
        // refreshing a menu never runs its commands.
        action->setCheckable(ui.m_nCheck != 0);
        action->setChecked(ui.m_nCheck != 0);
        // Without a new text the action keeps the one it has, even if that came from an earlier
        // update. A new text replaces the whole label, so it must bring its own tab and key if the
        // key is to stay visible.
        if (ui.m_bTextSet) {
            action->setText(platform::FromCp949(ui.m_strText));
        }
    }
}

// The parent owns the bar, and the bar owns its pop-ups. The connections keep their own copies of
// handlers, so the caller's object may go once this returns. Only buildFavorites is tested before
// use; command and update must be set.
QMenuBar* CreateMainMenu(QWidget* parent, const MainMenuHandlers& handlers) {
    auto* bar = new QMenuBar(parent);
    bar->setObjectName(QString::number(IDR_MAINFRAME));
    QMenu* popup = nullptr;
    int popupIndex = 0;
    for (const MenuText& item : kMenu128) {
        if (item.id == kEndPopup) {
            popup = nullptr;
            // Counts the pop-ups closed so far, which is the index of the next one. Four end
            // markers come before the favourites title, so popupIndex is 4 when it is reached.
            ++popupIndex;
        } else if (item.id == 0) {
            popup = bar->addMenu(platform::FromCp949(item.text));
            const bool favorites = popupIndex == kFavoritesPopup;
            QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, favorites, handlers] {
                // The favourites are built before the update pass, so that new items carrying a
                // command id get their state in the same opening. Both steps run at every opening,
                // and in between the items keep the state they last had.
                if (favorites && handlers.buildFavorites) {
                    handlers.buildFavorites(popup);
                }
                UpdateMenuItems(popup, handlers.update);
            });
        } else if (item.id == kSeparator) {
            popup->addSeparator();
        } else {
            QAction* action = popup->addAction(platform::FromCp949(item.text));
            // UpdateMenuItems reads this id back to know which command to ask about; an item
            // without it would never be updated.
            action->setData(item.id);
            // The object name is the decimal id, such as "57665", so an action can be found by its
            // command number.
            action->setObjectName(QString::number(item.id));
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, bar, [id, handlers] { handlers.command(id); });
        }
    }
    return bar;
}

// A key does not pass through its menu item, so an item greyed by UpdateMenuItems does not hold
// its key back. Whatever must stop a command has to be tested inside the command function.
void InstallAccelerators(QWidget* window, const std::function<void(UINT)>& command) {
    for (const Accelerator& accelerator : kAccelerators) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)), window);
        // The key works wherever the focus is inside this window, but not while another top-level
        // window is active.
        shortcut->setContext(Qt::WindowShortcut);
        const UINT id = accelerator.id;
        // The id and the command function are copied into the connection, which ends with the
        // window that also owns the shortcut.
        QObject::connect(shortcut, &QShortcut::activated, window, [id, command] { command(id); });
    }
}
