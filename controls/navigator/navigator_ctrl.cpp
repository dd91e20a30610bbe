// navigator_ctrl.cpp: the control's creation, placement, dispatch members and the events by which
// its navigator reaches the main client.
#include "controls/navigator/navigator_ctrl.h"

#include "controls/navigator/about_navigator_dlg.h"
#include "controls/navigator/navi_tree.h"
#include "controls/navigator/navigator_interface.h"
#include "platform/com/module_resources.h"
#include "platform/core/nested_loop.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"

#include <QResizeEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace NaviEvents;

namespace {

// The status table's types and modes.
constexpr LONG kStatusLoggedIn = 5;
constexpr LONG kStatusLock = 6;
constexpr LONG kModeSet = 1;
constexpr LONG kModeClear = 2;
constexpr LONG kModeQuery = 3;
// Where the control stands in its bar's client area.
constexpr int kInsetLeft = 4;
constexpr int kInsetTop = 4;
// Width and height are cut by more than the insets: in a bar of 200 by 300 the control stands at
// 4,4 and measures 186 by 291, which leaves 10 free on the right and 5 below.
constexpr int kNarrower = 14;
constexpr int kShorter = 9;
// The longest single wait of the nested loops; they look at their conditions at least this often.
constexpr int kLoopWaitMs = 50;
constexpr char kPicturesName[] = "res/NAVIGATOR/bitmap-201.png";

// Events carry pointers as plain numbers. Where the address is that of a local or of a string's
// buffer, it holds only as long as that object lives.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// Maps each dispatch id to its member. The address of this table also serves PicturesFile to find
// the module's folder.
const platform::DispatchMap<CNavigatorCtrl> kDispatch{
    platform::DispMethod<&CNavigatorCtrl::RecvMsg>(NavigatorMethod::RecvMsg),
    platform::DispMethod<&CNavigatorCtrl::MenuDoAction>(NavigatorMethod::MenuDoAction),
    platform::DispMethod<&CNavigatorCtrl::GetTopMenu>(NavigatorMethod::GetTopMenu),
    platform::DispMethod<&CNavigatorCtrl::SetActiveMenuItem>(NavigatorMethod::SetActiveMenuItem),
    platform::DispMethod<&CNavigatorCtrl::HaltGoProcess>(NavigatorMethod::HaltGoProcess),
    platform::DispMethod<&CNavigatorCtrl::UpdateNavi>(NavigatorMethod::UpdateNavi),
    platform::DispMethod<&CNavigatorCtrl::AboutBox>(DISPID_ABOUTBOX),
};

} // namespace

CNavigatorCtrl::CNavigatorCtrl() = default;

// Detaches again in case WM_DESTROY did not come first; a second Detach only sets the same values.
// A loop still holding the navigator then sees that the control is gone.
CNavigatorCtrl::~CNavigatorCtrl() {
    m_pNavigator->Detach();
}

HRESULT CNavigatorCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

LRESULT CNavigatorCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        m_pNavigator->Detach();
        return 0;
    case WM_HOSTEVENT: {
        // The reader and the wait may see this control destroyed: the navigator outlives it.
        const std::shared_ptr<navigator::Navigator> navigator = m_pNavigator;
        navigator->OnHostEvent(static_cast<char>(wParam), lParam);
        return 0;
    }
    case WM_IDLEUPDATECMDUI:
        OnIdleUpdate();
        return 0;
    default:
        return 0;
    }
}

// Attach comes last because it needs the finished tree as its view. Until then the navigator's
// requests go to its do-nothing pair.
void CNavigatorCtrl::OnCreate() {
    m_pTree = new CNaviTree(this, m_pNavigator, PicturesFile());
    Place();
    m_pTree->show();
    m_pNavigator->Attach(*this, *m_pTree);
}

// The configured program folder is tried before the module's own. The result is empty when neither
// holds the file, and the tree then shows no pictures.
QString CNavigatorCtrl::PicturesFile() {
    const std::string exeDir = Profile("Path", "ExeDir", "");
    for (const std::filesystem::path& folder :
         {std::filesystem::path(exeDir),
          platform::ModuleFolderOf(reinterpret_cast<const void*>(&kDispatch))}) {
        // An empty folder would turn the name into a path relative to the working directory.
        if (folder.empty()) {
            continue;
        }
        const std::filesystem::path file = folder / kPicturesName;
        if (std::filesystem::exists(file)) {
            return QString::fromStdString(file.string());
        }
    }
    return {};
}

