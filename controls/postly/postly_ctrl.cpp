// postly_ctrl.cpp: the mail control's dispatch methods, its windows and their layout, the modes and
// tabs, the command tables, menus, host lock, copy and the banner's notices.
#include "controls/postly/postly_ctrl.h"

#include "controls/postly/attachment_list_ctrl.h"
#include "controls/postly/field_windows.h"
#include "controls/postly/html_edit/html_edit_ctl.h"
#include "controls/postly/mail_list_variants.h"
#include "controls/postly/mail_menus.h"
#include "controls/postly/mail_tab_ctrl.h"
#include "controls/postly/postly_interface.h"
#include "controls/postly/postly_texts.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/profile_font.h"
#include "listwnd/svctoolbarctrl.h"
#include "platform/clipboard/clipboard.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <cstdlib>

using namespace PostlyEvents;
using postly::CMailboxProtocol;

namespace {

// First argument of the service status event for lock requests. The take, release and query values
// below go in the second argument, and the third is either the slot or an address for the answer.
constexpr LONG kStatusLock = 6;
constexpr LONG kLockTake = 1;
constexpr LONG kLockRelease = 2;
constexpr LONG kLockQuery = 3;
// TakeLock and ReleaseLock must pass the same slot. QueryLock passes the address of an int in this
// place instead.
constexpr LPARAM kLockSlot = 7;
// With the read code below, this asks the container to write one byte through the address passed
// as third argument, see LastSubCode.
constexpr LONG kStatusSubCode = 103;
constexpr LONG kSubCodeRead = 5;

// Win32 values of the window and list styles that CreateListWindows combines for its windows.
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
constexpr DWORD LVS_NOSCROLL = 0x2000;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;

// Folder compares this without regard to case and cuts it off the value, so it must keep its
// closing backslash.
constexpr char kInstallPrefix[] = "C:\\vesk98\\";
// Profile section of the IsSmall value: OnCreate reads it, OnToolbarSize writes it and
// InitMenuState words the menu entry by it.
constexpr char kToolbarSection[] = "Boardkit Toolbar Size";

// Events carry pointers as plain integers. Nothing is copied, so the object behind the pointer
// must live until the receiver is done with it, and const is lost on the way.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// Ties dispatch ids to methods for Invoke. MenuItem is the one property, with a getter and a
// setter under a single id; a new dispatch method needs its own row here to be reachable.
const platform::DispatchMap<CPostlyCtrl> kDispatch{
    platform::DispMethod<&CPostlyCtrl::RecvMsg>(dispidPostlyRecvMsg),
    platform::DispMethod<&CPostlyCtrl::CmdLineMsg>(dispidPostlyCmdLineMsg),
    platform::DispProperty<&CPostlyCtrl::GetMenuItem, &CPostlyCtrl::SetMenuItem>(dispidPostlyMenuItem),
    platform::DispMethod<&CPostlyCtrl::IsPrintable>(dispidPostlyIsPrintable),
    platform::DispMethod<&CPostlyCtrl::Print>(dispidPostlyPrint),
    platform::DispMethod<&CPostlyCtrl::IsUnDoable>(dispidPostlyIsUnDoable),
    platform::DispMethod<&CPostlyCtrl::UnDo>(dispidPostlyUnDo),
    platform::DispMethod<&CPostlyCtrl::IsCutable>(dispidPostlyIsCutable),
    platform::DispMethod<&CPostlyCtrl::Cut>(dispidPostlyCut),
    platform::DispMethod<&CPostlyCtrl::IsCopyable>(dispidPostlyIsCopyable),
    platform::DispMethod<&CPostlyCtrl::Copy>(dispidPostlyCopy),
    platform::DispMethod<&CPostlyCtrl::IsPasteable>(dispidPostlyIsPasteable),
    platform::DispMethod<&CPostlyCtrl::Paste>(dispidPostlyPaste),
    platform::DispMethod<&CPostlyCtrl::IsSelAllable>(dispidPostlyIsSelAllable),
    platform::DispMethod<&CPostlyCtrl::SelAll>(dispidPostlySelAll),
    platform::DispMethod<&CPostlyCtrl::IsFromFileable>(dispidPostlyIsFromFileable),
    platform::DispMethod<&CPostlyCtrl::FromFile>(dispidPostlyFromFile),
    platform::DispMethod<&CPostlyCtrl::Panic>(dispidPostlyPanic),
    platform::DispMethod<&CPostlyCtrl::Terminate>(dispidPostlyTerminate),
};

// The hand cursor of resource 222, the platform's pointing hand when the picture is missing.
QCursor LoadHandCursor(const std::filesystem::path& file) {
    const QPixmap picture(QString::fromStdString(file.string()));
    // The numbers are the hot spot, 9 pixels from the left and 1 from the top. A pixmap loaded
    // from an absent or unreadable file is null, which selects the fallback.
    return picture.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(picture, 9, 1);
}

} // namespace

CPostlyCtrl::CPostlyCtrl() {
    // Without tracking, Qt reports mouse moves only while a button is held, and mouseMoveEvent
    // could not switch to the hand cursor over the banner.
    setMouseTracking(true);
}

CPostlyCtrl::~CPostlyCtrl() = default;

HRESULT CPostlyCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

// Entry point for sent and posted messages. Most cases only pass the work on and answer 0; the
// input method status query is the one that can answer 1.
LRESULT CPostlyCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        OnDestroy();
        // Set after OnDestroy has run. Commands still queued at that time reach WM_COMMAND later
        // and are dropped there, since the windows they would use may be gone.
        m_bWindowGone = true;
        return 0;
    case WM_COMMAND:
        if (!m_bWindowGone) {
            // The command id is the low word; in Win32 the high word carries a notification code,
            // which is masked away.
            OnCommand(static_cast<UINT>(wParam & 0xFFFF), lParam);
        }
        return 0;
    case WM_HOSTEVENT:
        // While a letter is written or forwarded, host data belongs to the composer. This path
        // goes round the protocol's OnSvcData, so the host lock is released here before the data
        // is handled.
        if (m_bComposing || m_bForwarding) {
            m_protocol.ReleaseHostLock();
            OnComposerData(wParam, lParam);
        } else {
            m_protocol.OnSvcData(wParam, lParam);
        }
        return 0;
    case WM_FIELDFOCUS:
        OnFieldFocus(static_cast<int>(wParam), lParam);
        return 0;
    case WM_IME_CONTROL:
        // The composer's fields take double-byte characters at any time.
        return wParam == IMC_GETOPENSTATUS ? 1 : 0;
    case WM_IME_CHAR: {
        const std::string bytes = platform::ImeCharBytes(wParam);
        // Typed double-byte characters go into the field that last had the focus; outside the
        // composer they are dropped.
        if (m_bComposing && wParam != 0) {
            InsertIntoLastField(bytes);
        }
        return 0;
    }
    // The timer id is not looked at, so a second timer on this window would also end up in the
    // forwarding code.
    case WM_TIMER:
        OnForwardTimer();
        return 0;
    case WM_VIEWESCAPE:
        OnClose();
        return 0;
    case WM_VIEWSTEP:
        // A step of 1 becomes command 3, the next letter, and -1 becomes command 2, the previous
        // one. Other values are ignored, and so is a step while a notice is being read.
        if (!m_bReadingNotice && wParam == 50 && (lParam == 1 || lParam == -1)) {
            PostMessage(WM_COMMAND, lParam == 1 ? 3 : 2, 0);
        }
        return 0;
    case WM_VIEWRCLICK:
        // Right clicks count only from these three window ids, and not while the protocol has the
        // keys switched off.
        if (!m_protocol.KeysOff() && (wParam == 50 || wParam == kListId || wParam == 230)) {
            OnRightClick();
        }
        return 0;
    case WM_SVCREFRESH:
        update(0, 0, 10, 10);
        return 0;
    case WM_IDLEUPDATECMDUI:
        UpdateToolbars();
        return 0;
    default:
        // WM_NEEDMOREROWS and WM_SENDERIDLE among others: every list request asks for the first page.
        return 0;
    }
}

