// zvshost_ctrl.cpp: the presentation-service control's life: creation in the engine's drive order,
// the node change with its information frame and default menu, the end-of-load step, the system
// frames, the dispatch members and the window messages.
#include "controls/zvshost/zvshost_ctrl.h"

#include "controls/zvshost/zvshost_interface.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/registry_values.h"
#include "zvscore/browser_interface.h"
#include "zvscore/zvs_types.h"
#include "zvscore/zvs_util.h"
#include "zvscore/zvs_wnd.h"

#include <QHideEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <filesystem>

using namespace ZvshostEvents;

namespace {

// Runs the control from window creation to destruction and turns node changes, dispatch calls and
// window messages into engine calls. OnCreate reads the host's profile, sets up the engine, makes
// its window and registers the two stock menu units. SetMenuItem starts a node through ChangeNode,
// which opens frame 0 from the node's script or from a built default menu. EndOfLoad finishes the
// node, at once when the download queue is empty, with m_bDefaultMenu and m_bInfoFrame carrying
// what is left to do. OnDestroy undoes creation and also serves when creation fails.
constexpr char kNeverSet[] = "INIT";
constexpr char kQuickImage[] = "98QUICKDEF.JPG";
constexpr char kInfoFile[] = "DEFIT.ZVS";
constexpr char kButtonUnit[] = "DEFBTNMU.OCL";
constexpr char kListUnit[] = "DEFLSTMU.OCL";

// Invoke consults this table alone, so a new dispatch member needs an entry here to be reachable.
const platform::DispatchMap<CZvshostCtrl> kDispatch{
    platform::DispProperty<&CZvshostCtrl::GetMenuItem, &CZvshostCtrl::SetMenuItem>(ZvshostMethod::pMenuItem),
    platform::DispMethod<&CZvshostCtrl::RecvMsg>(ZvshostMethod::RecvMsg),
    platform::DispMethod<&CZvshostCtrl::CmdLineMsg>(ZvshostMethod::CmdLineMsg),
    platform::DispMethod<&CZvshostCtrl::DMShowZVS>(ZvshostMethod::DMShowZVS),
    platform::DispMethod<&CZvshostCtrl::DMTransCancel>(ZvshostMethod::DMTransCancel),
    platform::DispMethod<&CZvshostCtrl::DMIsShownZVS>(ZvshostMethod::DMIsShownZVS),
    platform::DispMethod<&CZvshostCtrl::DMIsOpenableZVS>(ZvshostMethod::DMIsOpenableZVS),
    platform::DispMethod<&CZvshostCtrl::DMOpenZVS>(ZvshostMethod::DMOpenZVS),
    platform::DispMethod<&CZvshostCtrl::DMRecvServiceMsg>(ZvshostMethod::DMRecvServiceMsg),
    platform::DispMethod<&CZvshostCtrl::AboutBox>(DISPID_ABOUTBOX),
};

LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

// An empty path counts as missing, and the error_code overload makes a failed lookup read as false
// instead of throwing.
bool Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

} // namespace

CZvshostCtrl::CZvshostCtrl(std::unique_ptr<CZvsEngine> engine) : m_pEngine(std::move(engine)) {
    setFocusPolicy(Qt::StrongFocus);
}

CZvshostCtrl::~CZvshostCtrl() = default;

HRESULT CZvshostCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

LRESULT CZvshostCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_CHAR:
        OnChar(wParam);
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(wParam, lParam);
        return 0;
    case WM_RBUTTONDBLCLK:
        OnRButtonDblClk(wParam);
        return 0;
    case WM_TIMER:
        if (wParam == kDoubleClickTimer) {
            OnDoubleClickWaitOver();
        }
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam));
        return 0;
    case kZvsHostEvent:
        OnHostEvent(wParam, lParam);
        return 0;
    case WM_ZVS_HOSTREQUEST:
        return OnHostRequest(wParam, lParam);
    case WM_ZVS_CLOSEFRAME:
        return OnCloseFrame(wParam);
    default:
        return 0;
    }
}

// Creation, in the order the engine relies on.

