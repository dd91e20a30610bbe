// listbase_menus.cpp: the user-facing frame of the list base: its command table, the right-button
// menu and its preparation, the text tool bar and the enabling of both tool bars, the tool-bar size,
// the writer's memo, talk and profile commands, and the find commands that start list queries.
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/listbase/listbase_events.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/listbase/menu_tables.h"
#include "listwnd/datefinddlg.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/numberinputdlg.h"
#include "listwnd/searchdlg.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

using namespace ListEvents;
using namespace listbase_text;

namespace {

// Fills menu from a table entry list; false when there is none.
bool FillMenu(QMenu& menu, const listbase::MenuEntry* entries) {
    if (!entries) {
        return false;
    }
    // The stack holds the menus now open, the innermost last. Id -1 opens a submenu, -2 closes it,
    // 0 is a separator and -3 ends the table. So -1, 32769, -2, 0, -3 gives a submenu with one
    // command, followed by a separator.
    std::vector<QMenu*> stack{&menu};
    for (const listbase::MenuEntry* entry = entries; entry->id != -3; ++entry) {
        // This refers to the menu itself, not to the slot in the vector, so it stays valid when
        // push_back moves the slots.
        QMenu& current = *stack.back();
        if (entry->id == 0) {
            current.addSeparator();
        } else if (entry->id == -1) {
            QMenu* sub = current.addMenu(platform::FromCp949(entry->label));
            stack.push_back(sub);
        } else if (entry->id == -2) {
            // The outermost menu is never popped, because back() on an empty stack is undefined.
            if (stack.size() > 1) {
                stack.pop_back();
            }
        } else {
            QAction* action = current.addAction(platform::FromCp949(entry->label));
            // PopupMenu and FindCommand read the id back from the action's data, so each command
            // has to carry it.
            action->setData(entry->id);
            action->setObjectName(QString::number(entry->id));
        }
    }
    return true;
}

// Finds a button by its object name, which is its id in decimal. A missing tool bar or button
// gives null, and the callers test for that.
QAction* ToolbarAction(CSvcToolBarCtrl* toolbar, int id) {
    return toolbar ? toolbar->findChild<QAction*>(QString::number(id)) : nullptr;
}

} // namespace

// Commands.

BOOL CListBaseCtrl::OnCommandId(UINT id) {
    // Menu commands and tool-bar buttons both arrive here. TRUE means the id belongs to this
    // control, FALSE that it is unknown. Ids 151 to 166 count as known although nothing is done
    // for them here.
    switch (id) {
    case 32769:
        FindByTitle();
        break;
    case 32771:
        FindByFileName();
        break;
    case 32773:
        FindByKeyword();
        break;
    case 32774:
        FindByDate();
        break;
    case 32776:
        FindById();
        break;
    case 32820:
        FindByReadCount();
        break;
    case 32821:
        FindByReceiver();
        break;
    case 32775:
        SavePicture();
        break;
    case 32793:
        NextPicture();
        break;
    case 32804:
        PreviousPicture();
        break;
    case 32796:
        GoBack();
        break;
    case 32797:
        GoForward();
        break;
    case 32798:
        AddFavorite();
        break;
    case 32805:
        MemoToWriter();
        break;
    case 32806:
        TalkToWriter();
        break;
    case 32802:
        ShowWriterProfile();
        break;
    case 32801:
        DownloadFromMenu();
        break;
    case 32777:
        OnCaptureStart();
        break;
    case 32779:
        PauseCapture();
        break;
    case 32803:
        Copy();
        break;
    case 32795:
        CopyAll();
        break;
    case 32807:
        ToggleToolbarSize();
        break;
    case 32826:
        FindText();
        break;
    case 32794:
        OnPrint();
        break;
    case 32799:
        Close();
        break;
    case 32808:
        SysSequence();
        break;
    case 32809:
        SysBackup();
        break;
    case 32810:
        SysTransfer();
        break;
    case 32811:
        SysDelete();
        break;
    case 32812:
        SysRenameBoard();
        break;
    case 32813:
        SysRetitleItem();
        break;
    case 32814:
        SysOperatorMode();
        break;
    case 32815:
        SysRegister();
        break;
    case 32816:
        SysUserMode();
        break;
    case IDC_PICTURE_BUTTON:
        OnPictureButton();
        break;
    case IDC_AUTO_PICTURE:
        OnAutoPictureCheck();
        break;
    default:
        if (id >= 2 && id <= 19) {
            OnTextToolbarCommand(id);
            break;
        }
        if (id >= 151 && id <= 166) {
            // The derived control's list tool bar; repainted below.
            break;
        }
        return FALSE;
    }
    if ((id >= 2 && id <= 19) || (id >= 151 && id <= 166)) {
        // The mode is tested after the command has run, because button 19 may just have gone back
        // to the list and destroyed the panes.
        if (m_bListMode && m_pList) {
            m_pList->viewport()->repaint();
        } else {
            repaint(m_rcText);
        }
    }
    return TRUE;
}

