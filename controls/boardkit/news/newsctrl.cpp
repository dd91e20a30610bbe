// newsctrl.cpp: the news control (newsctrl.h): its tool bar and panes, the layout and splitter, the
// automatic refresh, copy and select-all.
#include "controls/boardkit/news/newsctrl.h"

#include "controls/boardkit/news/news_layout.h"
#include "controls/boardkit/news/news_texts.h"
#include "controls/boardkit/news/refreshintervaldlg.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/clipboard/clipboard.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/draw3d.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

using namespace news_text;

namespace {

constexpr int kToolbarBitmap = 9;
constexpr int kRowBitmap = 259;
constexpr int kButtons = 13;
constexpr int kCaptureButton = 11;
constexpr unsigned kMaxMinutes = 60;
constexpr unsigned kMinuteMs = 60000;
constexpr int kSplitterThickness = 3;

} // namespace

CNewsCtrl::CNewsCtrl() {
    m_nBoardNumber = 1;
    m_nServiceType = 29;
    m_nCaptureButton = kCaptureButton;
}

CNewsCtrl::~CNewsCtrl() = default;

// Returns -1 when the list windows can't be made. The text pane comes last because making it
// already runs a full layout, which needs the tool bar, the list and the stored height.
int CNewsCtrl::OnCreate() {
    CListBaseCtrl::OnCreate();
    const std::vector<std::string> labels(std::begin(kLabels), std::end(kLabels));
    const std::vector<std::string> tips(std::begin(kTips), std::end(kTips));
    if (!CreateListWindows(m_nServiceType, this, kToolbarBitmap, kButtons, kRowBitmap, labels, tips, 0, 0,
                           TRUE)) {
        return -1;
    }
    // These are the ids of the next-picture and save-picture commands in OnCommandId.
    HideButtons(ListToolbar(), {154, 162});
    // Read before MakeTextPane, whose Relayout uses the height; 163 stands in when the profile has
    // no entry.
    m_nListHeight = GetProfileInt("List Height", "List Control", 163);
    MakeTextPane();
    return 0;
}

void CNewsCtrl::OnDestroy() {
    CKwdCtrl::OnDestroy();
    KillTimer(kRefreshTimer);
}

// A refresh tick is turned into the same command as the first-page button and posted, so the
// request runs through OnCommandId after the timer message has returned. Other timers go on to the
// keyword control.
LRESULT CNewsCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER && wParam == kRefreshTimer) {
        PostMessage(WM_COMMAND, 158, 0);
        return 0;
    }
    return CKwdCtrl::WindowProc(msg, wParam, lParam);
}

// Commands.

BOOL CNewsCtrl::OnCommandId(UINT id) {
    // Only ids 151 to 163 are handled here. After the switch they go straight to the list base,
    // passing over CKwdCtrl::OnCommandId.
    if (id < 151 || id > 163) {
        return CKwdCtrl::OnCommandId(id);
    }
    switch (id) {
    case 151:
        ViewSelected(FALSE);
        break;
    case 152:
        RequestItem(-1);
        break;
    case 153:
        RequestItem(+1);
        break;
    case 154:
        NextPicture();
        break;
    case 155:
        PopupMenu(246, 0);
        break;
    case 156:
        MoveToItemInList();
        break;
    case 157:
        SendFax();
        break;
    case 158:
        RequestFirstPage();
        break;
    case 159:
        RequestNextListPage();
        break;
    case 160:
        SetRefreshInterval();
        break;
    case 161:
        ShowCaptureMenu();
        break;
    case 162:
        SavePicture();
        break;
    // The range check above leaves only 163 for this case.
    default:
        CloseService();
        // The control is gone once the service ends.
        return TRUE;
    }
    return CListBaseCtrl::OnCommandId(id);
}

void CNewsCtrl::AdjustListToolbar() {}

// The keyword control's tool bar handling is used only while the browser view is up; otherwise the
// list base's is called directly.
void CNewsCtrl::UpdateToolbars() {
    if (BrowserView()) {
        CKwdCtrl::UpdateToolbars();
        return;
    }
    CListBaseCtrl::UpdateToolbars();
}

