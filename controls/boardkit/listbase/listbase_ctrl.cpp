// listbase_ctrl.cpp: the list base's automation members, message map, windows, layout, splitter and
// lifetime. The protocol, items, transfers and menus are in the files beside it.
#include "controls/boardkit/listbase/listbase_ctrl.h"

#include "controls/boardkit/listbase/item_cache.h"
#include "controls/boardkit/listbase/list_layout.h"
#include "controls/boardkit/listbase/listbase_events.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "libs/panehost/service_contract.h"
#include <QHeaderView>

#include "listwnd/headercombobox.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/profile_font.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/com/module_resources.h"
#include "platform/text/cp949.h"
#include "veskutil/menuitem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>

using namespace ListEvents;

namespace {

// Events carry pointers as plain numbers through this. The function's own address also serves
// TextToolbarBitmapPath as a pointer into this module.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

using C = CListBaseCtrl;
// Ids 4 to 17 come in pairs: the even id asks whether a verb is possible now, the odd id after it
// carries the verb out. Callers bind to these numbers, so a new member needs a new id rather than
// a shifted one.
const platform::DispatchMap<C> kDispatch{
    platform::DispMethod<&C::RecvMsg>(ListMethod::RecvMsg),
    platform::DispMethod<&C::CmdLineMsg>(ListMethod::CmdLineMsg),
    platform::DispProperty<&C::GetMenuItem, &C::SetMenuItem>(ListMethod::pMenuItem),
    platform::DispMethod<&C::IsPrintable>(4),
    platform::DispMethod<&C::PrintVerb>(5),
    platform::DispMethod<&C::IsUnDoable>(6),
    platform::DispMethod<&C::UnDo>(7),
    platform::DispMethod<&C::IsCutable>(8),
    platform::DispMethod<&C::Cut>(9),
    platform::DispMethod<&C::IsCopyable>(10),
    platform::DispMethod<&C::CopyVerb>(11),
    platform::DispMethod<&C::IsPasteable>(12),
    platform::DispMethod<&C::Paste>(13),
    platform::DispMethod<&C::IsSelAllable>(14),
    platform::DispMethod<&C::SelAll>(15),
    platform::DispMethod<&C::IsFromFileable>(16),
    platform::DispMethod<&C::FromFile>(17),
    platform::DispMethod<&C::Panic>(ListMethod::Panic),
};

constexpr UINT WM_HOSTEVENT_MSG = WM_HOSTEVENT;

} // namespace

// m_text hands the header and the finished lines back through these two callbacks. They capture
// this, so they must not be called once the control is gone.
CListBaseCtrl::CListBaseCtrl()
    : m_text({[this](const std::string& header, bool) { ShowHeader(header); },
              [this](const std::string& line) { InsertPaneLine(line); }}) {
    m_clrListText = palette().color(QPalette::WindowText);
    m_clrListBack = palette().color(QPalette::Base);
    m_clrText2 = m_clrListText;
    m_clrBack2 = m_clrListBack;
    // Without tracking, Qt reports moves only while a button is down, and mouseMoveEvent could not
    // change the cursor over the splitter.
    setMouseTracking(true);
}

// Files are closed first, then the windows go while the control's other members still exist.
// CloseService may have closed the capture file already; it leaves the pointer null, so the file
// is not closed twice.
CListBaseCtrl::~CListBaseCtrl() {
    if (m_pCaptureFile) {
        std::fclose(m_pCaptureFile);
        m_pCaptureFile = nullptr;
    }
    if (m_pSpoolFile) {
        std::fclose(m_pSpoolFile);
        m_pSpoolFile = nullptr;
    }
    DestroyTextView(TRUE);
    m_pBoardSelector.reset();
    m_pList.reset();
    m_pListToolbar.reset();
    delete m_pPictureWnd.data();
    m_arrPictureSizes.clear();
}

HRESULT CListBaseCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