void CNavigatorCtrl::resizeEvent(QResizeEvent* event) {
    Control::resizeEvent(event);
    Place();
}

void CNavigatorCtrl::Place() {
    // The tree is sized from the wanted rectangle when there is a bar, because this size was read
    // before the control was moved.
    QSize size = this->size();
    if (const QWidget* bar = parentWidget()) {
        const QRect wanted(kInsetLeft, kInsetTop, std::max(0, bar->width() - kNarrower),
                           std::max(0, bar->height() - kShorter));
        // setGeometry can lead back here through resizeEvent; the second time the geometry already
        // matches, and the recursion stops.
        if (geometry() != wanted) {
            setGeometry(wanted);
        }
        size = wanted.size();
    }
    // There is no tree before WM_CREATE, and a resize may come earlier.
    if (m_pTree) {
        m_pTree->setGeometry(QRect(QPoint(), size));
    }
}

// The bar's state is polled on idle, and the widgets are touched only when it differs from the
// last one seen, so an idle pass without a change costs no repaint.
void CNavigatorCtrl::OnIdleUpdate() {
    const QWidget* bar = parentWidget();
    const bool enabled = bar == nullptr || bar->isEnabled();
    if (enabled != m_bParentEnabled) {
        m_bParentEnabled = enabled;
        setEnabled(enabled);
        if (m_pTree) {
            m_pTree->setEnabled(enabled);
            m_pTree->update();
        }
    }
}

// Dispatch members.

LONG CNavigatorCtrl::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    // Any other message is ignored, and the answer is 0 in every case.
    if (static_cast<UINT>(msg) != WM_HOSTEVENT) {
        return 0;
    }
    // With 1 the letter is served before the call returns, including any loop it runs; with any
    // other value it is queued and the call returns at once.
    if (send == 1) {
        SendMessage(WM_HOSTEVENT, wParam, lParam);
    } else {
        PostMessage(WM_HOSTEVENT, wParam, lParam);
    }
    return 0;
}

void CNavigatorCtrl::MenuDoAction(LPARAM node, BOOL open) {
    // Activating a node may run the start wait, during which this control can be destroyed. The
    // local reference keeps the navigator alive until its call has returned.
    const std::shared_ptr<navigator::Navigator> navigator = m_pNavigator;
    navigator->MenuDoAction(reinterpret_cast<CMenuItem*>(node), open != FALSE);
}

LPARAM CNavigatorCtrl::GetTopMenu() {
    return Address(m_pNavigator->GetTopMenu());
}

void CNavigatorCtrl::SetActiveMenuItem(LPARAM node) {
    m_pNavigator->SetActiveMenuItem(reinterpret_cast<CMenuItem*>(node));
}

void CNavigatorCtrl::HaltGoProcess() {
    const std::shared_ptr<navigator::Navigator> navigator = m_pNavigator;
    navigator->HaltGoProcess();
}

void CNavigatorCtrl::UpdateNavi(LPARAM node, BOOL open) {
    const std::shared_ptr<navigator::Navigator> navigator = m_pNavigator;
    navigator->UpdateNavi(reinterpret_cast<CMenuItem*>(node), open != FALSE);
}

void CNavigatorCtrl::AboutBox() {
    QPixmap picture;
    picture.load(PicturesFile());
    // Cuts the second 16 by 16 square, pixels 16 to 31, out of the picture strip. If the file did
    // not load, the dialog gets an empty picture.
    CAboutNavigatorDlg dialog(this, picture.isNull() ? QPixmap() : picture.copy(16, 0, 16, 16));
    dialog.DoModal();
}

// The events.

std::string CNavigatorCtrl::Profile(const char* section, const char* key, const char* defaultValue) {
    // Starts as the default, so the default comes back when no listener writes to the string.
    std::string value = defaultValue;
    EventGetProfileString::Fire(*this, Address(section), Address(key), Address(defaultValue),
                                Address(&value));
    return value;
}

// A query passes the address of the answer and ignores the value, while set and clear pass the
// value itself and return 0. TakeSlot(11) thus fires 6, 1, 11. A query nobody answers reads as 0:
// not logged in, no lock held.
LONG CNavigatorCtrl::Status(LONG type, LONG mode, LPARAM value) {
    std::int32_t answer = 0;
    EventServiceStatus::Fire(*this, type, mode, mode == kModeQuery ? Address(&answer) : value);
    return answer;
}