// Dispatch methods.

LONG CPostlyCtrl::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    // A send value of 1 handles the message before the call returns; other values queue it. The
    // caller gets 0 in both cases, so the result of a sent message is not passed back.
    if (send == 1) {
        SendMessage(static_cast<UINT>(msg), wParam, lParam);
    } else {
        PostMessage(static_cast<UINT>(msg), wParam, lParam);
    }
    return 0;
}

// The container sets the mode here. The mode must agree in three places: this control, the
// protocol and the tab control. Modes 5 and 6 also bring up the list view, which OnCreate leaves
// hidden.
void CPostlyCtrl::CmdLineMsg(LPARAM code) {
    m_nMode = static_cast<int>(code);
    m_protocol.SetMode(m_nMode);
    // There is no tab control before WM_CREATE. The mode is then kept in the member, and OnCreate
    // hands it to CreateListWindows.
    if (m_pTab) {
        m_pTab->SetMode(m_nMode);
    }
    if (m_nMode == 5 || m_nMode == 6) {
        ShowListView(true);
    }
    if (m_nMode == 6 && m_pToolBar) {
        // The internet mailbox has no first-list, download, refusal, search and forwarding buttons.
        for (const int id : {158, 156, 155, 154, 153}) {
            // Toolbar actions are looked up by object name, which is the command id in decimal,
            // such as "158". UpdateToolbars relies on the same naming.
            if (QAction* action = m_pToolBar->findChild<QAction*>(QString::number(id))) {
                action->setVisible(false);
            }
        }
    }
}

LPARAM CPostlyCtrl::GetMenuItem() {
    return Address(m_pMenuItem);
}

// Keeps the bare pointer without taking ownership. DeleteCacheFiles and EndService use the node
// much later, so it has to outlive the service. A null item is accepted and leaves the control
// without a node.
void CPostlyCtrl::SetMenuItem(LPARAM item) {
    m_pMenuItem = reinterpret_cast<CMenuItem*>(item);
    if (m_pMenuItem) {
        // The node tells the navigator which control shows it.
        m_pMenuItem->m_nItemData = Address(this);
    }
}

// The host lock blocks printing, and so does an open composer; both the list and the reading view
// allow it.
BOOL CPostlyCtrl::IsPrintable() {
    return !m_protocol.HostLockHeld() && !m_bComposing;
}

void CPostlyCtrl::Print() {
    OnPrint();
}

// True only while composing without the host lock. IsCutable, IsPasteable and IsFromFileable
// return the same answer, so a change here alters all four.
BOOL CPostlyCtrl::IsUnDoable() {
    return !m_protocol.HostLockHeld() && m_bComposing;
}

void CPostlyCtrl::UnDo() {
    if (!m_bComposing) {
        return;
    }
    // A plain letter is edited in m_pBody, an HTML letter in m_pHtml. Cut, Paste and SelAll choose
    // between the two editors with the same test.
    if (!m_bHtmlLetter && m_pBody) {
        m_pBody->undo();
    } else if (m_pHtml) {
        m_pHtml->DoMenuAction(CHtmlEditCtl::kUndo);
    }
}

BOOL CPostlyCtrl::IsCutable() {
    return IsUnDoable();
}

void CPostlyCtrl::Cut() {
    if (!m_bComposing) {
        return;
    }
    if (!m_bHtmlLetter && m_pBody) {
        m_pBody->cut();
    } else if (m_pHtml) {
        m_pHtml->DoMenuAction(CHtmlEditCtl::kCut);
    }
}

BOOL CPostlyCtrl::IsCopyable() {
    // False in the list view. The list is copied through commands 32788, which takes all rows, and
    // 32796, which takes the selected ones.
    return !m_protocol.HostLockHeld() && (m_bComposing || !m_bListMode);
}

// Copies the whole of what is shown: the full plain body in the composer, all rows in the list,
// header and text in the reading view. Command 32796 is the one that copies just the selection.
void CPostlyCtrl::Copy() {
    if (m_bComposing) {
        if (!m_bHtmlLetter && m_pBody) {
            m_pBody->selectAll();
            m_pBody->copy();
        }
        return;
    }
    if (m_bListMode) {
        CopyList(false);
        return;
    }
    // The clipboard is filled directly from the header and the viewer's text. The two selections
    // that follow only show the user what was taken.
    platform::SetClipboardCp949(m_letter.Header() + GetViewerText(false, 0));
    if (m_pHeaderPane) {
        m_pHeaderPane->selectAll();
    }
    if (m_pViewer) {
        m_pViewer->selectAll();
    }
}

BOOL CPostlyCtrl::IsPasteable() {
    return IsUnDoable();
}

void CPostlyCtrl::Paste() {
    if (!m_bComposing) {
        return;
    }
    if (!m_bHtmlLetter && m_pBody) {
        m_pBody->paste();
    } else if (m_pHtml) {
        m_pHtml->DoMenuAction(CHtmlEditCtl::kPaste);
    }
}

BOOL CPostlyCtrl::IsSelAllable() {
    return !m_protocol.HostLockHeld();
}

void CPostlyCtrl::SelAll() {
    if (m_bComposing) {
        if (!m_bHtmlLetter && m_pBody) {
            m_pBody->selectAll();
        } else if (m_pHtml) {
            m_pHtml->DoMenuAction(CHtmlEditCtl::kSelectAll);
        }
    } else if (m_bListMode && m_pList) {
        m_pList->SelectAll();
    } else if (!m_bListMode && m_pViewer) {
        m_pViewer->setFocus();
        m_pViewer->selectAll();
    }
}

BOOL CPostlyCtrl::IsFromFileable() {
    return IsUnDoable();
}

// Posts the command that loads a letter from a file, so the dispatch call returns to the container
// before any dialog can open.
void CPostlyCtrl::FromFile() {
    if (m_bComposing) {
        PostMessage(WM_COMMAND, 202, 0);
    }
}

void CPostlyCtrl::Panic() {
    // Only a letter being written is saved; the next composer brings it back.
    if (m_bComposing) {
        KeepUnsentLetter();
    }
}

// Only posts the close command. With a composer open, that command closes the composer, and the
// mailbox follows only when the letter was an answer, so one call need not end the service.
void CPostlyCtrl::Terminate() {
    PostMessage(WM_COMMAND, postly::kCloseCommand, 0);
}

// Profile events.

int CPostlyCtrl::GetProfileInt(const std::string& section, const std::string& key, int defaultValue) {
    // Starts out as the default, so a container that leaves the event unanswered yields the
    // default. The answer is written through the address of this local and must arrive before Fire
    // returns.
    int value = defaultValue;
    EventGetProfileInt::Fire(*this, Address(section.c_str()), Address(key.c_str()), defaultValue,
                             Address(&value));
    return value;
}

std::string CPostlyCtrl::GetProfileString(const std::string& section, const std::string& key,
                                          const std::string& defaultValue) {
    // The last event argument is the address of the std::string object itself, not of a character
    // buffer, so the handler has to assign to a std::string.
    std::string value = defaultValue;
    EventGetProfileString::Fire(*this, Address(section.c_str()), Address(key.c_str()),
                                Address(defaultValue.c_str()), Address(&value));
    return value;
}