LRESULT CZvshostCtrl::OnCreate() {
    CPalette* palette = nullptr;
    // The host writes the palette through the passed address; the pointer stays null when nothing
    // answers the event.
    EventGetFixedPalette::Fire(*this, Address(&palette));
    m_strImageOnDir = ProfileString("Path", "ImageOnDir");
    m_strZvsDir = ProfileString("Path", "ZvsDir");
    m_strOclDir = ProfileString("Path", "OclDir");
    m_strImageDir = ProfileString("Path", "ImageDir");
    m_bChannel = ProfileInt("Channel", "Use", 0) != 0;
    m_strBackFolder = m_strImageDir + "/BACK";
    std::string backImage =
        platform::ReadRegistryString(HKEY_CURRENT_USER, kProfileKey, kBackTileKey, kNeverSet);
    // The marker separates a value never saved from one saved as empty. Never saved gives
    // BACK/BLOGO.GIF under the image folder; saved empty stays empty and reaches the engine as
    // null, meaning no picture.
    if (backImage == kNeverSet) {
        backImage = m_strBackFolder + "/BLOGO.GIF";
    }
    if (!m_strOclDir.empty() && !Exists(m_strOclDir)) {
        // With the error_code overload a folder that cannot be made does not stop the control's
        // creation.
        std::error_code error;
        std::filesystem::create_directories(m_strOclDir, error);
    }

    m_pEngine->SetSystemPalette(palette);
    m_pEngine->SetZMLMode(0);
    m_pEngine->SetOutputErrorMsg(0);
    m_pEngine->SetBackTileImage(backImage.empty() ? nullptr : backImage.c_str());
    m_pEngine->SetTransType(0);
    // Indexed by cache slot: 1 and 2 share the ZVS folder, 8 is the OCL folder, and 0 and 3 to 7
    // share ImageOnDir. The table has to keep nine entries to match the loop.
    const std::string* const folders[] = {&m_strImageOnDir, &m_strZvsDir,     &m_strZvsDir,
                                          &m_strImageOnDir, &m_strImageOnDir, &m_strImageOnDir,
                                          &m_strImageOnDir, &m_strImageOnDir, &m_strOclDir};
    for (int slot = 0; slot < 9; ++slot) {
        m_pEngine->SetCacheDir(slot, folders[slot]->c_str());
    }
    m_pEngine->OpenCacheDB();
    m_pEngine->CreateWndResMsg();
    m_pEngine->SetBrowserWnd(GetSafeHwnd());
    m_pZVSWnd = m_pEngine->CreateSpawnZVS(this);
    if (m_pZVSWnd == nullptr) {
        // A window whose creation fails is destroyed: what creation opened is closed again.
        OnDestroy();
        return -1;
    }
    m_pZVSWnd->setGeometry(rect());
    m_pZVSWnd->show();
    m_pEngine->RegistOCLUnit(kButtonUnit, nullptr);
    m_pEngine->RegistOCLUnit(kListUnit, nullptr);
    if (m_bChannel) {
        m_pEngine->CreateFrame("CHANNEL.ZVS", 1, kZvsChannelFrame);
    }
    const std::string quick = m_strImageDir + "/" + kQuickImage;
    // An empty string stands for no quick image, which ChangeNode tests later.
    m_strQuickImage = Exists(quick) ? quick : std::string();
    if (m_pEngine->GetStreamNum() == 0) {
        EndOfLoad(true);
    }
    return 0;
}

void CZvshostCtrl::OnDestroy() {
    // A wait the host never ends must not leave the frame disabled.
    ReleaseLock();
    KillTimer(kDoubleClickTimer);
    m_pEngine->CloseCacheDB();
    m_pEngine->DeleteWndResMsg();
    if (m_pZVSWnd != nullptr) {
        m_pEngine->DestroyEngineWindow();
        // OnSize and OnShowHidden test this pointer, so it must not outlive the window it names.
        m_pZVSWnd = nullptr;
    }
}

void CZvshostCtrl::resizeEvent(QResizeEvent* event) {
    Control::resizeEvent(event);
    OnSize();
}

void CZvshostCtrl::OnSize() {
    if (m_pZVSWnd != nullptr) {
        m_pZVSWnd->setGeometry(0, 0, width(), height());
        m_pZVSWnd->show();
    }
}

void CZvshostCtrl::hideEvent(QHideEvent* event) {
    Control::hideEvent(event);
    // Qt marks hides that come from the window system, such as minimizing, as spontaneous. Those
    // leave the information frame open; a hide made by the program closes it.
    if (!event->spontaneous()) {
        OnShowHidden();
    }
}