// Messages sent or posted to the control, including those RecvMsg passes on from the host, are
// handed to their handlers here. Apart from WM_CREATE, whose result comes from OnCreate, the
// answer is 0, also for a message not listed.
LRESULT CListBaseCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_IDLEUPDATECMDUI:
        UpdateToolbars();
        return 0;
    case WM_NEEDMOREROWS:
        OnListEnd();
        return 0;
    case WM_VIEWESCAPE:
        OnViewEscape();
        return 0;
    case WM_VIEWRCLICK:
        // The row is taken from the list before the menu opens, so that m_nCurrentRow is up to
        // date for the menu's commands.
        if (wParam == IDC_REPORT_LIST && m_pList) {
            m_nCurrentRow = m_pList->GetLastSelected();
        }
        OnViewContextMenu(static_cast<int>(wParam), 0);
        return 0;
    case WM_VIEWSTEP:
        OnViewStep(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_HOSTEVENT_MSG:
        OnSvcData(wParam, lParam);
        return 0;
    case WM_SENDERIDLE:
        return 0;
    case WM_SVCREFRESH:
        update(0, 0, 10, 10);
        return 0;
    case WM_COMMAND:
        // The command id is the low word; the high word of a WM_COMMAND holds a notification code
        // and is dropped.
        OnCommandId(static_cast<UINT>(wParam & 0xFFFF));
        return 0;
    default:
        return 0;
    }
}

// Automation.