// The list stays visible while an article is read, so after the base has handled the step the
// current row is selected and scrolled into view. The range check covers a list that has no such
// row.
void CNewsCtrl::RequestItem(int step) {
    m_bListMode = true;
    CListBaseCtrl::RequestItem(step);
    if (CSortListCtrl* list = ReportList()) {
        list->viewport()->update();
        if (m_nCurrentRow >= 0 && m_nCurrentRow < list->GetItemCount()) {
            list->SelectRow(m_nCurrentRow, TRUE);
            list->scrollTo(list->model()->index(m_nCurrentRow, 0));
        }
    }
}

// Panes.

void CNewsCtrl::MakeTextPane() {
    // Takes the base's text view and strips it down: the text tool bar is destroyed, while the
    // header pane is kept but hidden. LayoutList and ShowTextWindows hide the header again
    // whenever they run.
    CListBaseCtrl::CreateTextView();
    m_pTextToolbar.reset();
    if (m_pHeaderPane) {
        m_pHeaderPane->hide();
    }
    m_bListMode = true;
    Relayout();
}

// An existing pane is kept, so repeated calls neither rebuild it nor lose its text.
void CNewsCtrl::CreateTextView() {
    if (!m_pTextPane) {
        MakeTextPane();
    }
}

void CNewsCtrl::ResetTextView(int pictureCount) {
    CListBaseCtrl::ResetTextView(pictureCount);
    SetHeaderPlaced();
}

void CNewsCtrl::ShowTextWindows(BOOL) {
    // The article's panes stay with the list.
    CListBaseCtrl::ShowTextWindows(TRUE);
    if (m_pHeaderPane) {
        m_pHeaderPane->hide();
    }
}

// List mode is set on every layout because list and text share the window here. The repaint is
// needed as well: the frame round the picture is drawn by paintEvent, not by a widget that moves
// with the layout.
void CNewsCtrl::Relayout() {
    m_bListMode = true;
    LayoutList();
    update();
}

// Collects the control's state into a LayoutInput, lets LayoutNews do the arithmetic and applies
// the rectangles to whichever windows exist. Null checks guard each window, so it can run before
// the panes are made.
void CNewsCtrl::LayoutList() {
    news::LayoutInput in;
    in.width = m_nClientWidth;
    in.height = m_nClientHeight;
    if (m_pListToolbar) {
        // From a button width of 55 the tool bar shows 24-pixel icons with text under them; below
        // that, 16-pixel icons alone.
        m_pListToolbar->setIconSize(QSize(m_nButtonWidth >= 55 ? 24 : 16, m_nButtonWidth >= 55 ? 24 : 16));
        m_pListToolbar->setToolButtonStyle(m_nButtonWidth >= 55 ? Qt::ToolButtonTextUnderIcon
                                                                : Qt::ToolButtonIconOnly);
        in.toolbarHeight = std::max(m_pListToolbar->sizeHint().height(), m_nButtonHeight);
    }
    in.listHeight = m_nListHeight;
    in.splitterThickness = kSplitterThickness;
    in.hasPictures = m_bHasPictures;
    in.pictureButtons = m_pPictureButton != nullptr;
    in.pictureShown = m_bHasPictures && m_bPictureShown;
    in.pictureWindow = m_pPictureWnd != nullptr;
    // A negative index counts as 0, and a picture whose size isn't known yet borrows the size of
    // the first one. With index 2 and only entry 0 known, entry 0 is used; if that is missing too,
    // width and height stay 0.
    const std::size_t index = static_cast<std::size_t>(std::max(m_nPictureIndex, 0));
    const std::size_t shown = index < m_arrPictureSizes.size() && m_arrPictureSizes[index] ? index : 0;
    if (shown < m_arrPictureSizes.size() && m_arrPictureSizes[shown]) {
        in.pictureWidth = m_arrPictureSizes[shown]->first;
        in.pictureHeight = m_arrPictureSizes[shown]->second;
    }
    // The picture split is the list base's splitter: it drags as there and is forgotten with
    // each new article.
    in.splitPlaced = m_splitterPlaced.has_value();
    in.splitLeft = m_splitterPlaced.value_or(0);
    in.scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const news::Layout layout = news::LayoutNews(in);
    // The fitted height replaces the member, so a list halved in a small window stays halved when
    // the window grows again. The profile isn't touched here; it is written only when a band drag
    // ends.
    m_nListHeight = layout.listHeight;
    if (m_pListToolbar) {
        m_pListToolbar->setGeometry(layout.toolbar);
        m_pListToolbar->show();
    }
    if (m_pList) {
        m_pList->setGeometry(layout.list);
        m_pList->show();
    }
    // During a drag the band belongs to the mouse; a layout arriving meanwhile must not pull it
    // back to its old place.
    if (!m_bBandDragging) {
        m_rcBand = layout.band;
    }
    m_rcPicture = layout.picture;
    if (!layout.picture.isNull() && !m_bSplitterDragging) {
        m_rcSplitter = layout.pictureSplit;
        m_rgnSplitter = layout.pictureSplit;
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
        m_pTextPane->show();
    }
    if (m_pPictureWnd) {
        m_pPictureWnd->setGeometry(m_rcPicture);
    }
    if (m_pHeaderPane) {
        m_pHeaderPane->hide();
    }
}