void CZvshostCtrl::OnShowHidden() {
    if (m_pZVSWnd == nullptr) {
        return;
    }
    m_pEngine->CloseFrame(kZvsInfoFrame);
    m_pEngine->DeactiveToolTip();
}

void CZvshostCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape goes the way of a typed character, code 27, and is not passed on to the base
        // class.
        OnChar(27);
        return;
    }
    Control::keyPressEvent(event);
}

// The node.

LPARAM CZvshostCtrl::GetMenuItem() {
    return Address(pMenuItem);
}

// The item arrives as an address and is not copied, so the caller must keep it alive while it is
// set: EndOfLoad reads it again later. Null forgets the node but leaves the open frames as they
// are.
void CZvshostCtrl::SetMenuItem(LPARAM item) {
    pMenuItem = reinterpret_cast<CMenuItem*>(item);
    if (pMenuItem != nullptr) {
        ChangeNode();
    }
}

void CZvshostCtrl::ChangeNode() {
    pMenuItem->m_nItemData = Address(this);
    OpenInfoFrame();
    m_pEngine->ResetTFrameSize();
    if (!pMenuItem->m_strScript.empty()) {
        m_pEngine->CreateFrame(pMenuItem->m_strScript.c_str(), 0, 0);
        m_bDefaultMenu = false;
    } else {
        // Display is off while the default menu's frame is opened. It goes on again below when
        // downloads are queued, or in MakeDefaultMenu when none are.
        m_pEngine->SetDisplay(0);
        // The profile is asked only when a quick image exists. Without one the flag keeps its
        // initial false, and the menu uses the node's own pictures.
        if (!m_strQuickImage.empty()) {
            m_bQuickImageInMenu = ProfileInt("Default Menu Image", "Use", 0) != 0;
        }
        const std::string name = BuildDefaultMenu();
        m_pEngine->CreateFrame(name.c_str(), 0, 0);
        // Only the description and the frame exist so far; this flag tells EndOfLoad to make the
        // menu's objects.
        m_bDefaultMenu = true;
    }
    if (m_pEngine->GetStreamNum() != 0) {
        m_pEngine->SetDisplay(1);
    } else {
        EndOfLoad(true);
    }
}

// With the navigation flag set, type "1" opens the stock information file, whose INFO field
// EndOfLoad fills, and type "2" opens the file named by the node's text. In every other case an
// information frame left from the previous node is closed.
void CZvshostCtrl::OpenInfoFrame() {
    m_bInfoFrame = false;
    const std::string& type = pMenuItem->m_strItFlag;
    if (!type.empty() && pMenuItem->m_nNaviFlag) {
        if (type == "1") {
            m_pEngine->CreateFrame(kInfoFile, 1, kZvsInfoFrame);
            m_bInfoFrame = true;
            return;
        }
        if (type == "2") {
            m_pEngine->CreateFrame(pMenuItem->m_strItText.c_str(), 1, kZvsInfoFrame);
            return;
        }
    }
    m_pEngine->CloseFrame(kZvsInfoFrame);
}