LONG CListBaseCtrl::RecvMsg(LONG msg, LONG wParam, LONG lParam, short send) {
    // With send equal to 1 the message is handled before this returns; any other value queues it,
    // so whatever wParam or lParam refers to must then outlive the call. The handler's result is
    // not passed back in either case.
    if (send == 1) {
        SendMessage(static_cast<UINT>(msg), static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
    } else {
        PostMessage(static_cast<UINT>(msg), static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
    }
    return 0;
}

void CListBaseCtrl::CmdLineMsg(LONG code) {
    // Stored first, so that both calls below run with the new service type in place.
    m_nServiceType = code;
    AdjustListToolbar();
    LoadReadMarks();
}

LPARAM CListBaseCtrl::GetMenuItem() {
    return Address(m_pMenuItem);
}

// Links both ways: the control keeps the item, and the item's data field receives the control's
// address. Null just clears the control's side. CloseService later hands the same item to the
// host.
void CListBaseCtrl::SetMenuItem(LPARAM item) {
    m_pMenuItem = reinterpret_cast<CMenuItem*>(item);
    if (m_pMenuItem) {
        m_pMenuItem->m_nItemData = Address(this);
    }
}

BOOL CListBaseCtrl::IsPrintable() {
    // The copy and select-all queries follow the same rule: while the control is busy, which it is
    // from OnCreate on until data arrives, they answer FALSE.
    return m_bBusy ? FALSE : TRUE;
}

void CListBaseCtrl::PrintVerb() {
    OnPrint();
}

BOOL CListBaseCtrl::IsCopyable() {
    return m_bBusy ? FALSE : TRUE;
}

void CListBaseCtrl::CopyVerb() {
    Copy();
}

BOOL CListBaseCtrl::IsSelAllable() {
    return m_bBusy ? FALSE : TRUE;
}

// Acts on the view of the current mode, and does nothing when that view's window has not been
// made.
void CListBaseCtrl::SelAll() {
    if (m_bListMode) {
        if (m_pList) {
            m_pList->selectAll();
        }
    } else if (m_pTextPane) {
        m_pTextPane->setFocus();
        m_pTextPane->selectAll();
    }
}

void CListBaseCtrl::Panic() {
    // The request goes to the open write dialog and is handled before Panic returns; with no
    // dialog open there is nothing to pass on.
    if (m_pWriteDlg) {
        m_pWriteDlg->SendMessage(PANIC_SAVE, 0, 0);
    }
}

// Profile.

int CListBaseCtrl::GetProfileInt(const std::string& section, const std::string& key, int defaultValue) {
    // Preset with the default, so a host that writes nothing leaves that value. The host receives
    // the address of this local variable and must fill it before Fire returns.
    int value = defaultValue;
    EventGetProfileInt::Fire(*this, Address(section.c_str()), Address(key.c_str()), defaultValue,
                             Address(&value));
    return value;
}

std::string CListBaseCtrl::GetProfileString(const std::string& section, const std::string& key,
                                            const std::string& defaultValue) {
    // Here the host receives the address of a std::string object, not of a character buffer, and
    // has to assign to it as such during the call.
    std::string value = defaultValue;
    EventGetProfileString::Fire(*this, Address(section.c_str()), Address(key.c_str()),
                                Address(defaultValue.c_str()), Address(&value));
    return value;
}

void CListBaseCtrl::WriteProfileInt(const std::string& section, const std::string& key, int value) {
    EventWriteProfileInt::Fire(*this, Address(section.c_str()), Address(key.c_str()), value);
}

void CListBaseCtrl::WriteProfileString(const std::string& section, const std::string& key,
                                       const std::string& value) {
    EventWriteProfileString::Fire(*this, Address(section.c_str()), Address(key.c_str()),
                                  Address(value.c_str()));
}

void CListBaseCtrl::ReadProfileFont(const std::string& section, LOGFONT& font) {
    ::ReadProfileFont(*this, section, font);
}

// Lifetime.

int CListBaseCtrl::OnCreate() {
    const QScreen* display = screen();
    // Gives the bits per pixel that CJpegViewWnd::Load expects: 8 on a screen of at most 8 bits,
    // else 0 for the screen's own depth. No screen also gives 0.
    m_nPictureDepth = display && display->depth() <= 8 ? 8 : 0;
    // The small size, 24 by 22, lies under the width of 55 at which the layout functions switch to
    // large icons with captions.
    if (GetProfileInt("Toolbar Size", "IsSmall", 0) != 0) {
        m_nButtonWidth = 24;
        m_nButtonHeight = 22;
    }
    m_controlFont = QFont(platform::FromCp949(listbase_text::kGulim));
    m_controlFont.setPointSize(10);
    m_controlFont.setStyleHint(QFont::TypeWriter);
    // Busy until the host's first data arrives.
    TakeLock();
    return 0;
}

void CListBaseCtrl::OnDestroy() {
    // The page name becomes part of a wildcard pattern for deletion, so it has to pass
    // SafeNamePart first. A page "ABC" removes "ABC*.TXT" and "_ABC*.IDX" from the temporary
    // directory; without a directory nothing is deleted.
    if (!m_strTempDir.empty() && listbase::SafeNamePart(m_strPageName)) {
        DeleteFiles(m_strTempDir, m_strPageName + "*.TXT");
        DeleteFiles(m_strTempDir, "_" + m_strPageName + "*.IDX");
    }
    // The frame's bars are enabled again, whether this control disabled them or not; raised here,
    // while the host still hears the control's events.
    FireSendMsg(2, WM_ENABLEFRAME, 1, 0, 0);
}

void CListBaseCtrl::CloseService() {
    // The closing flag is set and the capture file closed before the exit event, because the host
    // may begin to take the control down while handling it.
    m_bClosing = true;
    if (m_pCaptureFile) {
        std::fclose(m_pCaptureFile);
        m_pCaptureFile = nullptr;
        m_bCaptureOn = false;
    }
    FireServiceExit(m_pMenuItem);
}

// Leaving goes one level at a time: from an item back to the list, and from the list out of the
// service. Type 29 has no text mode to come back from, so it closes at once.
void CListBaseCtrl::Close() {
    if (m_bListMode || m_nServiceType == 29) {
        CloseService();
    } else {
        BackToList();
    }
}

// Windows.

BOOL CListBaseCtrl::CreateListWindows(int type, QWidget* parent, int bitmap, int count, int rowBitmap,
                                      const std::vector<std::string>& labels,
                                      const std::vector<std::string>& tips, int, int, BOOL withToolbar) {
    m_nServiceType = type;
    LOGFONT lf;
    ReadProfileFont("List Font", lf);
    const QFont listFont = QFontFromLogFont(lf);
    if (type >= 1 && type <= 3) {
        m_pBoardSelector = std::make_unique<CHeaderComboBox>();
        if (!m_pBoardSelector->Create(parent, IDC_BOARD_SELECTOR, listFont)) {
            return FALSE;
        }
        // A LOGFONT height is negative when it gives the character height, hence the absolute
        // value: -13 gives 2 * 13 + 10 = 36. LayoutList reserves this band above the list.
        m_nSelectorHeight = 2 * std::abs(static_cast<int>(lf.lfHeight)) + 10;
        // QComboBox emits activated when the user picks an entry, not when code changes the
        // selection, so filling the selector does not trigger OnBoardPicked.
        QObject::connect(m_pBoardSelector.get(), qOverload<int>(&QComboBox::activated), this,
                         [this](int) { OnBoardPicked(); });
    }
    m_pList = std::make_unique<CSortListCtrl>();
    if (!m_pList->Create(parent, IDC_REPORT_LIST, LVS_SHOWSELALWAYS, &listFont)) {
        return FALSE;
    }
    // A rowBitmap of -1 takes the row images from the tool bar's own bitmap. If the file cannot be
    // loaded, the list goes without images.
    const QPixmap rows(QString::fromStdString(TextToolbarBitmapPath(rowBitmap == -1 ? bitmap : rowBitmap)));
    if (!rows.isNull()) {
        m_pList->CreateImageList(rows, 16, 1, Qt::white, TRUE);
        m_pList->SetImageList(16, 15);
    }
    m_pList->SetColors(m_clrListText, m_clrListBack, FALSE);
    QObject::connect(m_pList.get(), &QAbstractItemView::activated, this, [this] { OnListOpen(); });
    // Queued: closing the service must not delete the list inside its own mouse handler.
    QObject::connect(
        m_pList.get(), &CSortListCtrl::rightDoubleClicked, this, [this] { OnListRightDoubleClick(); },
        Qt::QueuedConnection);
    // Keeps m_nCurrentRow in step with the user's selection, so that RedrawList can later select
    // the same row again. It is -1 when there is no list.
    QObject::connect(m_pList.get(), &QAbstractItemView::clicked, this,
                     [this] { m_nCurrentRow = m_pList ? m_pList->GetLastSelected() : -1; });
    if (withToolbar) {
        m_pListToolbar = std::make_unique<CSvcToolBarCtrl>();
        m_pListToolbar->Create(parent, IDC_LIST_TOOLBAR, 0);
        QPixmap strip(QString::fromStdString(TextToolbarBitmapPath(bitmap)));
        // Without the bitmap a transparent strip stands in, 16 pixels for each button, so the
        // buttons can still be made with their labels. The max keeps the pixmap from having no
        // width when count is 0.
        if (strip.isNull()) {
            strip = QPixmap(16 * std::max(count, 1), 16);
            strip.fill(Qt::transparent);
        }
        m_pListToolbar->AddButtons(count, strip, &labels, {});
        m_pListToolbar->SetTips(tips);
        m_pListToolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_nListButtonCount = count;
    }
    Relayout();
    return TRUE;
}

std::string CListBaseCtrl::TextToolbarBitmapPath(int bitmap) const {
    const std::string name = "bitmap-" + std::to_string(bitmap) + ".png";
    return platform::ModuleResourcePath(reinterpret_cast<const void*>(&Address), "BOARDKIT", name).string();
}

// Visibility is switched before the layout, which has the last word: LayoutText hides the header
// pane again for types 11 and 28, and LayoutList gives the list the focus.
void CListBaseCtrl::SetListMode(BOOL list) {
    m_bListMode = list != FALSE;
    ShowListWindows(m_bListMode);
    ShowTextWindows(!m_bListMode);
    Relayout();
}

void CListBaseCtrl::ShowListWindows(BOOL show) {
    if (m_pBoardSelector) {
        m_pBoardSelector->setVisible(show);
        m_pBoardSelector->ShowHeader(show);
    }
    if (m_pList) {
        m_pList->setVisible(show);
        if (!show) {
            m_pList->PostMessage(WM_FINDCOMMAND, 2, 2);
        }
    }
    if (m_pListToolbar) {
        m_pListToolbar->setVisible(show);
    }
}

void CListBaseCtrl::ShowTextWindows(BOOL show) {
    for (QWidget* window :
         {static_cast<QWidget*>(m_pTextToolbar.get()), static_cast<QWidget*>(m_pHeaderPane.get()),
          static_cast<QWidget*>(m_pTextPane.get()), static_cast<QWidget*>(m_pPictureWnd.data())}) {
        // Any of the four windows may not exist at this moment, so each pointer is tested.
        if (window) {
            window->setVisible(show);
        }
    }
}

void CListBaseCtrl::FocusView() {
    // Type 29 stays with the list even if a text pane exists.
    if (m_pTextPane && m_nServiceType != 29) {
        m_pTextPane->setFocus();
    } else if (m_pList) {
        m_pList->setFocus();
    }
}

// In list mode the host decides where back leads; in text mode it means the item next to the
// current one, through RequestItem(-1). GoForward mirrors this with +1.
void CListBaseCtrl::GoBack() {
    if (m_bListMode) {
        EventToBackward::Fire(*this);
    } else {
        RequestItem(-1);
    }
}

void CListBaseCtrl::GoForward() {
    if (m_bListMode) {
        EventToForward::Fire(*this);
    } else {
        RequestItem(+1);
    }
}

void CListBaseCtrl::AddFavorite() {
    EventAddFavorite::Fire(*this);
}

void CListBaseCtrl::GoToPage(const std::string& page) {
    // Page names go out with their ASCII letters in upper case, whatever the caller typed.
    FireDoGo(platform::AsciiUpper(page));
}

void CListBaseCtrl::OnListEnd() {
    // Reached through WM_NEEDMOREROWS; the key column and the number of rows received so far tell
    // RequestNextPage where to continue.
    RequestNextPage(m_pList.get(), m_nKeyColumn, m_nRowsReceived, m_nQueryMode);
}

void CListBaseCtrl::OnViewStep(int sender, int delta) {
    // Only the text pane may step, and only by one item; any other sender or distance is ignored.
    if (sender == static_cast<int>(IDC_TEXT_PANE) && (delta == 1 || delta == -1)) {
        RequestItem(delta);
    }
}

// Layout.

void CListBaseCtrl::resizeEvent(QResizeEvent* event) {
    platform::Control::resizeEvent(event);
    // The layout functions read these two members instead of width() and height(), so they have to
    // be stored before Relayout.
    m_nClientWidth = width();
    m_nClientHeight = height();
    Relayout();
}

void CListBaseCtrl::paintEvent(QPaintEvent* event) {
    if (event->rect().isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    if (!m_bListMode && m_bPictureShown && !m_rcPicture.isEmpty()) {
        // A sunken frame two pixels wide around the picture.
        const QRect frame = m_rcPicture.adjusted(-2, -2, 2, 2);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(frame.topLeft(), frame.topRight());
        painter.drawLine(frame.topLeft(), frame.bottomLeft());
        // Drawn after the dark lines, so the light colour wins at the two corners they share,
        // bottom left and top right.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(frame.bottomLeft(), frame.bottomRight());
        painter.drawLine(frame.topRight(), frame.bottomRight());
    }
}

void CListBaseCtrl::Relayout() {
    // Puts type 29 back into list mode before anything is laid out. The windows are switched
    // directly, because SetListMode would call Relayout again from inside this call.
    if (m_nServiceType == 29 && !m_bListMode) {
        m_bListMode = true;
        ShowListWindows(TRUE);
        ShowTextWindows(FALSE);
    }
    if (m_bListMode) {
        LayoutList();
    } else {
        LayoutText();
    }
    update();
}

void CListBaseCtrl::LayoutList() {
    // Stays 0 without a tool bar, and the list then reaches down almost to the client's lower
    // edge.
    int toolbarHeight = 0;
    if (m_pListToolbar) {
        // Icon size and button style are set before sizeHint is asked, since the hint depends on
        // both. Buttons at least 55 wide show 24 pixel icons with text below, narrower ones 16
        // pixel icons alone.
        m_pListToolbar->setIconSize(QSize(m_nButtonWidth >= 55 ? 24 : 16, m_nButtonWidth >= 55 ? 24 : 16));
        m_pListToolbar->setToolButtonStyle(m_nButtonWidth >= 55 ? Qt::ToolButtonTextUnderIcon
                                                                : Qt::ToolButtonIconOnly);
        toolbarHeight = std::max(m_pListToolbar->sizeHint().height(), m_nButtonHeight);
    }
    const listbase::ListLayout layout = listbase::LayoutListMode(
        {m_nClientWidth, m_nClientHeight, toolbarHeight, m_pBoardSelector ? m_nSelectorHeight : 0});
    if (m_pListToolbar) {
        m_pListToolbar->setGeometry(layout.toolbar);
    }
    if (m_pBoardSelector) {
        // The 400 includes the drop-down, not just the visible band; the list starts at
        // m_nSelectorHeight all the same.
        m_pBoardSelector->Move(0, 0, m_nClientWidth, 400);
    }
    if (m_pList) {
        m_pList->setGeometry(layout.list);
        if (m_bListMode) {
            m_pList->setFocus();
        }
    }
}

void CListBaseCtrl::GetTextToolbarHeight(int& height) {
    height = 0;
    if (m_pTextToolbar) {
        m_pTextToolbar->setToolButtonStyle(m_nButtonWidth >= 55 ? Qt::ToolButtonTextUnderIcon
                                                                : Qt::ToolButtonIconOnly);
        // Asked after the style is set, for the hint follows it. The bar is never lower than the
        // chosen button height.
        height = std::max(m_pTextToolbar->sizeHint().height(), m_nButtonHeight);
    }
}

// Collects the state into a TextLayoutInput, lets LayoutTextMode do the arithmetic and then moves
// the windows that exist. The resulting rectangles are kept, since painting, the splitter and
// PlaceTextPane use them between layouts.
void CListBaseCtrl::LayoutText() {
    int toolbarHeight = 0;
    GetTextToolbarHeight(toolbarHeight);
    listbase::TextLayoutInput in;
    in.serviceType = m_nServiceType;
    in.clientWidth = m_nClientWidth;
    in.clientHeight = m_nClientHeight;
    in.toolbarHeight = toolbarHeight;
    in.headerHeight = m_nHeaderHeight;
    in.hasPictures = m_bHasPictures;
    in.pictureCount = m_nPictureCount;
    in.pictureShown = m_bPictureShown;
    in.pictureButtons = m_pPictureButton != nullptr;
    in.pictureWindow = m_pPictureWnd != nullptr;
    // A negative index counts as the first picture. An entry without a size, or an index past the
    // end, leaves width and height at 0.
    const std::size_t index = static_cast<std::size_t>(std::max(m_nPictureIndex, 0)); // the current picture
    if (index < m_arrPictureSizes.size() && m_arrPictureSizes[index]) {
        in.pictureWidth = m_arrPictureSizes[index]->first;
        in.pictureHeight = m_arrPictureSizes[index]->second;
    }
    in.splitterPlaced = m_splitterPlaced.has_value();
    in.splitterLeft = m_splitterPlaced.value_or(0);
    // Replaces the structure's default of 16 with the real width of a scroll bar in the current
    // style.
    in.scrollBarHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const listbase::TextLayout layout = listbase::LayoutTextMode(in);
    if (m_pTextToolbar) {
        m_pTextToolbar->setGeometry(layout.toolbar);
    }
    m_rcPicture = layout.picture;
    // With no picture area the layout returns a default QRect, which is null, and the splitter
    // members then keep their last values.
    if (!layout.picture.isNull()) {
        m_rcSplitter = layout.splitter;
        m_rgnSplitter = layout.splitter;
    }
    if (m_pPictureButton) {
        m_pPictureButton->setGeometry(layout.pictureButton);
    }
    if (m_pAutoPictureButton) {
        m_pAutoPictureButton->setGeometry(layout.autoButton);
    }
    m_rcText = layout.text;
    if (m_pTextPane) {
        m_pTextPane->setGeometry(m_rcText);
    }
    if (m_pHeaderPane) {
        // Two conditions meet here: the service type must have a header pane, and the control must
        // be in text mode, as the pane may not reappear over the list.
        m_pHeaderPane->setVisible(layout.showsHeader && !m_bListMode);
        m_pHeaderPane->setGeometry(layout.header);
    }
    if (m_pPictureWnd) {
        m_pPictureWnd->setGeometry(m_rcPicture);
    }
}

void CListBaseCtrl::PlaceTextPane() {
    if (m_pTextPane) {
        // Applies the rectangle of the last LayoutText again, without computing a new one.
        m_pTextPane->setGeometry(m_rcText);
    }
}

void CListBaseCtrl::RedrawList() {
    if (m_pListToolbar) {
        m_pListToolbar->update();
    }
    // A current row of -1 means none is chosen, and the list is left as it stands. Otherwise the
    // row is selected, brought into view and given the focus.
    if (m_pList && m_nCurrentRow >= 0) {
        m_pList->SelectRow(m_nCurrentRow, TRUE);
        m_pList->scrollTo(m_pList->model()->index(m_nCurrentRow, 0));
        m_pList->setFocus();
    }
}

void CListBaseCtrl::RedrawText() {
    if (!m_bPictureShown) {
        m_bPictureShown = false;
    }
    for (QWidget* window :
         {static_cast<QWidget*>(m_pTextToolbar.get()), static_cast<QWidget*>(m_pHeaderPane.get()),
          static_cast<QWidget*>(m_pTextPane.get())}) {
        if (window) {
            window->update();
        }
    }
    if (m_pTextPane) {
        m_pTextPane->setFocus();
    }
}

void CListBaseCtrl::DestroyPictureButtons() {
    // LayoutText reads the presence of m_pPictureButton as the button mode, so the column of 86
    // pixels on the left is given back at the next Relayout, not here.
    m_pPictureButton.reset();
    m_pAutoPictureButton.reset();
}

// Splitter: the drag shows an overlay line; the layout moves when the button is let go.

void CListBaseCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // During a drag the cursor keeps its shape even when the pointer has left the narrow strip.
    if (m_bSplitterDragging || (!m_rgnSplitter.isNull() && m_rgnSplitter.contains(at))) {
        setCursor(Qt::SizeHorCursor);
    } else {
        unsetCursor();
    }
    // Outside these limits the overlay just stops following and keeps its last place. With the
    // picture's left edge at 5, the leftmost place reached by moving is 12.
    if (m_bSplitterDragging && (event->buttons() & Qt::LeftButton) && at.x() > m_rcPicture.left() + 6 &&
        at.x() < m_rcText.right() - 6) {
        PlaceSplitterOverlay(at.x());
    }
}

void CListBaseCtrl::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && !m_rgnSplitter.isNull() && m_rgnSplitter.contains(at)) {
        m_bSplitterDragging = true;
        // The grab brings the moves and the release here even when the pointer is over a child
        // window or outside the control. EndSplitterDrag has to undo it.
        grabMouse();
        // Shown at once, so that a release without any move still finds an overlay to read the
        // position from.
        PlaceSplitterOverlay(at.x());
    }
}

void CListBaseCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (m_bSplitterDragging && event->button() == Qt::LeftButton) {
        // The overlay's place counts before the pointer's, because the pointer may have gone past
        // the limits at which mouseMoveEvent stopped the overlay.
        EndSplitterDrag(m_pSplitterOverlay ? m_pSplitterOverlay->x() : event->position().toPoint().x());
    }
}

void CListBaseCtrl::PlaceSplitterOverlay(int x) {
    // Made on the first call of a drag and moved by the later ones. It ignores the mouse so as not
    // to take events from the control, and it is filled with the palette's Window colour, which is
    // therefore set to the dark shade.
    if (!m_pSplitterOverlay) {
        m_pSplitterOverlay = new QWidget(this);
        m_pSplitterOverlay->setObjectName(QStringLiteral("splitterOverlay"));
        m_pSplitterOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pSplitterOverlay->setAutoFillBackground(true);
        QPalette colours = m_pSplitterOverlay->palette();
        colours.setColor(QPalette::Window, palette().color(QPalette::Dark));
        m_pSplitterOverlay->setPalette(colours);
    }
    // At least one pixel high, as the splitter's rectangle may be empty.
    m_pSplitterOverlay->setGeometry(x, m_rcSplitter.top(), 3, std::max(m_rcSplitter.height(), 1));
    m_pSplitterOverlay->show();
    m_pSplitterOverlay->raise();
}