void CPostlyCtrl::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    // The pointers are good only during the call; a handler that needs the names later must copy
    // them.
    EventWriteProfileInt::Fire(*this, Address(section.c_str()), Address(key.c_str()), value);
}

void CPostlyCtrl::WriteProfileString(const std::string& section, const std::string& key,
                                     const std::string& value) {
    EventWriteProfileString::Fire(*this, Address(section.c_str()), Address(key.c_str()),
                                  Address(value.c_str()));
}

// The host link.

std::string_view CPostlyCtrl::GetSvcData(short option) {
    // The container fills in a pointer and a length. The returned view refers to the container's
    // memory and owns nothing; a null pointer or a length of 0 or less gives an empty view.
    char* data = nullptr;
    LONG length = 0;
    EventGetSvcData::Fire(*this, Address(&data), Address(&length), option);
    return data && length > 0 ? std::string_view(data, static_cast<std::size_t>(length)) : std::string_view();
}

void CPostlyCtrl::UpdateSvcData(long length) {
    EventUpdateSvcData::Fire(*this, static_cast<LONG>(length));
}

void CPostlyCtrl::PutSvcData(const std::string& text) {
    // The length includes the closing null: "ADIMG|a.gif" has 11 characters and is sent with
    // length 12.
    EventPutSvcData::Fire(*this, Address(text.c_str()), static_cast<LONG>(text.size() + 1));
}

void CPostlyCtrl::SendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    EventSendMsg::Fire(*this, target, msg, wParam, lParam, send);
}

bool CPostlyCtrl::QueryLock() {
    // Starts at 0, so an unanswered query counts as not locked.
    int held = 0;
    EventServiceStatus::Fire(*this, kStatusLock, kLockQuery, Address(&held));
    return held != 0;
}

void CPostlyCtrl::TakeLock() {
    EventServiceStatus::Fire(*this, kStatusLock, kLockTake, kLockSlot);
}

void CPostlyCtrl::ReleaseLock() {
    EventServiceStatus::Fire(*this, kStatusLock, kLockRelease, kLockSlot);
    if (m_pBanner) {
        m_pBanner->Redraw();
    }
}

BYTE CPostlyCtrl::LastSubCode() {
    // The value returned when the container writes no answer.
    BYTE code = 'H';
    EventServiceStatus::Fire(*this, kStatusSubCode, kSubCodeRead, Address(&code));
    return code;
}

// Creation and the windows.

std::filesystem::path CPostlyCtrl::Folder(const char* key, const char* fallback) {
    // Turns a profile folder into a usable path. With ExeDir "/opt/app/bin", the value
    // "C:\vesk98\TIME" loses its prefix and becomes "/opt/app/TIME"; a value without the prefix is
    // returned as it stands.
    std::string value = GetProfileString("Path", key, fallback);
    // sizeof counts the closing null, so one is taken off: the prefix is 10 characters long.
    const std::size_t prefix = sizeof kInstallPrefix - 1;
    if (value.size() >= prefix &&
        platform::EqualsNoCase(std::string_view(value).substr(0, prefix), kInstallPrefix)) {
        // The old program's default folders stand for the install root's.
        std::filesystem::path root;
        const std::string exeDir = GetProfileString("Path", "ExeDir", "");
        if (!exeDir.empty()) {
            // The install root is the folder above ExeDir. ExeDir must come without a trailing
            // slash, because parent_path of "/opt/app/bin/" is "/opt/app/bin". The environment
            // variable is asked only when ExeDir is empty.
            root = std::filesystem::path(exeDir).parent_path();
        } else if (const char* env = std::getenv("LUMOWIN_ROOT")) {
            root = env;
        }
        std::string rest = value.substr(prefix);
        for (char& c : rest) {
            c = c == '\\' ? '/' : c;
        }
        // Without a root the result is an empty path. Joining the rest to an empty root would
        // instead give a relative path that depends on the current directory.
        return root.empty() ? std::filesystem::path() : root / rest;
    }
    return value;
}

QPixmap CPostlyCtrl::Bitmap(int id) const {
    // GetProfileString fires an event and is not const, hence the cast; this method changes no
    // member itself.
    const std::string exeDir = const_cast<CPostlyCtrl*>(this)->GetProfileString("Path", "ExeDir", "");
    if (exeDir.empty()) {
        // A null pixmap, the same result a caller gets when the picture file is absent.
        return {};
    }
    const std::filesystem::path file =
        std::filesystem::path(exeDir) / "res" / "POSTLY" / ("bitmap-" + std::to_string(id) + ".png");
    return QPixmap(QString::fromStdString(file.string()));
}

// The folders, the hand cursor and the button size are settled before the windows are made,
// because CreateListWindows gives the cursor to the banner and the layout uses the button size.
// The list view stays hidden until CmdLineMsg or a tab asks for it.
void CPostlyCtrl::OnCreate() {
    const QScreen* display = screen();
    // 8 for displays of up to 256 colours and 0 for deeper ones; with no screen known it is also
    // 0.
    m_nDisplayBits = display && display->depth() <= 8 ? 8 : 0;
    const std::string mailDir = GetProfileString("Path", "MailDir", postly::kMailDirDefault);
    // A MailDir equal to the built-in default counts as not configured, and the folder is then
    // derived from SysDir. Any other value is used unchanged, without going through Folder.
    if (mailDir == postly::kMailDirDefault) {
        m_mailDir = Folder("SysDir", "C:\\vesk98\\Mail") / "Mail";
    } else {
        m_mailDir = mailDir;
    }
    m_pictureDir = Folder("ImageOnDir", "C:\\vesk98\\IMAGEON");
    m_timeDir = Folder("TimeDir", "C:\\vesk98\\TIME");
    const std::string exeDir = GetProfileString("Path", "ExeDir", "");
    m_hand = LoadHandCursor(std::filesystem::path(exeDir) / "res" / "POSTLY" / "cursor-222.png");
    // The composer's dialogs find the module's pictures here.
    setProperty("lumoBitmapFolder",
                QString::fromStdString((std::filesystem::path(exeDir) / "res" / "POSTLY").string()));
    // Only the small size is set here; otherwise the members keep their initial values.
    if (GetProfileInt(kToolbarSection, "IsSmall", 0) != 0) {
        m_nButtonWidth = 24;
        m_nButtonHeight = 22;
    }
    CreateListWindows(m_nMode);
    ShowListView(false);
}

void CPostlyCtrl::OnDestroy() {
    DropBanner();
    CloseLetterFile();
    // Each handle is tested and then nulled, because EndService may already have closed the
    // capture file and set it to null.
    for (std::FILE** file : {&m_pHtmlFile, &m_pCapture}) {
        if (*file) {
            std::fclose(*file);
            *file = nullptr;
        }
    }
}