// Serves the buttons of the text tool bar. Those that match a button of the list tool bar post its
// id, 152 or 155, so that command runs after this one has returned.
void CListBaseCtrl::OnTextToolbarCommand(UINT id) {
    switch (id) {
    case 2:
        RequestItem(-1);
        break;
    case 3:
        RequestItem(+1);
        break;
    case 4:
        NextPicture();
        break;
    case 5:
    case 12:
        PostMessage(WM_COMMAND, 155, 0);
        break;
    case 6:
    case 11:
        PostMessage(WM_COMMAND, 152, 0);
        break;
    case 7:
        Vote(TRUE);
        break;
    case 8:
        Vote(FALSE);
        break;
    case 9:
        ReplyByMail();
        break;
    case 13:
        Download();
        break;
    case 14:
        DeleteShownItem();
        break;
    case 15:
        OrderItem();
        break;
    case 16:
        MoveItemFromText();
        break;
    case 17:
        ShowCaptureMenu();
        break;
    case 18:
        SavePicture();
        break;
    case 19:
        BackToList();
        break;
    default:
        break;
    }
}

// Tool bars.

void CListBaseCtrl::CreateTextToolbar(const std::vector<std::string>& labels,
                                      const std::vector<std::string>& tips) {
    // The old bar is destroyed before the new one is made; assigning directly would build the new
    // one while the old still held the same id.
    m_pTextToolbar.reset();
    m_pTextToolbar = std::make_unique<CSvcToolBarCtrl>();
    m_pTextToolbar->Create(this, IDC_TEXT_TOOLBAR, 0);
    QPixmap strip(QString::fromStdString(TextToolbarBitmapPath(202)));
    if (strip.isNull()) {
        // Without the bitmap a transparent strip of 288 by 16 pixels stands in, one cell of 16 for
        // each of the 18 buttons, ids 2 to 19.
        strip = QPixmap(16 * 18, 16);
        strip.fill(Qt::transparent);
    }
    m_pTextToolbar->AddButtons(18, strip, &labels, {});
    m_pTextToolbar->SetTips(tips);
    AdjustTextToolbar();
}

// Brings the buttons of the tool bar in use into line with the control's state. It only reads that
// state, so it can be called again at any time.
void CListBaseCtrl::UpdateToolbars() {
    const bool locked = FrameLocked();
    if (m_bListMode && m_pListToolbar) {
        for (int i = 1; i <= m_nListButtonCount; ++i) {
            QAction* action = ToolbarAction(m_pListToolbar.get(), static_cast<int>(IDC_LIST_TOOLBAR) + i);
            if (!action) {
                continue;
            }
            const bool boardReady = !m_pBoardSelector || !m_bNoBoardChosen;
            // The last button also works while no board is chosen, even when locked. The others
            // need the frame unlocked and, where there is a board selector, a chosen board.
            action->setEnabled(i == m_nListButtonCount ? (!locked || m_bNoBoardChosen)
                                                       : (!locked && boardReady));
            if (m_nCaptureButton > 0 && i == m_nCaptureButton) {
                action->setCheckable(true);
                action->setChecked(m_bCaptureOn);
            }
        }
    } else if (!m_bListMode && m_pTextToolbar) {
        for (int id = 2; id <= 19; ++id) {
            if (QAction* action = ToolbarAction(m_pTextToolbar.get(), id)) {
                // The whole bar is blocked while a picture is loading, so no step or deletion can
                // change the item underneath it.
                action->setEnabled(!locked && !m_bPictureLoading);
            }
        }
        if (QAction* next = ToolbarAction(m_pTextToolbar.get(), 4)) {
            // Index 0 is the last picture to be shown, as the index runs downwards: LoadItemCache
            // starts three pictures at 2, and at 0 the button disappears.
            next->setVisible(m_nPictureIndex >= 1);
        }
        if (QAction* capture = ToolbarAction(m_pTextToolbar.get(), 17)) {
            capture->setCheckable(true);
            capture->setChecked(m_bCaptureOn);
        }
        if (QAction* save = ToolbarAction(m_pTextToolbar.get(), 18)) {
            save->setVisible(m_bHasPictures);
        }
    }
}