void CListBaseCtrl::EndSplitterDrag(int x) {
    m_bSplitterDragging = false;
    releaseMouse();
    // Deleting and clearing the overlay together lets the next drag build a new one.
    delete m_pSplitterOverlay;
    m_pSplitterOverlay = nullptr;
    const std::size_t index = static_cast<std::size_t>(std::max(m_nPictureIndex, 0)); // the current picture
    const int pictureWidth =
        index < m_arrPictureSizes.size() && m_arrPictureSizes[index] ? m_arrPictureSizes[index]->first : 0;
    // With the picture's left edge at 5 and a width of 300, a release at 400 is placed at 305. An
    // unknown picture size counts as 0 and puts the splitter at the picture's left edge.
    x = listbase::ClampSplitter(x, m_rcPicture.left(), pictureWidth);
    // From now on LayoutTextMode uses this place as an upper limit for the picture's width; the
    // Relayout below applies it to the picture and the text pane.
    m_splitterPlaced = x;
    m_rcSplitter = QRect(x, m_rcSplitter.top(), 3, m_rcSplitter.height());
    m_rgnSplitter = m_rcSplitter;
    Relayout();
}

// Events.

void CListBaseCtrl::FireSendMsg(short target, LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    EventSendMsg::Fire(*this, target, msg, wParam, lParam, send);
}

// Both pointers are for the host to write through, so the caller's variables must stay alive for
// the whole call.
void CListBaseCtrl::FireGetSvcData(char** data, LONG* length, short option) {
    EventGetSvcData::Fire(*this, Address(data), Address(length), option);
}

void CListBaseCtrl::FireUpdateSvcData(LONG length) {
    EventUpdateSvcData::Fire(*this, length);
}

void CListBaseCtrl::FirePutSvcData(const char* data, LONG length) {
    EventPutSvcData::Fire(*this, Address(data), length);
}

void CListBaseCtrl::FireServiceStatus(LONG type, LONG mode, LPARAM value) {
    EventServiceStatus::Fire(*this, type, mode, value);
}

void CListBaseCtrl::FireServiceExit(CMenuItem* item) {
    EventServiceExit::Fire(*this, Address(item));
}

void CListBaseCtrl::FireDispPane(const std::string& text) {
    // The host sees the caller's own characters, not a copy of them; to keep the text beyond the
    // event it has to copy it.
    EventDispPane::Fire(*this, Address(text.c_str()));
}

void CListBaseCtrl::FireDoGo(const std::string& name) {
    FireEventDoGo::Fire(*this, Address(name.c_str()));
}