// Tab control, banner and notice list are made once and kept on a further call, while the mail
// list and the toolbar are built anew. The result is that of adding the toolbar buttons.
BOOL CPostlyCtrl::CreateListWindows(int mode) {
    m_nMode = mode;
    if (!m_pTab) {
        m_pTab = std::make_unique<CMailTabCtrl>();
        m_pTab->Create(this, Bitmap(201), Bitmap(205));
        // The callback holds this control's address. The control owns the tab, so the callback
        // goes away with it.
        m_pTab->onSelChange = [this](int index) { OnTabChange(index); };
    }
    if (!m_pBanner) {
        m_pBanner = std::make_unique<CAdBannerWnd>(*this, m_hand);
        m_pBanner->Create(this, m_rcBanner);
    }
    // The font comes first, because the notice list takes its first column width from the font
    // height and both lists are created with it.
    ReadProfileFont(*this, "List Font", m_lfList);
    const QFont font = QFontFromLogFont(m_lfList);
    if (!m_pNotice) {
        m_pNotice = std::make_unique<CSortListCtrl>();
        m_pNotice->Create(this, kNoticeId,
                          WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED |
                              LVS_NOSCROLL | LVS_NOCOLUMNHEADER,
                          &font);
        m_pNotice->setHeaderHidden(true);
        m_pNotice->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pNotice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A LOGFONT height is negative when it gives the character height, so the sign is dropped:
        // -12 makes a column of 48 pixels.
        m_pNotice->InsertColumn(0, listwnd::LVCFMT_LEFT, "", 4 * std::abs(m_lfList.lfHeight));
        m_pNotice->InsertColumn(1, listwnd::LVCFMT_LEFT, " ", 500);
        m_pNotice->CreateImageList(Bitmap(1), 16, 1, Qt::white, FALSE);
        m_pNotice->SetImageList(16, 15);
        QObject::connect(m_pNotice.get(), &QAbstractItemView::doubleClicked, this,
                         [this] { ReadLetter(true); });
    }
    // Assigning the new list deletes an earlier one, and Qt ends that list's connections with it,
    // so connecting again below does not double the handlers.
    m_pList = std::make_unique<CMailListCtrl>();
    m_pList->Create(this, kListId, WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED, &font);
    m_pList->CreateImageList(Bitmap(263), 16, 1, Qt::white, TRUE);
    m_pList->SetImageList(16, 15);
    QObject::connect(m_pList.get(), &QAbstractItemView::clicked, this, [this] { OnListClick(); });
    // A double click posts the same command as the read button, so it passes through the mode 6
    // check in OnCommand, and it runs after the list has finished its own mouse event.
    QObject::connect(m_pList.get(), &QAbstractItemView::doubleClicked, this,
                     [this] { PostMessage(WM_COMMAND, 151, 0); });
    m_pToolBar = std::make_unique<CSvcToolBarCtrl>();
    m_pToolBar->Create(this, kToolBarId, WS_BORDER);
    const std::vector<std::string> captions(std::begin(postly::kListCaptions),
                                            std::end(postly::kListCaptions));
    const BOOL buttons = m_pToolBar->AddButtons(kListButtons, Bitmap(1), &captions, {});
    m_pToolBar->SetTips(std::vector<std::string>(std::begin(postly::kListTips), std::end(postly::kListTips)));
    return buttons;
}

// The order matters: RecalcLayout picks the layout by m_bListMode, and LayoutListView gives the
// list the focus only if it is already visible.
void CPostlyCtrl::ShowListView(bool on) {
    m_bListMode = on;
    ShowListWindows(on);
    ShowReadingWindows(!on);
    RecalcLayout();
}

void CPostlyCtrl::ShowListWindows(bool on) {
    if (m_pBanner) {
        m_pBanner->ShowBanner(on);
    }
    // The tab control is left out of this set because it stays on screen in the other views too.
    for (QWidget* window :
         std::initializer_list<QWidget*>{m_pNotice.get(), m_pList.get(), m_pToolBar.get()}) {
        if (window) {
            window->setVisible(on);
        }
    }
}

void CPostlyCtrl::RecalcLayout() {
    // Composing is tested first and so decides the layout, whatever m_bListMode says.
    if (m_bComposing) {
        LayoutComposerView();
    } else if (m_bListMode) {
        LayoutListView();
    } else {
        LayoutReadingView();
    }
    update();
}

// Puts the toolbar at the bottom and the tab control above it. With a tab display area at left 0,
// top 20 and width 800, the banner lies at 1,26, the notice list starts at x 323 with width 477
// and covers y 24 to 91, and the mail list begins at y 93.
void CPostlyCtrl::LayoutListView() {
    if (!m_pTab) {
        return;
    }
    int toolBarHeight = 0;
    if (m_pToolBar) {
        // The buttons get their size before the toolbar's size hint is read, since that hint sets
        // the height taken from the tab control.
        for (QAction* action : m_pToolBar->actions()) {
            if (QWidget* button = m_pToolBar->widgetForAction(action)) {
                button->setFixedSize(m_nButtonWidth, m_nButtonHeight);
            }
        }
        m_pToolBar->setIconSize(m_nButtonHeight < 30 ? QSize(16, 16) : QSize(16, 16));
        // Small buttons, 22 high, show only the icon; large ones, 36 high, have room for the
        // caption below it.
        m_pToolBar->setToolButtonStyle(m_nButtonHeight < 30 ? Qt::ToolButtonIconOnly
                                                            : Qt::ToolButtonTextUnderIcon);
        toolBarHeight = m_pToolBar->sizeHint().height();
        m_pToolBar->setGeometry(0, height() - toolBarHeight, width(), toolBarHeight);
    }
    m_pTab->setGeometry(0, 0, width(), std::max(0, height() - toolBarHeight - 2));
    // Read after the tab control has its new geometry, because the area inside it follows from
    // that.
    const QRect area = m_pTab->DisplayRect();
    const int left = area.left();
    const int top = area.top();
    // Kept in a member because the mouse handlers test against it and CreateListWindows creates
    // the banner with it.
    m_rcBanner = QRect(left + 1, top + 6, 320, 64);
    if (m_pBanner) {
        m_pBanner->setGeometry(m_rcBanner);
        // Banner, lists and toolbar are siblings of the tab control, not its children. Without
        // raising them the tab control could cover them.
        m_pBanner->raise();
    }
    if (m_pNotice) {
        m_pNotice->setGeometry(left + 323, top + 4, std::max(0, area.width() - 323), 68);
        m_pNotice->raise();
    }
    if (m_pList) {
        // QRect::bottom is the last row inside the rectangle, so 1 is added: top 20 and height 500
        // give bottom 519, and the list gets 519 + 1 - 20 - 73 = 427 pixels. The lower bound of 0
        // covers a window too short for the list.
        m_pList->setGeometry(left, top + 73, area.width(), std::max(0, area.bottom() + 1 - top - 73));
        m_pList->raise();
        if (m_pList->isVisible()) {
            m_pList->setFocus();
        }
    }
    if (m_pToolBar) {
        m_pToolBar->raise();
    }
}

void CPostlyCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RecalcLayout();
}

void CPostlyCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
}

void CPostlyCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (m_bListMode && m_rcBanner.contains(event->position().toPoint())) {
        setCursor(m_hand);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void CPostlyCtrl::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_bListMode &&
        m_rcBanner.contains(event->position().toPoint())) {
        // A banner click closes the mailbox first. EndService sees this flag and goes to the
        // banner's target instead of reporting a plain exit.
        m_bBannerTargetWanted = TRUE;
        PostMessage(WM_COMMAND, postly::kCloseCommand, 0);
    }
}

// Indexes 0 to 2 are mailboxes, 3 writes a plain letter and 4 an HTML letter. From the reading
// view in modes 5 and 6 the letter is closed first.
void CPostlyCtrl::OnTabChange(int index) {
    if (!m_bListMode && (m_nMode == 5 || m_nMode == 6) && !m_bComposing) {
        BackToList();
    }
    // In modes 7 and 8 the tabs hold only the two composers, so index 0 becomes 3 and index 1
    // becomes 4.
    if (m_nMode == 7 || m_nMode == 8) {
        index += 3;
    }
    if (index >= 0 && index <= 2) {
        // The composer is closed before the protocol changes the mailbox, because while it is open
        // WindowProc sends host data to it and not to the protocol.
        if (m_bComposing) {
            CloseComposer();
        }
        m_protocol.SelectTab(index);
        ShowListView(true);
    } else if (index == 3 || index == 4) {
        m_bHtmlLetter = index == 4;
        OpenComposer();
    }
}

