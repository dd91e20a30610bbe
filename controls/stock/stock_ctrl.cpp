// stock_ctrl.cpp: the stock control's dispatch methods, creation, screen selection, views, layout
// and leaving.
#include "controls/stock/stock_ctrl.h"

#include "controls/stock/stock_app.h"
#include "controls/stock/stock_input_bar.h"
#include "controls/stock/stock_interface.h"
#include "controls/stock/stock_message.h"
#include "controls/stock/stock_notice_dlgs.h"
#include "controls/stock/stock_strings.h"
#include "controls/stock/stock_texts.h"
#include "controls/stock/stock_title.h"
#include "controls/stock/stock_toolbar.h"
#include "controls/stock/stock_view.h"
#include "veskutil/menuitem.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <cstdlib>

using namespace StockEvents;

namespace {

// Events and dispatch calls carry addresses as plain LPARAM integers. The integer owns nothing, so
// the object pointed to has to outlive its use by the receiver.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// Invoke knows only the ids in this table, so a new dispatch method needs an entry here besides
// its declaration. One constant table serves all instances; the instance is passed in with each
// call.
const platform::DispatchMap<CStockCtrl> kDispatch{
    platform::DispProperty<&CStockCtrl::GetMenuItem, &CStockCtrl::SetMenuItem>(StockMethod::pMenuItem),
    platform::DispMethod<&CStockCtrl::RecvMsg>(StockMethod::RecvMsg),
    platform::DispMethod<&CStockCtrl::CmdLineMsg>(StockMethod::CmdLineMsg),
    platform::DispMethod<&CStockCtrl::IsPrintable>(StockMethod::IsPrintable),
    platform::DispMethod<&CStockCtrl::Print>(StockMethod::Print),
    platform::DispMethod<&CStockCtrl::IsExitPossible>(StockMethod::IsExitPossible),
    platform::DispMethod<&CStockCtrl::ProcessPendingExit>(StockMethod::ProcessPendingExit),
    platform::DispMethod<&CStockCtrl::Terminate>(StockMethod::Terminate),
};

// RecalcLayout adds 8 to the button height to get the tool bar's height: 22 gives a bar of 30, 36
// gives one of 44.
constexpr QSize kSmallButtons{24, 22};
constexpr QSize kLargeButtons{55, 36};

} // namespace

CStockCtrl::CStockCtrl() = default;

// The cleanup also runs here because the control can be deleted without a WM_DESTROY having come
// first. If it did come, m_bDestroyed turns this call into a no-op.
CStockCtrl::~CStockCtrl() {
    OnDestroy();
}

HRESULT CStockCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

CStockProfile& CStockCtrl::Profile() {
    return TheStockApp().Profile();
}

// The application's messages are values held in the app object, not compile-time constants, so
// they are compared one by one before the switch. Unknown messages are ignored, and the result is
// 0 in every case.
LRESULT CStockCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const CStockApp& app = TheStockApp();
    if (msg == app.WM_INFOEXECSRT) {
        OnExecStart();
    } else if (msg == app.WM_INFOCONF) {
        OnConfRecord(lParam);
    } else if (msg == app.WM_INFOLIST) {
        OnListRecords(lParam);
    } else if (msg == app.WM_INFODIALOG) {
        OnNotice(lParam);
    } else if (msg == app.WM_INFOFILE) {
        OnFileDone();
    } else {
        switch (msg) {
        case WM_CREATE:
            OnCreate();
            break;
        case WM_DESTROY:
            OnDestroy();
            break;
        case WM_TIMER:
            OnTimer(static_cast<UINT_PTR>(wParam));
            break;
        case WM_COMMAND:
            // The command id is the low 16 bits of wParam; whatever stands above them is dropped.
            OnCommand(static_cast<UINT>(wParam & 0xFFFF));
            break;
        case WM_SVCREFRESH:
            update();
            break;
        case WM_IDLEUPDATECMDUI:
            // The tool bar is missing before OnCreate has made it and after OnDestroy has released
            // it.
            if (m_pToolBar) {
                m_pToolBar->EnableButtons(m_bBusy, m_nInputKind);
            }
            break;
        default:
            break;
        }
    }
    return 0;
}

// --- dispatch methods ---

LPARAM CStockCtrl::GetMenuItem() {
    return Address(m_pMenuItem);
}

