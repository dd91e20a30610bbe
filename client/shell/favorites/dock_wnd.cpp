// dock_wnd.cpp: the favourites window's menu, placement and life.
#include "client/shell/favorites/dock_wnd.h"

#include "client/session/service_manager.h"
#include "client/shell/favorites/favorite_tree.h"
#include "client/shell/favorites/favorites_ids.h"
#include "client/shell/favorites/new_group_dlg.h"
#include "client/shell/resource.h"
#include "client/shell/resource_strings.h"
#include "client/shell/winapp.h"
#include "client/shell/window_placement.h"
#include "platform/core/messages.h"
#include "platform/text/cp949.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace {

// "즐겨찾기" (favourites)
constexpr char kTitle[] = "\xC1\xF1\xB0\xDC\xC3\xA3\xB1\xE2";
// "추가/삭제(&I)" (add/delete)
constexpr char kEditPopup[] = "\xC3\xDF\xB0\xA1/\xBB\xE8\xC1\xA6(&I)";
// "새 그룹(&N)" (new group)
constexpr char kNewGroup[] = "\xBB\xF5 \xB1\xD7\xB7\xEC(&N)";
// "추가(&A)" (add)
constexpr char kAdd[] = "\xC3\xDF\xB0\xA1(&A)";
// "삭제(&D)" (delete)
constexpr char kDelete[] = "\xBB\xE8\xC1\xA6(&D)";
// "이름 바꾸기(&M)" (rename)
constexpr char kRename[] = "\xC0\xCC\xB8\xA7 \xB9\xD9\xB2\xD9\xB1\xE2(&M)";
// "종료(&X)" (close)
constexpr char kExit[] = "\xC1\xBE\xB7\xE1(&X)";

// Create reads the placement under this section and key and SavePlacement writes it there, so both
// must go on using the same pair.
constexpr char kPlacementSection[] = "FavoriteWnd";
constexpr char kPlacementKey[] = "WindowPos";

// The command id is stored in decimal as the action's object name. UpdateEditMenu turns that name
// back into a number to tell the actions apart, so an action named otherwise would no longer be
// enabled and disabled.
QAction* AddCommand(QMenu* menu, const char* text, UINT id) {
    QAction* action = menu->addAction(platform::FromCp949(text));
    action->setObjectName(QString::number(id));
    return action;
}

} // namespace

CDockWnd::CDockWnd(QWidget* parent, std::filesystem::path filePath)
    : QMainWindow(parent, Qt::Window), m_filePath(std::move(filePath)), m_pTree(new CFavoriteTree(this)),
      m_pEditMenu(new QMenu(platform::FromCp949(kEditPopup), this)) {
    // Closing the window also deletes it, so a pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(platform::FromCp949(kTitle));
    setWindowIcon(QIcon(LoadResIcon(IDR_MAINFRAME)));

    menuBar()->setObjectName(QString::number(IDR_FAVORITE));
    menuBar()->addMenu(m_pEditMenu);
    const std::pair<const char*, UINT> commands[] = {{kNewGroup, ID_FAVORITE_NEWGROUP},
                                                     {kAdd, ID_FAVORITE_WND_ADD},
                                                     {kDelete, ID_FAVORITE_DELETE},
                                                     {kRename, ID_FAVORITE_RENAME}};
    for (const auto& [text, id] : commands) {
        QAction* action = AddCommand(m_pEditMenu, text, id);
        // The id is copied into the lambda, because the loop's variables are gone by the time the
        // action is triggered.
        connect(action, &QAction::triggered, this, [this, id = id] { OnCommand(id); });
    }
    QAction* exit = menuBar()->addAction(platform::FromCp949(kExit));
    exit->setObjectName(QString::number(ID_FAVORITE_EXIT));
    connect(exit, &QAction::triggered, this, [this] { OnCommand(ID_FAVORITE_EXIT); });
    // The states are worked out each time the menu is about to show, so nothing has to follow
    // changes of the selection in between.
    connect(m_pEditMenu, &QMenu::aboutToShow, this, [this] { UpdateEditMenu(); });

    // The empty rectangle does no harm: as the central widget the tree gets its size from the main
    // window's layout.
    m_pTree->Create(QRect(), this, IDC_FAVORITE_TREE, m_filePath);
    setCentralWidget(m_pTree);
    m_pTree->m_onItemMenu = [this](const QPoint& at) { m_pEditMenu->popup(at); };
}

// Covers a window destroyed without a close event, for example along with its parent. The tree is
// a child widget and is deleted only after this body has run, so it can still be saved here.
CDockWnd::~CDockWnd() {
    if (!m_bSaved) {
        m_pTree->Save();
        SavePlacement();
    }
}