// Runs on the idle message. It refreshes the lock state first and then brings the toolbar of the
// current view into line with it, so a lock taken or released elsewhere shows up at the next idle
// time.
void CPostlyCtrl::UpdateToolbars() {
    m_protocol.RefreshHostLock();
    const bool locked = m_protocol.HostLockHeld();
    if (m_bComposing && m_pComposeBar) {
        for (int id = 201; id <= 209; ++id) {
            if (QAction* action = m_pComposeBar->findChild<QAction*>(QString::number(id))) {
                action->setEnabled(!locked);
            }
        }
        return;
    }
    if (m_bListMode && m_pToolBar) {
        for (int id = 151; id <= 150 + kListButtons; ++id) {
            if (QAction* action = m_pToolBar->findChild<QAction*>(QString::number(id))) {
                action->setEnabled(!locked);
            }
        }
        // The capture button stays pressed while a capture runs.
        if (QAction* capture = m_pToolBar->findChild<QAction*>(QStringLiteral("159"))) {
            capture->setCheckable(true);
            capture->setChecked(m_bCapturing);
        }
    }
    if (!m_bListMode && m_pReadBar) {
        // The fifth column tells what the letter holds. "BIN" or "+" in it, compared in upper
        // case, means there are files to fetch; without them, or for a notice, button 7 is hidden.
        const std::string kind = platform::AsciiUpper(CellOfCurrentRow(4, 64));
        const bool files =
            (platform::ContainsText(kind, "BIN") || platform::ContainsText(kind, "+")) && !m_bReadingNotice;
        for (int id = 2; id <= 10; ++id) {
            if (QAction* action = m_pReadBar->findChild<QAction*>(QString::number(id))) {
                action->setEnabled(!locked);
                if (id == 7 && !files) {
                    action->setVisible(false);
                }
                if (id == 9) {
                    action->setCheckable(true);
                    action->setChecked(m_bCapturing);
                }
            }
        }
    }
}

// The list view's window notices.

void CPostlyCtrl::OnListClick() {
    if (m_pList) {
        const int row = m_pList->currentIndex().row();
        // Without a current index the first selected row is taken, and without a selection row 0,
        // so the protocol does not get a negative row.
        m_protocol.SetCurrentRow(row >= 0 ? row : std::max(0, m_pList->GetFirstSelected()));
    }
}

void CPostlyCtrl::SetColumns(const std::vector<postly::ColumnSpec>& columns,
                             const postly::ColumnRoles& roles) {
    if (!m_pList) {
        return;
    }
    // Columns are removed from the front until none is left, with ForgetColumn called once for
    // each deletion; the two calls belong together.
    while (m_pList->GetColumnCount() > 0) {
        m_pList->DeleteColumn(0);
        m_pList->ForgetColumn();
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        m_pList->InsertColumn(static_cast<int>(i),
                              columns[i].rightAligned ? listwnd::LVCFMT_RIGHT : listwnd::LVCFMT_LEFT,
                              columns[i].heading, columns[i].width);
    }
    m_pList->SetHitValueColumn(roles.countColumn);
    m_pList->SetHitColoredColumn(roles.titleColumn);
}

void CPostlyCtrl::AddNoticeRow(const std::string& row) {
    if (m_pNotice) {
        // The item count is the index one past the last row, so the row is added at the end.
        m_pNotice->SetRow(m_pNotice->GetItemCount(), row, -1);
    }
}

void CPostlyCtrl::FillList(const std::vector<std::pair<std::string, int>>& rows) {
    if (!m_pList) {
        return;
    }
    // The incoming rows have not been sorted by the user, so the mark of an earlier sort would no
    // longer be true.
    m_pList->ClearSortMark();
    m_pList->DeleteAllItems();
    for (const auto& [row, image] : rows) {
        m_pList->SetRow(m_pList->GetItemCount(), row, image);
    }
    m_pList->viewport()->update();
}

void CPostlyCtrl::SelectRow(int row) {
    // A row outside the list is ignored, which also covers an empty list and a row number left
    // over from a longer one.
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) {
        return;
    }
    m_pList->SelectRow(row, TRUE);
    m_pList->ScrollRowToLine(row, 0);
    m_pList->setFocus();
}

int CPostlyCtrl::ShowMessage(const std::string& text, UINT type) {
    UINT buttons = type;
    // The information icon is added only when the caller chose no icon of its own.
    if ((type & platform::MB_ICONMASK) == 0) {
        buttons |= platform::MB_ICONINFORMATION;
    }
    return platform::MessageBox(this, text, postly::kInfoCaption, buttons);
}

void CPostlyCtrl::PostCommand(UINT command) {
    PostMessage(WM_COMMAND, command, 0);
}

void CPostlyCtrl::DeleteCacheFiles(bool withHtml) {
    const std::filesystem::path temp = GetProfileString("Path", "TempDir", "");
    // Without a temporary folder the patterns below would apply to the current directory, so
    // nothing is deleted.
    if (temp.empty()) {
        return;
    }
    // The page name becomes part of a wildcard pattern, so it is checked first. A page "ABC" that
    // passes gives "ABC_*.*".
    if (m_pMenuItem && postly::IsCachePageName(m_pMenuItem->m_strPage)) {
        postly::DeleteMatchingFiles(temp, m_pMenuItem->m_strPage + "_*.*");
    }
    // One pattern or the other: ending the service removes the HTML pages, and reloading the first
    // page removes the text copies of letters.
    postly::DeleteMatchingFiles(temp, withHtml ? "*.HTM*" : "MAIL*.TXT");
}

// Last step of the service. The cache and the capture file are dealt with before the event hands
// control to the container. The capture handle is nulled so that OnDestroy does not close it
// again.
void CPostlyCtrl::EndService() {
    DeleteCacheFiles(true);
    if (m_pCapture) {
        std::fclose(m_pCapture);
        m_pCapture = nullptr;
        m_bCapturing = FALSE;
    }
    if (m_bBannerTargetWanted) {
        FireEventDoGo::Fire(*this, Address(m_strBannerTarget.c_str()));
    } else {
        EventServiceExit::Fire(*this, Address(m_pMenuItem));
    }
    m_bBannerTargetWanted = FALSE;
}

// Commands.