void CNewsCtrl::paintEvent(QPaintEvent* event) {
    CListBaseCtrl::paintEvent(event);
    QPainter painter(this);
    DrawPanes(painter);
}

// Besides drawing, this clears m_bPictureShown when the article has no pictures, a flag the next
// LayoutList reads.
void CNewsCtrl::DrawPanes(QPainter& painter) {
    if (!m_bHasPictures) {
        m_bPictureShown = false;
        return;
    }
    if (m_pPictureWnd && !m_bBusy) {
        m_pPictureWnd->update();
    }
    if (!m_rcPicture.isEmpty()) {
        // Widened by 2 on each side, so the 2-pixel frame lies round the picture window and isn't
        // covered by it.
        Draw3DRect(painter, m_rcPicture.adjusted(-2, -2, 2, 2), 2, k3DSunken);
    }
}

void CNewsCtrl::AfterTextShown() {
    CListBaseCtrl::AfterTextShown();
    // The bundle mark stays for the next cache save, which it makes skip: the combined text
    // must not be cached as the last selected article's.
    if (m_bSkipCacheOnce) {
        ClearPicture();
        Relayout();
    }
}

void CNewsCtrl::GetCurrentKey(CSortListCtrl* list, int& row, int keyColumn, std::string& key,
                              std::size_t size) {
    ReadRowKey(list, row, keyColumn, key, size);
}

// The read marks are loaded before the keyword control handles the first page, so they are there
// when it does.
void CNewsCtrl::OnSvcData(WPARAM letter, LPARAM lParam) {
    if (static_cast<char>(letter) == '6' && !m_bOpened) {
        LoadReadMarks();
    }
    CKwdCtrl::OnSvcData(letter, lParam);
}

// The cache must be saved first: the control no longer exists once the base has ended the service.
void CNewsCtrl::CloseService() {
    SaveItemCache();
    CListBaseCtrl::CloseService();
}

// Copy and select-all.

void CNewsCtrl::Copy() {
    // Selected list rows come first, each ended by CR LF, then the selected text, all in one
    // clipboard string. Both selections can be present at once, as after SelAll.
    std::string text;
    if (CSortListCtrl* list = ReportList()) {
        for (int row = 0; row < list->GetItemCount(); ++row) {
            if (list->IsRowSelected(row)) {
                text += list->GetRowText(row, FALSE) + "\r\n";
            }
        }
    }
    if (m_pTextPane && m_pTextPane->textCursor().hasSelection()) {
        QString selected = m_pTextPane->textCursor().selectedText();
        // Qt separates paragraphs in selectedText with U+2029, which must become CR LF before the
        // conversion to CP949.
        selected.replace(QChar(0x2029), QStringLiteral("\r\n"));
        text += platform::ToCp949(selected);
    }
    platform::SetClipboardCp949(text);
}