// A saved placement that can be parsed wins over rect; without an application object or such a
// placement rect is used as given.
BOOL CDockWnd::Create(const QRect& rect) {
    QRect place = rect;
    const CWinApp* app = AfxGetApp();
    if (const auto saved = app ? ParseWindowPlacement(app->GetProfileString(kPlacementSection, kPlacementKey))
                               : std::nullopt) {
        // The placement holds edges, not sizes: left 100 and right 500 give a width of 400.
        place = QRect(saved->left, saved->top, saved->right - saved->left, saved->bottom - saved->top);
    }
    move(place.topLeft());
    resize(place.size());
    show();
    return TRUE;
}

void CDockWnd::LoadFavorites() {
    m_pTree->Load();
}

// The 1 marks a favourite, where the new-group command passes 0 and an empty Go name.
void CDockWnd::AddFavorite(const std::string& title, const std::string& goName) {
    m_pTree->AddItem(title, goName, 1);
    m_pTree->Save();
}

void CDockWnd::OnCommand(UINT id) {
    switch (id) {
    case ID_FAVORITE_NEWGROUP: {
        std::string name;
        // A cancelled dialog leaves the tree and the file as they were.
        if (AskGroupName(name)) {
            m_pTree->AddItem(name, {}, 0);
            m_pTree->Save();
            FocusTree();
        }
        break;
    }
    case ID_FAVORITE_WND_ADD:
        SendAddCommand();
        break;
    case ID_FAVORITE_DELETE:
        // The file follows when the window closes.
        m_pTree->DeleteSelected();
        break;
    case ID_FAVORITE_RENAME:
        m_pTree->EditSelectedLabel();
        break;
    case ID_FAVORITE_EXIT:
        // Goes through closeEvent, which saves. Qt defers the deletion to the event loop, so the
        // menu action that led here can still return.
        close();
        break;
    default:
        break;
    }
}

// Delete and rename need a selected item, and add needs a current menu item. The new-group action
// is passed over and stays enabled.
void CDockWnd::UpdateEditMenu() {
    const BOOL selected = m_pTree->HasSelection();
    for (QAction* action : m_pEditMenu->actions()) {
        const UINT id = action->objectName().toUInt();
        if (id == ID_FAVORITE_DELETE || id == ID_FAVORITE_RENAME) {
            action->setEnabled(selected);
        } else if (id == ID_FAVORITE_WND_ADD) {
            action->setEnabled(HasCurrentMenuItem());
        }
    }
}

BOOL CDockWnd::HasCurrentMenuItem() const {
    return g_pServiceManager && g_pServiceManager->m_pCurrentItem ? TRUE : FALSE;
}

BOOL CDockWnd::AskGroupName(std::string& name) {
    CNewGroupDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return FALSE;
    }
    name = dialog.GetName();
    return TRUE;
}

void CDockWnd::SendAddCommand() {
    const CWinApp* app = AfxGetApp();
    // Without an application object, or with a main window that is not a MessageWindow, the cast
    // gives null and the command is dropped.
    if (auto* frame = app ? dynamic_cast<MessageWindow*>(app->m_pMainWnd.data()) : nullptr) {
        frame->SendMessage(WM_COMMAND, ID_FAVORITE_ADD, 0);
    }
}

// The tree takes the focus only while something is selected in it; otherwise the focus stays where
// it is.
void CDockWnd::FocusTree() {
    if (m_pTree->HasSelection()) {
        m_pTree->setFocus();
    }
}

void CDockWnd::focusInEvent(QFocusEvent* event) {
    QMainWindow::focusInEvent(event);
    FocusTree();
}

void CDockWnd::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FocusTree();
}

void CDockWnd::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event arrives for disabling as well, so the state is checked to act only when the window
    // becomes usable again.
    if (event->type() == QEvent::EnabledChange && isEnabled()) {
        FocusTree();
    }
}

void CDockWnd::closeEvent(QCloseEvent* event) {
    m_pTree->Save();
    SavePlacement();
    // Keeps the destructor, which follows because of WA_DeleteOnClose, from writing the file and
    // the placement a second time.
    m_bSaved = TRUE;
    event->accept();
}

void CDockWnd::SavePlacement() {
    CWinApp* app = AfxGetApp();
    if (!app) {
        return;
    }
    // For a maximized or minimized window the rectangle it would be restored to is kept. Otherwise
    // pos() and size() are taken, which match the move() and resize() in Create.
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : QRect(pos(), size());
    WINDOWPLACEMENT placement;
    placement.flags = isMaximized() ? WPF_RESTORETOMAXIMIZED : 0;
    placement.showCmd = isMaximized() ? SW_SHOWMAXIMIZED : (isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL);
    placement.minX = placement.minY = placement.maxX = placement.maxY = -1;
    placement.left = normal.left();
    placement.top = normal.top();
    // Written as left plus width because QRect::right() is one less. Left 100 and width 400 give
    // 500, from which Create gets 400 again; with right() the window would shrink by a pixel each
    // time.
    placement.right = normal.left() + normal.width();
    placement.bottom = normal.top() + normal.height();
    app->WriteProfileString(kPlacementSection, kPlacementKey, FormatWindowPlacement(placement).c_str());
}