void CStockCtrl::SetMenuItem(LPARAM item) {
    m_pMenuItem = reinterpret_cast<CMenuItem*>(item);
    // The link goes both ways: the node gets the control's address as its item data. A null item
    // is stored but has nothing to write to.
    if (m_pMenuItem != nullptr) {
        m_pMenuItem->m_nItemData = Address(this);
    }
}

void CStockCtrl::CmdLineMsg(LPARAM text) {
    // The argument is the address of a decimal string. A null address skips the lookup, and text
    // that does not start with a number reads as 0; if no screen is found, the service ends after
    // a message.
    const char* number = reinterpret_cast<const char*>(text);
    const StockScreen* screen = number != nullptr ? FindStockScreen(std::atoi(number)) : nullptr;
    if (screen == nullptr) {
        StockMessageBox(this, stock_text::kNoService);
        ExitService();
        return;
    }
    // These three fields come first because the steps below read them: CreateScreenView looks the
    // screen up by m_nScreen, and SetTitleText needs the caption id.
    m_nScreen = screen->sentAs;
    m_nCaptionId = screen->captionId;
    m_nInputKind = screen->inputKind;
    if (m_pTitle) {
        m_pTitle->SetTitle(LoadStockString(static_cast<UINT>(m_nCaptionId)));
    }
    // Input kinds 1 to 10 get an input bar; 0 and 11 work without one. The edit starts disabled
    // and is enabled by CodeFilesReady or at the end of a transfer, so nothing can be typed while
    // the code files are still being checked.
    if (m_nInputKind >= 1 && m_nInputKind <= 10 && !m_pInputBar) {
        m_pInputBar = std::make_unique<CStockInputBar>(this);
        m_pInputBar->show();
        m_pInputBar->Edit()->setEnabled(false);
    }
    // The view has to exist before RecalcLayout can place it and before ResetScreen can reset it.
    CreateScreenView();
    RecalcLayout();
    ResetScreen();
}

BOOL CStockCtrl::IsPrintable() {
    return !m_bBusy;
}

BOOL CStockCtrl::IsExitPossible() {
    return TRUE;
}

void CStockCtrl::ProcessPendingExit() {
    // From here on RecvMsg no longer turns the letter 'Q' into a notice but hands it back through
    // SendMsg.
    m_bExitPending = true;
}

void CStockCtrl::Terminate() {
    // The flag stops RecalcLayout while the host reacts to the event. Unlike ExitService, this
    // method leaves the windows and the control itself in place.
    m_bExiting = true;
    EventServiceExit::Fire(*this, Address(m_pMenuItem));
}

// --- creation and leaving ---

void CStockCtrl::OnCreate() {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_util.Create(this, kUtilId);
    // The folder must be known before the cursor picture and the button bitmap are loaded, since
    // both paths are built from m_exeDir.
    m_exeDir = HostProfileString("Path", "ExeDir");
    m_util.SetProgramFolder(m_exeDir);
    m_pTitle = std::make_unique<CStockTitle>();
    m_pTitle->Create(this, kTitleId);
    const QPixmap hand = CursorPicture(1701);
    // If the picture is missing, Qt's pointing hand takes its place. The loaded picture has its
    // hot spot at x 5, y 0.
    m_pToolBar = std::make_unique<CStockToolBar>(hand.isNull() ? QCursor(Qt::PointingHandCursor)
                                                               : QCursor(hand, 5, 0));
    if (m_pToolBar->Create(this, ID_STOCK_TOOLBAR, 8)) {
        m_pToolBar->LoadButtonTexts(4002);
        m_pToolBar->AddButtons(Bitmap(1001));
    }
    CStockUtil::LoadCodeSettings(Profile(), m_selections);
    m_util.InitDateSection(Profile());
    // The event writes its answer through the address of this variable. If nobody answers, it
    // stays 0 and the large buttons are used.
    int small = 0;
    EventGetProfileInt::Fire(*this, Address("Toolbar Size"), Address("IsSmall"), 0, Address(&small));
    m_buttonSize = small != 0 ? kSmallButtons : kLargeButtons;
}