void CPostlyCtrl::OnCommand(UINT id, LPARAM lParam) {
    // This range belongs to the attachment commands and is taken out before the switch.
    if (id >= 40000 && id <= 41000) {
        OnAttachmentCommand(id);
        return;
    }
    switch (id) {
    case 151:
    case 2:
    case 3: {
        m_nAttachCommand = static_cast<int>(id);
        // The step is 0 for the current letter, -1 for the previous and 1 for the next. In mode 6
        // without MIME information, RequestMimeInfo is given the step instead of the letter being
        // opened at once.
        const int step = id == 151 ? 0 : id == 2 ? -1 : 1;
        if (m_nMode == 6 && !m_bMimeInfoKnown) {
            RequestMimeInfo(step);
        } else if (id == 151) {
            ReadLetter(false);
        } else if (id == 2) {
            ShowPreviousLetter();
        } else {
            ShowNextLetter();
        }
        break;
    }
    case 4:
        TrackMenu(postly::kMenuMail, 5);
        break;
    case 7:
    case 156:
        RequestAttachList();
        break;
    case 8:
        MarkCurrentLetter();
        break;
    case 9:
        if (m_bComposing) {
            OnComposerRightClick();
        } else {
            ShowCaptureMenu();
        }
        break;
    case 5:
    case 153:
        ForwardLetter();
        break;
    case 6:
    case 155:
        OnRefusalList();
        break;
    case 32787:
        OnPrint();
        break;
    case 103:
        OnAddressBookCommand();
        break;
    case 201:
        SendLetter();
        break;
    case 202:
    case 250:
    case 32785:
        LoadLetter();
        break;
    case 203:
        OnSendOptions();
        break;
    case 204:
        OnEnglishName();
        break;
    case 205:
    case 32793:
        OnSpecialCharacters();
        break;
    case 206:
        TrackMenu(postly::kMenuMail, 2);
        break;
    case 208:
        SaveLetter();
        break;
    case 209:
        if (m_bComposing) {
            CloseComposer();
        } else if (m_bForwarding) {
            // A refused forward ends without a composer.
            m_bForwarding = FALSE;
            m_bForwardWaiting = FALSE;
            RemoveSendFiles();
            m_protocol.SendRequest("CANCEL|", postly::kKindOther);
        }
        break;
    case 32768:
        PasteHeadTail();
        break;
    case 32770:
        OnHeadTailSettings();
        break;
    case 32769:
    case 32771:
        ReplyFromList(id == 32771);
        break;
    case 32794:
        Paste();
        break;
    case 10:
        BackToList();
        break;
    case 52:
        OnAttachmentButton();
        break;
    case 207:
        OnAttachFile();
        break;
    case 32777:
        OnCaptureStart();
        break;
    case 32780:
        OnCapturePause();
        break;
    case CAttachmentListCtrl::kEmptyCommand:
        OnAttachmentsEmpty();
        break;
    case 152:
        TrackMenu(postly::kMenuMail, 5);
        break;
    case 154:
        TrackMenu(postly::kMenuMail, 0);
        break;
    case 157:
    case ID_MAIL_DELETE_SELECTED:
        MarkSelectedLetters();
        break;
    case 158:
        RequestFirstPage();
        break;
    case 159:
        ShowCaptureMenu();
        break;
    case postly::kCloseCommand:
        if (m_bComposing) {
            // Read before CloseComposer, which may change it. An ordinary letter closes only the
            // composer, and a second close command then ends the mailbox; after an answer the
            // mailbox is closed right away.
            const bool answering = m_bAnswering != 0;
            CloseComposer();
            if (!answering) {
                break;
            }
        }
        m_protocol.CloseMailbox();
        break;
    case 32778:
        FindByDate();
        break;
    case 32781:
        FindByKeyword(postly::kFindTitleCaption, postly::kFindTitleLabel, 2, false);
        break;
    case 32783:
        FindByKeyword(postly::kFindIdCaption, postly::kFindIdLabel, 5, true);
        break;
    case 32788:
        Copy();
        break;
    case 32789:
        // In the list view the container moves to its previous screen; in the reading view the
        // same entry opens the previous letter. Command 32790 does this forwards.
        if (m_bListMode) {
            EventToBackward::Fire(*this);
        } else {
            PostMessage(WM_COMMAND, 2, 0);
        }
        break;
    case 32790:
        if (m_bListMode) {
            EventToForward::Fire(*this);
        } else {
            PostMessage(WM_COMMAND, 3, 0);
        }
        break;
    case 32791:
        EventAddFavorite::Fire(*this);
        break;
    case 32792:
        OnClose();
        break;
    case 32795:
    case 32797:
    case 32798:
        OnMemberCommand(id);
        break;
    case 32796:
        if (m_bComposing) {
            if (!m_bHtmlLetter && m_pBody) {
                m_pBody->copy();
            } else if (m_pHtml) {
                m_pHtml->DoMenuAction(CHtmlEditCtl::kCopy);
            }
        } else if (m_bListMode) {
            CopyList(true);
        } else if (m_pViewer) {
            m_pViewer->copy();
        }
        break;
    case 32799:
        OnToolbarSize();
        break;
    case 32802:
        MarkAllLetters();
        break;
    case 32803:
        OnFind();
        break;
    default:
        // Reading, replying, forwarding, the refusal list, attachments, capture and printing belong
        // to the reading view and the composer.
        (void)lParam;
        break;
    }
    // Repaints the view the command came from. The view is tested after the switch, so a command
    // that has just changed it, such as 10 going back to the list, does not repaint the reading
    // area.
    if (id >= 151 && id <= 150 + static_cast<UINT>(kListButtons) && m_bListMode && m_pList) {
        m_pList->viewport()->update();
    } else if (id >= 2 && id <= 10 && !m_bListMode) {
        update(m_rcReading);
    }
}

void CPostlyCtrl::OnRightClick() {
    if (m_bComposing) {
        OnComposerRightClick();
        return;
    }
    // Notices have a right-click menu of their own, index 2; letters and the list share index 1,
    // which TrackMenu extends with a submenu.
    TrackMenu(postly::kMenuRight, m_bReadingNotice ? 2 : 1);
}

void CPostlyCtrl::ShowCaptureMenu() {
    if (!m_bComposing) {
        TrackMenu(postly::kMenuRight, 0);
    }
}

// Loads a menu, adjusts its entries, shows it at the cursor and posts the choice, so the command
// runs after the menu objects are gone. A result of 0 means that nothing was chosen.
void CPostlyCtrl::TrackMenu(int menu, int index) {
    std::unique_ptr<QMenu> popup = postly::LoadSubMenu(menu, index);
    if (!popup) {
        ShowMessage(postly::kCannotRun, platform::MB_ICONINFORMATION);
        return;
    }
    // insertMenu does not take ownership, so this pointer keeps the submenu alive while the menu
    // is shown.
    std::unique_ptr<QMenu> extra;
    if (menu == postly::kMenuRight && index == 1) {
        extra = postly::LoadSubMenu(postly::kMenuMail, 4);
        if (!extra) {
            ShowMessage(postly::kCannotRun, platform::MB_ICONINFORMATION);
            return;
        }
        extra->setTitle(platform::FromCp949(postly::kOtherCommands));
        const QList<QAction*> actions = popup->actions();
        // The submenu goes before the eighth entry. With seven entries or fewer the null pointer
        // makes Qt add it at the end.
        QAction* before = actions.size() > 7 ? actions[7] : nullptr;
        popup->insertMenu(before, extra.get());
    }
    InitMenuState(*popup);
    const UINT command = postly::TrackMenuAtCursor(*popup);
    if (command != 0) {
        PostMessage(WM_COMMAND, command, 0);
    }
}