void CNewsCtrl::SelAll() {
    if (m_pList) {
        m_pList->selectAll();
    }
    if (m_pTextPane) {
        m_pTextPane->selectAll();
    }
}

// The automatic refresh.

void CNewsCtrl::SetRefreshInterval() {
    // Cancelling leaves a running timer and its interval untouched. On OK the old timer is always
    // stopped first, so 0 simply leaves the refresh off.
    CRefreshIntervalDlg dialog(this);
    dialog.m_nMinutes = m_nRefreshMinutes;
    dialog.m_nMax = static_cast<int>(kMaxMinutes);
    dialog.m_strRange = kRefreshRange;
    if (dialog.DoModal() == platform::IDOK) {
        KillTimer(kRefreshTimer);
        // The dialog accepts larger numbers, so the limit is applied here: 90 becomes 60, a timer
        // of 3600000 ms.
        m_nRefreshMinutes = std::min(dialog.m_nMinutes, kMaxMinutes);
        if (m_nRefreshMinutes != 0) {
            SetTimer(kRefreshTimer, m_nRefreshMinutes * kMinuteMs);
        }
    }
    update();
}

// The splitter between list and text.

void CNewsCtrl::mouseMoveEvent(QMouseEvent* event) {
    // Without a drag this only sets the cursor over the band. While dragging, only the band and
    // its overlay move; the panes stay put until the button is released.
    CListBaseCtrl::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    if (!m_bBandDragging) {
        if (m_rcBand.contains(at)) {
            setCursor(Qt::SizeVerCursor);
        }
        return;
    }
    setCursor(Qt::SizeVerCursor);
    const int textBottom = m_rcText.y() + m_rcText.height();
    // With the text pane ending at 457, y may run from 31 to 426; outside that the band stays at
    // its last allowed place. Another button held along with the left one also stops it moving.
    if (event->buttons() == Qt::LeftButton && news::BandAllowed(at.y(), textBottom)) {
        m_rcBand = QRect(0, at.y(), width(), 3);
        PlaceBandOverlay();
    }
}

void CNewsCtrl::mousePressEvent(QMouseEvent* event) {
    // Grabbing the mouse keeps the moves coming here while the pointer is over the list or text
    // pane, or outside the window.
    CListBaseCtrl::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_rcBand.contains(event->position().toPoint())) {
        m_bBandDragging = true;
        grabMouse();
        PlaceBandOverlay();
    }
}

void CNewsCtrl::mouseReleaseEvent(QMouseEvent* event) {
    CListBaseCtrl::mouseReleaseEvent(event);
    if (!m_bBandDragging || event->button() != Qt::LeftButton) {
        return;
    }
    // Cleared before Relayout, since LayoutList leaves the band's rectangle alone while the flag
    // is set.
    m_bBandDragging = false;
    releaseMouse();
    delete m_pBandOverlay;
    m_pBandOverlay = nullptr;
    // The band's bottom edge (excluded) is its top + 3.
    m_nListHeight = m_rcBand.y() + m_rcBand.height() + 1;
    // The dragged height is saved before Relayout, which may halve the member to fit the window.
    WriteProfileInt("List Height", "List Control", m_nListHeight);
    Relayout();
}

// The overlay is made on first use in a drag and deleted on release. It is a child widget raised
// above the panes, because anything painted on the control itself would be hidden behind them.
void CNewsCtrl::PlaceBandOverlay() {
    if (!m_pBandOverlay) {
        m_pBandOverlay = new QWidget(this);
        m_pBandOverlay->setObjectName(QStringLiteral("bandOverlay"));
        // Mouse events pass through the overlay, so it can't get between the pointer and the
        // control.
        m_pBandOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pBandOverlay->setAutoFillBackground(true);
        QPalette colours = m_pBandOverlay->palette();
        colours.setColor(QPalette::Window, palette().color(QPalette::Dark));
        m_pBandOverlay->setPalette(colours);
    }
    m_pBandOverlay->setGeometry(m_rcBand);
    m_pBandOverlay->show();
    m_pBandOverlay->raise();
}