// Fills m_DefaultMenu from the node and its children and returns the frame name that ChangeNode
// opens. The reset comes first so that nothing of the previous node's menu remains; without a node
// the name is empty.
std::string CZvshostCtrl::BuildDefaultMenu() {
    m_DefaultMenu.Reset();
    if (pMenuItem == nullptr) {
        return {};
    }
    CZVSDefaultMenu& menu = m_DefaultMenu;
    menu.m_strTitle = pMenuItem->m_strTitle;
    menu.m_strHeader = pMenuItem->m_strHeader;
    menu.m_strComment1 = pMenuItem->m_strCtText1;
    menu.m_strComment2 = pMenuItem->m_strCtText0;
    ZVSUtil::CopyString(menu.m_strOption, pMenuItem->m_strMenuValue1.c_str());
    if (m_bQuickImageInMenu) {
        menu.m_strImage1 = m_strQuickImage;
        menu.m_strImage2.clear();
    } else {
        menu.m_strImage1 = pMenuItem->m_strBackImage1;
        // The suffix is added whatever the value holds: "12" gives "1200", and an empty value
        // gives "00".
        menu.m_strImage2 = pMenuItem->m_strBackValue3 + "00";
    }
    const int count = pMenuItem->GetCount();
    // Units are registered in a pass of their own, so that the lookups in the second pass come
    // after every registration.
    for (int i = 0; i < count; ++i) {
        const CMenuItem* child = pMenuItem->GetItem(i);
        if (child != nullptr && !child->m_strItemValue6.empty()) {
            m_pEngine->RegistOCLUnit(child->m_strItemValue6.c_str(), child->m_strItemValue7.c_str());
        }
    }
    CZVSDefaultMenu::Group* group = nullptr;
    bool anyGroup = false;
    for (int i = 0; i < count; ++i) {
        const CMenuItem* child = pMenuItem->GetItem(i);
        // The empty test also protects the front() call below, where the first character alone
        // decides the kind of entry.
        if (child == nullptr || child->m_strItemValue4.empty()) {
            continue;
        }
        const char* groupName = child->m_bHasGoName ? child->m_strGoName.c_str() : nullptr;
        const std::string& unit = child->m_strItemValue6;
        switch (child->m_strItemValue4.front()) {
        case '0':
        case '1':
            // A child without a group name joins the current group. With children named X,
            // unnamed, and named Y, the first two share group X and the third starts Y. The first
            // button child opens a group even when unnamed, so group is assigned before AddMenu
            // uses it.
            if (child->m_bHasGoName || !anyGroup) {
                group = menu.AddGroup(groupName);
                anyGroup = true;
            }
            menu.AddMenu(group, child->m_strTitle.c_str(), child->m_strPageCode.c_str(),
                         m_pEngine->SearchOCLUnit(unit.empty() ? kButtonUnit : unit.c_str()));
            break;
        case '2':
            if (child->m_bHasGoName || i == 0) {
                menu.AddListGroupName(groupName);
            }
            menu.AddListMenu(child->m_strTitle.c_str(), child->m_strPageCode.c_str(),
                             m_pEngine->SearchOCLUnit(unit.empty() ? kListUnit : unit.c_str()));
            break;
        default:
            break;
        }
    }
    char name[CZVSDefaultMenu::kNameRoom] = {};
    menu.GetDefaultZVSName(name, sizeof name);
    return name;
}

void CZvshostCtrl::MakeDefaultMenu() {
    m_pEngine->MakeDefaultMenu(m_DefaultMenu);
    // Cleared so that a later EndOfLoad does not make the same menu again.
    m_bDefaultMenu = false;
    m_pEngine->SetDisplay(1);
    m_pEngine->UpdateFrame(0);
}

// Can run more than once for a node. Making the default menu may queue new downloads; the step
// then stops before the ready event, and the next call, with the menu flag cleared, goes on to the
// rest.
void CZvshostCtrl::EndOfLoad(bool ready) {
    m_pEngine->SetInputWait(0);
    if (m_bDefaultMenu) {
        MakeDefaultMenu();
        if (m_pEngine->GetStreamNum() != 0) {
            return;
        }
    }
    // The text waits until here because the field can be found only once the information frame has
    // its page.
    if (m_bInfoFrame && pMenuItem != nullptr) {
        m_pEngine->SetFieldText(kZvsInfoFrame, "INFO", pMenuItem->m_strItText.c_str());
    }
    if (ready) {
        EventServiceReady::Fire(*this);
    }
}

// Dispatch members.

void CZvshostCtrl::CmdLineMsg(LONG) {}

// Frame -1 means the three system frames and the control itself, 0 the control alone, and other
// numbers a single frame. Frames without a window are skipped.
void CZvshostCtrl::DMShowZVS(LONG show, short frameId) {
    const auto apply = [show](QWidget* window) {
        if (window != nullptr) {
            window->setVisible(show != 0);
        }
    };
    if (frameId == -1) {
        for (const int fid : {kZvsChannelFrame, kZvsPagerFrame, kZvsEndLogoFrame}) {
            apply(m_pEngine->FrameWindow(fid));
        }
        apply(this);
    } else if (frameId == 0) {
        apply(this);
    } else {
        apply(m_pEngine->FrameWindow(frameId));
    }
}

void CZvshostCtrl::DMTransCancel() {
    m_pEngine->Cancel(-2);
}

// Reports the visibility from before the call and shows the window as a side effect. A hidden
// frame answers FALSE and is then shown.
LONG CZvshostCtrl::DMIsShownZVS(short frameId) {
    if (frameId < 0) {
        return FALSE;
    }
    QWidget* window = m_pEngine->FrameWindow(frameId);
    if (window == nullptr) {
        return FALSE;
    }
    const bool wasVisible = window->isVisible();
    // Set before show() so that the window appears without taking activation from the one in use.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    return wasVisible ? TRUE : FALSE;
}