// Sets texts and states just before a menu is shown. Each entry is looked up by command, and those
// the menu lacks are skipped, so one method serves all menus.
void CPostlyCtrl::InitMenuState(QMenu& menu) {
    const auto item = [&menu](UINT command) { return postly::FindCommand(menu, command); };
    if (QAction* back = item(32789)) {
        if (m_bListMode) {
            // FALSE remains if the container does not answer, and the entry is then disabled.
            // Outside the list view the entry keeps its own text, because there it steps through
            // letters.
            BOOL enabled = FALSE;
            EventOnUpdateToBackward::Fire(*this, Address(&enabled));
            back->setText(platform::FromCp949(postly::kPrevScreen));
            back->setEnabled(enabled != 0);
        }
    }
    if (QAction* forward = item(32790)) {
        if (m_bListMode) {
            BOOL enabled = FALSE;
            EventOnUpdateToForward::Fire(*this, Address(&enabled));
            forward->setText(platform::FromCp949(postly::kNextScreen));
            forward->setEnabled(enabled != 0);
        }
    }
    if (QAction* favourite = item(32791)) {
        // Favourites can be added only from the list view; elsewhere the container is not asked
        // and the entry is disabled.
        BOOL enabled = FALSE;
        if (m_bListMode) {
            EventOnUpdateAddFavorite::Fire(*this, Address(&enabled));
        }
        favourite->setEnabled(enabled != 0);
    }
    std::string id;
    // The three member commands need a user id from the current row. They are disabled when the
    // list has no such column, and throughout mode 6.
    if (m_nMode == 6 || !GetItemUserId(id)) {
        for (const UINT command : {32797u, 32798u, 32795u}) {
            if (QAction* action = item(command)) {
                action->setEnabled(false);
            }
        }
    }
    if (QAction* capture = item(32777)) {
        capture->setText(platform::FromCp949(m_bCapturing ? postly::kCaptureEnd : postly::kCaptureStart));
    }
    if (QAction* pause = item(32780)) {
        pause->setText(
            platform::FromCp949(m_bCapturePaused ? postly::kCaptureResume : postly::kCapturePause));
        pause->setEnabled(m_bCapturing != 0);
    }
    if (QAction* size = item(32799)) {
        const bool small = GetProfileInt(kToolbarSection, "IsSmall", 0) != 0;
        // The entry names the size it would switch to, not the one in use.
        size->setText(platform::FromCp949(small ? postly::kLargeToolbar : postly::kSmallToolbar));
    }
}

void CPostlyCtrl::OnToolbarSize() {
    // Only exactly 55 by 36 counts as large. Another size switches to large, so the command goes
    // back and forth between the two sizes and stores the choice for the next start.
    if (m_nButtonWidth == 55 && m_nButtonHeight == 36) {
        m_nButtonWidth = 24;
        m_nButtonHeight = 22;
        WriteProfileInt(kToolbarSection, "IsSmall", 1);
    } else {
        m_nButtonWidth = 55;
        m_nButtonHeight = 36;
        WriteProfileInt(kToolbarSection, "IsSmall", 0);
    }
    RecalcLayout();
}

void CPostlyCtrl::OnFind() {
    if (m_bListMode && m_pList) {
        m_pList->PostMessage(WM_FINDCOMMAND, 1, 1);
    } else if (!m_bListMode && m_pViewer) {
        m_pViewer->PostMessage(WM_FINDCOMMAND, 1, 1);
    }
}

// Goes back one level: from the composer to the view behind it, from a letter to the list, and
// from the list out of the mailbox. The close command differs in that it also leaves the mailbox
// straight from a letter.
void CPostlyCtrl::OnClose() {
    if (m_bComposing) {
        CloseComposer();
        return;
    }
    if (m_bListMode) {
        m_protocol.CloseMailbox();
    } else {
        BackToList();
    }
}

void CPostlyCtrl::OnMemberCommand(UINT id) {
    std::string user;
    if (!GetItemUserId(user)) {
        ShowMessage(postly::kNoUserId, platform::MB_ICONINFORMATION);
        return;
    }
    // Cell text is in CP949, while these events take UTF-16.
    const std::u16string wide = platform::FromCp949(user).toStdU16String();
    if (id == 32795) {
        EventDoProfile::Fire(*this, wide);
    } else if (id == 32797) {
        EventDoMemo::Fire(*this, wide);
    } else {
        EventDoOneToOneTalk::Fire(*this, wide);
    }
}

// Finds the user id column by its heading, because the columns are set at run time through
// SetColumns. The first matching heading wins, and TRUE says only that the column exists; the cell
// itself may be empty.
BOOL CPostlyCtrl::GetItemUserId(std::string& id) {
    if (!m_pList || (m_nMode != 5 && m_nMode != 6)) {
        return FALSE;
    }
    for (int column = 0; column < m_pList->GetColumnCount(); ++column) {
        const std::string title = platform::TruncateDbcs(m_pList->GetColumnText(column), 32);
        const bool names = m_nMode == 6 ? platform::ContainsText(title, "Email-ID")
                                        : platform::ContainsText(title, postly::kWriter1) ||
                                              platform::ContainsText(title, postly::kWriter2);
        if (names) {
            id = platform::TruncateDbcs(m_pList->GetCellText(m_protocol.CurrentRow(), column), 32);
            return TRUE;
        }
    }
    return FALSE;
}

// Tells the user why a command cannot run. The caption is the start of the message about several
// selected rows. An absent list counts as no selection.
BOOL CPostlyCtrl::CheckSelection(bool multiple, const char* caption) {
    int selected = 0;
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        selected += m_pList->IsRowSelected(row) ? 1 : 0;
    }
    if (selected == 0) {
        ShowMessage(postly::kNoSelection, platform::MB_ICONINFORMATION);
        return FALSE;
    }
    if (selected > 1 && !multiple) {
        ShowMessage(std::string(caption) + postly::kNoMultiple, platform::MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}

// With several rows allowed and selected, returns their keys joined by JoinKeyRanges; otherwise
// the key text of the last selected row. With no selection the protocol's current row is used.
std::string CPostlyCtrl::GetSelectedKeys(bool multiple) {
    if (!m_pList) {
        return {};
    }
    const int key = m_protocol.KeyColumn();
    std::vector<int> numbers;
    int last = -1;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (m_pList->IsRowSelected(row)) {
            numbers.push_back(postly::LeadingNumber(m_pList->GetCellText(row, key)));
            last = row;
        }
    }
    if (multiple && numbers.size() > 1) {
        // The last selected row becomes the current one, so code that asks the protocol for its
        // row afterwards works on this selection.
        m_protocol.SetCurrentRow(last);
        return postly::JoinKeyRanges(numbers);
    }
    if (last >= 0) {
        m_protocol.SetCurrentRow(last);
    }
    return m_pList->GetCellText(m_protocol.CurrentRow(), key);
}

// Flips the delete mark of each selected row: a letter already marked loses its mark. Image 3
// shows a mark; otherwise the row gets the image numbered like its tab, for instance 1 on the
// second tab.
void CPostlyCtrl::ToggleMarksOfSelected(bool selectAllFirst) {
    if (!m_pList) {
        return;
    }
    if (selectAllFirst) {
        m_pList->SelectAll();
    }
    const int key = m_protocol.KeyColumn();
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!m_pList->IsRowSelected(row)) {
            continue;
        }
        const int number = postly::LeadingNumber(platform::TruncateDbcs(m_pList->GetCellText(row, key), 16));
        // A key that is no number marks nothing.
        const bool marked = number != 0 && m_protocol.Marks().Toggle(number);
        m_pList->SetItemImage(row, 0, marked ? 3 : m_protocol.SelectedTab());
    }
    m_pList->viewport()->update();
}

void CPostlyCtrl::MarkSelectedLetters() {
    if (CheckSelection(true, postly::kDeleteCaption)) {
        ToggleMarksOfSelected(false);
    }
}

void CPostlyCtrl::MarkCurrentLetter() {
    const int row = m_protocol.CurrentRow();
    // The number comes from the open letter's own key, not from the list. The row is used only for
    // the picture, so the mark is changed even if the list no longer has that row.
    const int number = postly::LeadingNumber(m_strLetterKey);
    if (!m_pList || number == 0) {
        return;
    }
    const bool marked = m_protocol.Marks().Toggle(number);
    if (row >= 0 && row < m_pList->GetItemCount()) {
        m_pList->SetItemImage(row, 0, marked ? 3 : m_protocol.SelectedTab());
    }
    ShowMessage(postly::kMarkedOne, platform::MB_ICONINFORMATION);
}