// The view points straight into the listener's buffer, nothing is copied. A caller that needs the
// text after UpdateMenuData must copy it first. A null pointer or a length of zero or less gives
// an empty view.
std::string_view CNavigatorCtrl::GetMenuData(short option) {
    char* data = nullptr;
    LONG length = 0;
    EventGetMenuData::Fire(*this, Address(&data), Address(&length), option);
    return data != nullptr && length > 0 ? std::string_view(data, static_cast<std::size_t>(length))
                                         : std::string_view();
}

void CNavigatorCtrl::UpdateMenuData(long count) {
    EventUpdateMenuData::Fire(*this, static_cast<LONG>(count));
}

void CNavigatorCtrl::SendHostCommand(char letter) {
    EventSendMsg::Fire(*this, short{1}, static_cast<LONG>(WM_HOSTCOMMAND), static_cast<WPARAM>(letter),
                       LPARAM{0}, short{0});
}

void CNavigatorCtrl::PutSvcData(const std::string& text) {
    // The length counts the closing NUL, so a text of 4 characters is sent as 5.
    EventPutSvcData::Fire(*this, Address(text.c_str()), static_cast<LONG>(text.size() + 1));
}

void CNavigatorCtrl::DoSendMoveIfDiff(const std::string& page) {
    // The event needs a place for its answer, but the answer is not passed on to the caller.
    BOOL sent = FALSE;
    EventDoSendMoveIfDiff::Fire(*this, Address(page.c_str()), Address(&sent));
}

void CNavigatorCtrl::SetExeMenuItem(CMenuItem* node) {
    EventSetExeMenuItem::Fire(*this, Address(node));
}

void CNavigatorCtrl::CreateService(long type, const std::string* text, CMenuItem* node) {
    // A missing text travels as 0, an empty one as the address of an empty string, so a listener
    // can tell them apart.
    EventCreateService::Fire(*this, static_cast<LONG>(type), text ? Address(text->c_str()) : LPARAM{0},
                             Address(node));
}

void CNavigatorCtrl::SetWaitingLock(bool locked) {
    EventSetWaitingLock::Fire(*this, static_cast<LONG>(locked ? TRUE : FALSE));
}

void CNavigatorCtrl::NotifyAdvs(const std::string* text) {
    EventNotifyAdvs::Fire(*this, text ? Address(text->c_str()) : LPARAM{0});
}

void CNavigatorCtrl::NotifyCategory(const std::string& category) {
    EventNotifyCategory::Fire(*this, Address(category.c_str()));
}

bool CNavigatorCtrl::IsLoggedIn() {
    return Status(kStatusLoggedIn, kModeQuery, 0) != 0;
}

void CNavigatorCtrl::SetLoggedIn() {
    Status(kStatusLoggedIn, kModeSet, 0);
}

void CNavigatorCtrl::TakeSlot(int slot) {
    Status(kStatusLock, kModeSet, slot);
}

void CNavigatorCtrl::ReleaseSlot(int slot) {
    Status(kStatusLock, kModeClear, slot);
}

bool CNavigatorCtrl::AnyLockHeld() {
    return Status(kStatusLock, kModeQuery, 0) != 0;
}

void CNavigatorCtrl::DeveloperBox(const std::string& text) {
    std::fprintf(stderr, "NAVIGATOR: %s\n", text.c_str());
    platform::MessageBox(this, text, kNavigatorName);
}

DWORD CNavigatorCtrl::StartWaitLimitMs() {
    const int seconds = std::atoi(Profile("MENU NAVIGATOR", "StartWaitSeconds", "30").c_str());
    // Text that is not a number reads as 0 and, like a negative value, falls back to 30 seconds:
    // "45" gives 45000 ms, "abc" gives 30000.
    return static_cast<DWORD>(seconds > 0 ? seconds : 30) * 1000;
}

void CNavigatorCtrl::PostLetter(char letter, LPARAM lParam) {
    // Queued and not sent, so a letter put aside during a loop is served from the message queue
    // and not from inside the navigator call that posts it.
    PostMessage(WM_HOSTEVENT, static_cast<WPARAM>(letter), lParam);
}

void CNavigatorCtrl::PumpOnce() {
    platform::PumpPendingMessages();
}

void CNavigatorCtrl::WaitForMore() {
    platform::WaitForMessages(kLoopWaitMs);
}