// Switches between 55 by 36 and 24 by 22. A size other than the large one counts as small and
// becomes large. The choice is stored because OnInitMenuPopup reads it from the profile to name
// the command.
void CListBaseCtrl::ToggleToolbarSize() {
    if (m_nButtonWidth == 55 && m_nButtonHeight == 36) {
        m_nButtonWidth = 24;
        m_nButtonHeight = 22;
        WriteProfileInt("Toolbar Size", "IsSmall", 1);
    } else {
        m_nButtonWidth = 55;
        m_nButtonHeight = 36;
        WriteProfileInt("Toolbar Size", "IsSmall", 0);
    }
    Relayout();
}

// Menus.

void CListBaseCtrl::GetOperatorMenu(int& menuOut, int& subOut, int, int) {
    // -1 tells PopupMenu that there is no operator menu to add. The same convention holds for
    // GetExtraMenu.
    menuOut = -1;
    subOut = -1;
}

void CListBaseCtrl::GetExtraMenu(int& menuOut, int& subOut, int, int) {
    menuOut = -1;
    subOut = -1;
}

// Builds the menu from its table, adds the extra and operator submenus, prepares the entries and
// posts the chosen command. An unknown table gives a message and no menu.
void CListBaseCtrl::PopupMenu(int menu, int subMenu) {
    QMenu popup(this);
    popup.setObjectName(QStringLiteral("menu-%1-%2").arg(menu).arg(subMenu));
    if (!FillMenu(popup, listbase::SubMenu(menu, subMenu))) {
        ShowMessage(kNotRunnable, platform::MB_ICONINFORMATION);
        return;
    }
    int extraMenu = -1;
    int extraSub = -1;
    GetExtraMenu(extraMenu, extraSub, menu, subMenu);
    if (extraMenu != -1) {
        // The popup is the parent, so the submenu is freed with it even if its table is missing
        // and it is never inserted.
        auto* extra = new QMenu(platform::FromCp949(kExtraMenu), &popup);
        if (FillMenu(*extra, listbase::SubMenu(extraMenu, extraSub))) {
            const QList<QAction*> actions = popup.actions();
            // The submenu goes before the ninth entry, separators included, or to the end if there
            // are eight or fewer. This is done before the operator menu is put in front, which
            // would shift the count by one.
            popup.insertMenu(actions.size() > 8 ? actions[8] : nullptr, extra);
        }
    }
    int operatorMenu = -1;
    int operatorSub = -1;
    GetOperatorMenu(operatorMenu, operatorSub, menu, subMenu);
    // The operator menu needs a user level of 3 or more.
    if (operatorMenu != -1 && m_nUserLevel > 2) {
        auto* sysop = new QMenu(platform::FromCp949(kOperatorMenu), &popup);
        if (FillMenu(*sysop, listbase::SubMenu(operatorMenu, operatorSub))) {
            const QList<QAction*> actions = popup.actions();
            popup.insertMenu(actions.isEmpty() ? nullptr : actions[0], sysop);
        }
    }
    // Preparation waits until both submenus are in, so that FindCommand reaches their entries too.
    OnInitMenuPopup(popup);
    if (QAction* chosen = platform::TrackPopupMenu(popup, QCursor::pos())) {
        if (const int id = chosen->data().toInt(); id > 0) {
            // The command is posted, so it runs when this method has returned and the popup is
            // gone. An action without an id reads as 0 and is ignored.
            PostMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
        }
    }
}