void CPostlyCtrl::MarkAllLetters() {
    ToggleMarksOfSelected(true);
    const int tab = m_protocol.SelectedTab();
    // The visible box was handled through the list, which also updates its pictures. The other two
    // boxes have only their stored rows, so their marks are flipped by key; including the visible
    // box would flip its marks back.
    for (int box = 0; box < 3; ++box) {
        if (box == tab) {
            continue;
        }
        for (const std::string& row : m_protocol.Box(box)) {
            const int number = m_protocol.KeyOfRow(row);
            if (number != 0) {
                m_protocol.Marks().Toggle(number);
            }
        }
    }
}

// The mode tells the protocol what to compare: 2 for titles and 5 for ids, while FindByDate uses
// 6. Ids are turned to upper case first. Cancelling the dialog sends nothing.
void CPostlyCtrl::FindByKeyword(const char* caption, const char* label, int mode, bool upper) {
    CMailSearchDlg dialog(this);
    dialog.m_strTitle = caption;
    dialog.m_strLabel = label;
    if (dialog.DoModal() == platform::IDOK) {
        const std::string word = upper ? platform::AsciiUpper(dialog.GetText()) : dialog.GetText();
        m_protocol.StartSearch(mode, word, postly::kKindOther);
    }
    update();
}

void CPostlyCtrl::FindByDate() {
    CMailDateFindDlg dialog(this);
    if (dialog.DoModal() == platform::IDOK) {
        m_protocol.StartSearch(6, dialog.GetDate(), postly::kKindOther);
    }
    update();
}

void CPostlyCtrl::RequestFirstPage() {
    m_protocol.RequestFirstPage();
    // Passing false removes the text copies and leaves the HTML pages alone.
    DeleteCacheFiles(false);
}

void CPostlyCtrl::CopyList(bool selectedOnly) {
    if (!m_pList) {
        return;
    }
    // Selecting all rows first lets one loop serve both uses, and it leaves the rows highlighted
    // for the user. Each row ends in a line break, the last one too.
    if (!selectedOnly) {
        m_pList->SelectAll();
    }
    std::string text;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (m_pList->IsRowSelected(row)) {
            text += m_pList->GetRowText(row, FALSE) + "\r\n";
        }
    }
    platform::SetClipboardCp949(text);
}

// The banner.

void CPostlyCtrl::OnAdRecord(const std::string& target, const std::string& name, const std::string& stamp) {
    // Stored before anything is checked, because ShowStoredBanner and the final banner notice find
    // the picture by this name, and a click uses the target.
    m_strBannerTarget = target;
    m_strBannerName = name;
    m_strBannerStamp = stamp;
    // A stored picture that is still current is shown at once, without asking the host.
    if (postly::IsStoredBannerFresh(m_pictureDir, m_timeDir, name, stamp)) {
        ShowStoredBanner();
        return;
    }
    if (!name.empty() && !platform::IsPlainFileName(name)) {
        // A name that is no plain file name never becomes a path: no banner.
        DropBanner();
        RequestNoticeRows();
        return;
    }
    // The request goes out without the host lock.
    PutSvcData("ADIMG|" + name);
    SendMsg(1, postly::kMsgHostCommand, 'b', 0, 0);
}

void CPostlyCtrl::ShowStoredBanner() {
    const auto file = platform::FindFileNoCase(m_pictureDir, m_strBannerName);
    // If the picture cannot be found, the banner is left as it is; the notice rows are requested
    // all the same, so the mailbox goes on loading.
    if (m_pBanner && file) {
        m_pBanner->ShowPicture(*file);
    }
    RecalcLayout();
    RequestNoticeRows();
}

void CPostlyCtrl::RequestNoticeRows() {
    // Several ways out of the banner code lead here, and the flag lets only the first one send the
    // request.
    if (!m_bNoticeRowsAsked) {
        m_bNoticeRowsAsked = true;
        m_protocol.SendRequest("L|A|1|0|30|", postly::kKindList);
    }
}

// Afterwards m_pBanner is null, which the rest of the code takes to mean no banner; a later call
// does nothing.
void CPostlyCtrl::DropBanner() {
    if (m_pBanner) {
        m_pBanner->hide();
        m_pBanner.reset();
    }
}

void CPostlyCtrl::BannerGo(const std::string& target) {
    FireEventDoGo::Fire(*this, Address(target.c_str()));
}

void CPostlyCtrl::OnBannerNotice() {
    // A notice that arrives while one is handled waits for it, instead of a nested message pump.
    if (m_bBannerBusy) {
        ++m_nBannerWaiting;
        return;
    }
    m_bBannerBusy = true;
    HandleBannerNotice();
    // The counter is read again on each pass, so notices that arrive during this loop are handled
    // too. Two notices arriving during the first one make three calls in all.
    while (m_nBannerWaiting > 0) {
        --m_nBannerWaiting;
        HandleBannerNotice();
    }
    m_bBannerBusy = false;
}

// Handles one notice of a picture transfer: 'A' starts the load, 'C' continues it and 'B' ends it
// and shows the picture. Without data it only releases the host lock.
void CPostlyCtrl::HandleBannerNotice() {
    const std::string_view data = GetSvcData(0);
    if (data.empty()) {
        m_protocol.ReleaseHostLock();
        return;
    }
    // Copied out up to the first null, or whole if there is none, because the view points into the
    // container's buffer and the next line reports that buffer as used.
    const std::string record(data.substr(0, data.find('\0')));
    // Reports the full length received, not the possibly shorter record, so that bytes after the
    // null count as used as well.
    UpdateSvcData(static_cast<long>(data.size()));
    const auto notice = postly::ParseBannerNotice(record, m_pictureDir);
    if (!notice) {
        // A notice of the wrong shape, or one naming a file outside the picture folder, ends the
        // banner; the mailbox goes on with its notices.
        m_protocol.ReleaseHostLock();
        // A load in progress is finished before going on; without one there is nothing to end.
        if (m_pBanner && m_pBanner->HasHolder() && m_pBanner->Holder().load) {
            m_pBanner->FinishLoad();
        }
        RequestNoticeRows();
        return;
    }
    // The banner may have been dropped while notices were still on their way. They are ignored,
    // except that the last one still starts the request for the notice rows.
    if (!m_pBanner) {
        if (notice->kind == 'B') {
            RequestNoticeRows();
        }
        return;
    }
    m_pBanner->Holder();
    switch (notice->kind) {
    case 'A':
        m_pBanner->StartLoad(notice->path);
        break;
    case 'C':
        m_pBanner->FeedNext();
        break;
    default: { // 'B'
        m_protocol.ReleaseHostLock();
        // The load is ended before the file is looked up and shown.
        m_pBanner->FinishLoad();
        // The name came with the host's ad record, so it is checked again before it is used to
        // look for a file. If the name, the file or the picture fails, the banner is dropped, and
        // the notice rows are requested in either case.
        const auto file = platform::IsPlainFileName(m_strBannerName)
                              ? platform::FindFileNoCase(m_pictureDir, m_strBannerName)
                              : std::nullopt;
        if (!file || !m_pBanner->ShowPicture(*file)) {
            DropBanner();
        }
        RecalcLayout();
        RequestNoticeRows();
        break;
    }
    }
}