void CStockCtrl::OnDestroy() {
    // WM_DESTROY, ExitService and the destructor all lead here, in any combination, so only the
    // first call does the work.
    if (m_bDestroyed) {
        return;
    }
    m_bDestroyed = true;
    m_pTitle.reset();
    setCursor(Qt::ArrowCursor);
    m_pToolBar.reset();
    m_util.ClearData();
    KillTimer(kAutoRefreshTimer);
    KillTimer(kResponseTimer);
    m_pInputBar.reset();
    m_pWait.reset();
    // The dialog has to give its keys back while it still exists, hence ReleaseKeys before the
    // reset; OnCommand keeps the same order.
    if (m_pNotice) {
        m_pNotice->ReleaseKeys();
    }
    m_pNotice.reset();
    if (m_pShortNotice) {
        m_pShortNotice->ReleaseKeys();
    }
    m_pShortNotice.reset();
    for (auto& view : m_views) {
        view.reset();
    }
}

void CStockCtrl::ExitService() {
    m_bExiting = true;
    // The host may destroy the control while it ends the service.
    const QPointer<CStockCtrl> alive(this);
    EventServiceExit::Fire(*this, Address(m_pMenuItem));
    // Deletion is deferred because callers such as OnTimer and OnCommand are still on the stack.
    // If the host has already deleted the control, no member may be touched any more.
    if (alive) {
        OnDestroy();
        hide();
        deleteLater();
    }
}

// --- views and layout ---

CStockView* CStockCtrl::View(StockView view) const {
    // The enum value is the index into the array. The pointer stays owned by the control and is
    // null while that view has not been created.
    return m_views[static_cast<std::size_t>(view)].get();
}

CStockView* CStockCtrl::CurrentView() const {
    for (const StockView view :
         {StockView::A, StockView::B, StockView::C, StockView::D, StockView::E, StockView::F}) {
        if (CStockView* existing = View(view)) {
            return existing;
        }
    }
    return nullptr;
}

void CStockCtrl::DestroyMultiView() {
    // The emptied slot lets the next CreateScreenView build view D afresh; while the slot is
    // filled, the old view is kept.
    m_views[static_cast<std::size_t>(StockView::D)].reset();
}

void CStockCtrl::CreateScreenView() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Only a logical resolution of exactly 120 dpi counts as large fonts: 96 gives true, 120 gives
    // false. Without a screen the result is true.
    m_bSmallFonts = screen == nullptr || static_cast<int>(screen->logicalDotsPerInchX()) != 120;
    const StockScreen* current = FindStockScreen(m_nScreen);
    const StockView view = current != nullptr ? current->view : StockView::None;
    auto& slot = m_views[static_cast<std::size_t>(view)];
    // View D waits until companies have been chosen, so CmdLineMsg can end without a view;
    // RequestScreen calls this method again for input kind 5. An existing view is never replaced,
    // which makes repeated calls harmless to its contents.
    if (view != StockView::None && !slot && (view != StockView::D || m_selections.companiesSet)) {
        if (const StockViewFactory& factory = GetStockViewFactory(view)) {
            slot = factory(*this, this);
            if (slot && slot->Window() != nullptr) {
                slot->Window()->setObjectName(QString::number(ViewControlId(view)));
                // The window starts with no size; the RecalcLayout that follows in CmdLineMsg and
                // RequestScreen gives it its place.
                slot->Window()->setGeometry(0, 0, 0, 0);
                slot->Window()->show();
            }
        }
    }
    CStockProfile& profile = Profile();
    // The settings are read on each call, so the timer restarts too. With "Set" at "1" and no
    // interval stored, the defaults give 1 minute 0 seconds. When it is off, the current interval
    // is kept for later use.
    if (profile.GetProfileString("Auto", "Set", "0") == "1") {
        SetAutoRefresh(true, std::atoi(profile.GetProfileString("Auto", "Minute", "1").c_str()),
                       std::atoi(profile.GetProfileString("Auto", "Sec", "0").c_str()));
    } else {
        SetAutoRefresh(false, m_nAutoMinutes, m_nAutoSeconds);
    }
}

void CStockCtrl::SetAutoRefresh(bool on, int minutes, int seconds) {
    m_bAutoRefresh = on;
    m_nAutoMinutes = minutes;
    m_nAutoSeconds = seconds;
    KillTimer(kAutoRefreshTimer);
    if (on) {
        // The sum is formed in 64 bits so that large settings do not overflow before they are
        // clamped. 1 minute 30 seconds gives 90000 ms; 0 and 0 is raised to 10 ms.
        const long long period =
            static_cast<long long>(seconds) * 1000 + static_cast<long long>(minutes) * 60000;
        SetTimer(kAutoRefreshTimer, static_cast<UINT>(std::clamp<long long>(period, 10, 0x7FFFFFFF)));
    }
    SetTitleText();
}