// Openable means that no frame has this number yet; negative numbers are refused.
LONG CZvshostCtrl::DMIsOpenableZVS(short frameId) {
    if (frameId < 0) {
        return FALSE;
    }
    return m_pEngine->HasFrame(frameId) ? FALSE : TRUE;
}

void CZvshostCtrl::DMOpenZVS(short frameId, LONG reopen) {
    switch (frameId) {
    case kZvsChannelFrame:
        if (reopen == 0) {
            m_bChannel = true;
            OpenSystemFrame(kZvsChannelFrame, "CHANNEL.ZVS");
            return;
        }
        m_pEngine->DeleteFrame(kZvsChannelFrame, 0);
        // Slot 2 holds the ZVS folder. The cached copy is removed so that the reopened frame does
        // not come from it, and an empty path is skipped.
        if (const std::string cached = m_pEngine->MakeFPF(2, "CHANNEL.ZVS"); !cached.empty()) {
            std::error_code error;
            std::filesystem::remove(cached, error);
        }
        // OnCloseFrame clears this flag, so a channel frame that was closed is not brought back by
        // a reopen request.
        if (m_bChannel) {
            OpenSystemFrame(kZvsChannelFrame, "CHANNEL.ZVS");
        }
        return;
    case kZvsPagerFrame:
        OpenSystemFrame(kZvsPagerFrame, "PAGER.ZVS");
        return;
    case kZvsEndLogoFrame:
        OpenSystemFrame(kZvsEndLogoFrame, "ENDLOGO.ZVS");
        if (m_pEngine->GetStreamNum() != 0) {
            // Input waits while the end logo is still loading; EndOfLoad lifts the wait.
            m_pEngine->SetInputWait(1);
        }
        return;
    default:
        return;
    }
}

void CZvshostCtrl::OpenSystemFrame(int fid, const char* file) {
    m_pEngine->CreateFrame(file, 1, fid);
}

LRESULT CZvshostCtrl::OnCloseFrame(WPARAM fid) {
    if (fid == static_cast<WPARAM>(kZvsChannelFrame)) {
        m_bChannel = false;
    }
    return 0;
}

void CZvshostCtrl::AboutBox() {
    platform::MessageBox(this, kZvshostName, "About ZVSHOST");
}

// Host events.

std::string CZvshostCtrl::ProfileString(const char* section, const char* key) {
    std::string value;
    EventGetProfileString::Fire(*this, Address(section), Address(key), Address(""), Address(&value));
    return value;
}

// The fallback goes to the host and is also preset in the result, so it holds even when nothing
// answers.
int CZvshostCtrl::ProfileInt(const char* section, const char* key, int fallback) {
    int value = fallback;
    EventGetProfileInt::Fire(*this, Address(section), Address(key), fallback, Address(&value));
    return value;
}

// Places the text first and then announces it by its letter, so the data is there when the message
// arrives. The length counts the closing zero: "AB" is sent as 3, and null as an empty text of
// length 1.
void CZvshostCtrl::SendToHost(const char* text, char letter) {
    const std::string copy = text != nullptr ? text : "";
    EventPutSvcData::Fire(*this, Address(copy.c_str()), static_cast<LONG>(copy.size() + 1));
    // The cast through unsigned char prevents sign extension, so a char of -23 travels as 233.
    EventSendMsg::Fire(*this, 1, kZvsHostCommand, static_cast<WPARAM>(static_cast<unsigned char>(letter)), 0,
                       0);
}

// Repeated calls take the lock once. The flag is set before the event fires, so a nested call
// during the event already sees the lock as held.
void CZvshostCtrl::TakeLock() {
    if (!m_bLockHeld) {
        m_bLockHeld = true;
        EventServiceStatus::Fire(*this, 6, 1, kZvsLockSlot);
    }
}

// Does nothing unless TakeLock came first, which lets OnDestroy call it unconditionally.
void CZvshostCtrl::ReleaseLock() {
    if (m_bLockHeld) {
        m_bLockHeld = false;
        EventServiceStatus::Fire(*this, 6, 2, kZvsLockSlot);
    }
}