// Searches depth first and returns the first match, or null. An action that opens a submenu is
// searched but never returned itself. Separators carry no data and read as 0, so 0 is not an id to
// look for.
QAction* CListBaseCtrl::FindCommand(QMenu& menu, int id) {
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            if (QAction* found = FindCommand(*sub, id)) {
                return found;
            }
        } else if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

// Sets texts and enabling just before the menu opens. Commands missing from this menu are skipped,
// so one method serves all tables.
void CListBaseCtrl::OnInitMenuPopup(QMenu& menu) {
    if (m_bListMode) {
        // The client answers through these addresses. They start as FALSE, so without an answer
        // the commands are disabled, and they are valid only during the call.
        BOOL back = FALSE;
        BOOL forward = FALSE;
        EventOnUpdateToBackward::Fire(*this, reinterpret_cast<LPARAM>(&back));
        EventOnUpdateToForward::Fire(*this, reinterpret_cast<LPARAM>(&forward));
        if (QAction* action = FindCommand(menu, 32796)) {
            action->setText(platform::FromCp949(kBackScreen));
            action->setEnabled(back != FALSE);
        }
        if (QAction* action = FindCommand(menu, 32797)) {
            action->setText(platform::FromCp949(kForwardScreen));
            action->setEnabled(forward != FALSE);
        }
    }
    if (QAction* action = FindCommand(menu, 32798)) {
        BOOL possible = FALSE;
        EventOnUpdateAddFavorite::Fire(*this, reinterpret_cast<LPARAM>(&possible));
        action->setEnabled(possible != FALSE);
    }
    std::string id;
    // Memo, talk and profile need the writer's id, so they are disabled together when the list
    // yields none.
    if (!GetUserId(m_pList.get(), id)) {
        for (const int command : {32805, 32806, 32802}) {
            if (QAction* action = FindCommand(menu, command)) {
                action->setEnabled(false);
            }
        }
    }
    if (QAction* action = FindCommand(menu, 32801)) {
        if (m_nServiceType == 1 || m_nServiceType == 2 || m_nServiceType == 4) {
            action->setEnabled(true);
        } else {
            // The download entry stays only for service types 1, 2 and 4. Elsewhere it is taken
            // out of each widget that holds it before it is deleted.
            for (QObject* holder : action->associatedObjects()) {
                if (auto* widget = qobject_cast<QWidget*>(holder)) {
                    widget->removeAction(action);
                }
            }
            delete action;
        }
    }
    if (QAction* action = FindCommand(menu, 32777)) {
        action->setText(platform::FromCp949(m_bCaptureOn ? kCaptureEnd : kCaptureStart));
    }
    if (QAction* action = FindCommand(menu, 32779)) {
        action->setText(platform::FromCp949(m_bCapturePaused ? kCaptureResume : kCapturePause));
        action->setEnabled(m_bCaptureOn);
    }
    if (QAction* action = FindCommand(menu, 32807)) {
        // The text names the size the command switches to, not the present one.
        const bool small = GetProfileInt("Toolbar Size", "IsSmall", 0) != 0;
        action->setText(platform::FromCp949(small ? kLargeToolbar : kSmallToolbar));
        if (m_bListMode && m_nServiceType == 0) {
            action->setEnabled(false);
        }
    }
}

// Only the list and the text pane bring up the menu, and not once closing has begun.
void CListBaseCtrl::OnViewContextMenu(int sender, int) {
    if ((sender == static_cast<int>(IDC_REPORT_LIST) || sender == static_cast<int>(IDC_TEXT_PANE)) &&
        !m_bClosing) {
        ShowContextMenu();
    }
}

// The writer.

void CListBaseCtrl::MemoToWriter() {
    // The id comes from the list in CP949 and is decoded to UTF-16, because the event carries an
    // automation string. Without an id the user gets a message and no event is raised. The talk
    // and profile commands work the same way.
    std::string id;
    if (!GetUserId(m_pList.get(), id)) {
        ShowMessage(kNoUserId, platform::MB_ICONINFORMATION);
        return;
    }
    EventDoMemo::Fire(*this, platform::FromCp949(id).toStdU16String());
}