void CStockCtrl::SetTitleText() {
    // The caption id is 0 until CmdLineMsg has found a screen, so there is no text to show before
    // that.
    if (!m_pTitle || m_nCaptionId == 0) {
        return;
    }
    std::string title = LoadStockString(static_cast<UINT>(m_nCaptionId));
    if (m_bAutoRefresh) {
        title += CStockUtil::FormatAutoInterval(m_nAutoMinutes, m_nAutoSeconds);
    }
    m_pTitle->SetTitle(title);
}

void CStockCtrl::RecalcLayout() {
    if (m_bExiting) {
        return;
    }
    const int w = width();
    int toolTop = height();
    if (m_pToolBar) {
        m_pToolBar->SetButtonSize(m_buttonSize);
        const int barHeight = m_buttonSize.height() + 8;
        toolTop = height() - barHeight;
        m_pToolBar->setGeometry(0, toolTop, w, barHeight);
    }
    // Example with height 400, line height 16 and large buttons: the tool bar starts at 356, the
    // title is 8 + 16 + 2 = 26 high, the input bar starts at 356 - 30 = 326, and the view gets 326
    // - 26 - 1 = 299 rows from 27 on.
    const int L = CStockUtil::GetLineTextMetrics(this).height;
    const int titleHeight = L / 2 + L + 2;
    if (m_pTitle) {
        m_pTitle->setGeometry(0, 0, w, titleHeight);
    }
    int viewBottom = toolTop;
    if (m_pInputBar) {
        const int top = toolTop - (2 * L - 2);
        m_pInputBar->setGeometry(0, top, w, 2 * L);
        // The input bar is two rows taller than the space above the tool bar, so it must lie on
        // top for its lower edge to show.
        m_pInputBar->raise();
        viewBottom = top;
    }
    if (CStockView* view = CurrentView(); view != nullptr && view->Window() != nullptr) {
        view->Window()->setGeometry(0, titleHeight + 1, w, std::max(0, viewBottom - titleHeight - 1));
    }
}

void CStockCtrl::ResetScreen() {
    if (m_pInputBar) {
        m_pInputBar->Edit()->ClearText();
    }
    if (CStockView* view = CurrentView()) {
        view->ResetView();
    }
    // Requests take their page from m_paging, so a fresh query calls this before RequestScreen.
    // With both end flags set, the paging commands answer that there is no more until the flags
    // are cleared.
    m_paging.page = 1;
    m_paging.textPage = 1;
    m_paging.endOfData = true;
    m_paging.endOfText = true;
}

void CStockCtrl::FocusInput() {
    if (m_pInputBar && m_pInputBar->Edit()->isEnabled()) {
        m_pInputBar->Edit()->setFocus();
    }
}

void CStockCtrl::EnableInput(bool on) {
    if (m_pInputBar) {
        m_pInputBar->Edit()->setEnabled(on);
    }
}

QPixmap CStockCtrl::Bitmap(int id) const {
    // The picture's number is part of the file name: id 1001 is read from
    // res/STOCK/bitmap-1001.png below m_exeDir.
    return QPixmap(QString::fromStdString(
        (std::filesystem::path(m_exeDir) / "res" / "STOCK" / ("bitmap-" + std::to_string(id) + ".png"))
            .string()));
}

QPixmap CStockCtrl::CursorPicture(int id) const {
    return QPixmap(QString::fromStdString(
        (std::filesystem::path(m_exeDir) / "res" / "STOCK" / ("cursor-" + std::to_string(id) + ".png"))
            .string()));
}

std::string CStockCtrl::HostProfileString(const char* section, const char* key) {
    // The receiver fills this string through its address, so it must treat the address as a
    // std::string. The section, key and default need to stay valid only during the call.
    std::string value;
    const std::string none;
    EventGetProfileString::Fire(*this, Address(section), Address(key), Address(none.c_str()),
                                Address(&value));
    return value;
}

void CStockCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
}

void CStockCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_bExiting) {
        RecalcLayout();
    }
}

void CStockCtrl::mousePressEvent(QMouseEvent* event) {
    // For input kind 5 a right click opens the same selection dialog as the code search command.
    if (event->button() == Qt::RightButton && m_nInputKind == 5) {
        OnCommand(ID_STOCK_CODESEARCH);
        return;
    }
    QWidget::mousePressEvent(event);
}