void CListBaseCtrl::TalkToWriter() {
    std::string id;
    if (!GetUserId(m_pList.get(), id)) {
        ShowMessage(kNoUserId, platform::MB_ICONINFORMATION);
        return;
    }
    EventDoOneToOneTalk::Fire(*this, platform::FromCp949(id).toStdU16String());
}

void CListBaseCtrl::ShowWriterProfile() {
    std::string id;
    if (!GetUserId(m_pList.get(), id)) {
        ShowMessage(kNoUserId, platform::MB_ICONINFORMATION);
        return;
    }
    EventDoProfile::Fire(*this, platform::FromCp949(id).toStdU16String());
}

// Find.

void CListBaseCtrl::FindText() {
    // The search is carried out by the window on show: the list in list mode, otherwise the text
    // pane if there is one.
    if (m_bListMode && m_pList) {
        m_pList->SendMessage(WM_FINDCOMMAND, 1, 1);
    } else if (m_pTextPane) {
        m_pTextPane->SendMessage(WM_FINDCOMMAND, 1, 1);
    }
}

bool CListBaseCtrl::QueryWordAllowed(const std::string& word) {
    // The records carry no escapes: these bytes would end a field or a record.
    if (word.find_first_of(std::string("|\0\x04\r\n", 5)) != std::string::npos) {
        ShowMessage(kBadQueryWord, platform::MB_ICONINFORMATION);
        return false;
    }
    return true;
}

// Asks for a word and starts a new list with it. A cancelled dialog or a refused word leaves the
// mode, the old word and the rows untouched.
void CListBaseCtrl::RunQuery(const char* label, const char* caption, int mode, BOOL upperCase, int kind) {
    CSearchDlg dialog(this);
    dialog.m_strTitle = caption;
    dialog.m_strLabel = label;
    if (dialog.DoModal() == platform::IDOK) {
        const std::string word = upperCase ? platform::AsciiUpper(dialog.GetText()) : dialog.GetText();
        if (QueryWordAllowed(word)) {
            // RequestList receives neither the mode nor the word, so both have to be in their
            // members before it is called. The mode also goes into later item requests: after a
            // title search RequestItem sends "RET|IMG|2|".
            SetQueryMode(mode);
            m_strQueryWord = word;
            ClearList();
            RequestList(0, kind);
        }
    }
    update();
}

// For queries that need no word. The old word is cleared so that an earlier search does not linger
// in the new query.
void CListBaseCtrl::RunFixedQuery(int mode) {
    SetQueryMode(mode);
    m_strQueryWord.clear();
    ClearList();
    RequestList(0, kListPage);
}

void CListBaseCtrl::FindByTitle() {
    RunQuery(kTitleLabel, kTitleCaption, 2, FALSE, kItemRequest);
}

void CListBaseCtrl::FindByKeyword() {
    RunQuery(kKeywordLabel, kKeywordCaption, 3, TRUE, kItemRequest);
}

void CListBaseCtrl::FindByFileName() {
    RunQuery(kFileLabel, kFileCaption, 4, TRUE, kItemRequest);
}

void CListBaseCtrl::FindById() {
    RunQuery(kIdLabel, kIdCaption, 5, TRUE, kItemRequest);
}

void CListBaseCtrl::FindBySubject() {
    RunQuery(kSubjectLabel, kSubjectCaption, 8, FALSE, kItemRequest);
}

void CListBaseCtrl::FindByReceiver() {
    RunQuery(kReceiverLabel, kReceiverCaption, 13, TRUE, kItemRequest);
}

void CListBaseCtrl::FindByDate() {
    CDateFindDlg dialog(this);
    if (dialog.DoModal() == platform::IDOK) {
        SetQueryMode(6);
        m_strQueryWord = dialog.GetDate();
        ClearList();
        RequestList(0, kItemRequest);
    }
    update();
}

void CListBaseCtrl::FindByReadCount() {
    CNumberInputDlg dialog(this);
    dialog.m_strCaption = kReadCountCaption;
    dialog.m_strLabel = kReadCountLabel;
    if (dialog.DoModal() == platform::IDOK) {
        SetQueryMode(12);
        // A number in decimal contains none of the bytes QueryWordAllowed refuses, so it is not
        // checked.
        m_strQueryWord = std::to_string(dialog.m_nNumber);
        ClearList();
        RequestList(0, kListPage);
    }
    update();
}
