// viewer_ctrl.cpp: opening files by kind, the associations, and the picture window's life.
#include "controls/viewer/viewer_ctrl.h"

#include "controls/viewer/dlg_file_select.h"
#include "controls/viewer/open_with_dlg.h"
#include "controls/viewer/picture_files.h"
#include "controls/viewer/viewer_interface.h"
#include "controls/viewer/viewer_texts.h"
#include "platform/files/associations.h"
#include "platform/files/document_opener.h"
#include "platform/files/file_names.h"
#include "platform/files/program_starter.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/profile_file.h"
#include "platform/registry/registry.h"
#include "platform/signature/signature.h"

#include <filesystem>

using namespace ViewerEvents;
using namespace viewer_text;

namespace {

// Looked up without regard to case, so the spelling here need not match the file on disk.
constexpr char kMediaPlayerName[] = "Glimmer.Exe";

// Event parameters travel as integers, so pointers are passed in this form. What they point to has
// to stay alive until Fire returns.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

const platform::DispatchMap<CViewerCtrl> kDispatch{
    platform::DispProperty<&CViewerCtrl::GetFileName, &CViewerCtrl::SetFileName>(dispidViewerFileName),
    platform::DispMethod<&CViewerCtrl::Open>(dispidViewerOpen),
    platform::DispMethod<&CViewerCtrl::AboutBox>(dispidViewerAboutBox),
};

// Writes the unnamed default value of a key and creates the key if it is missing. The key is
// closed first in the return expression, so it is closed even when the write failed.
bool SetDefault(HKEY root, const std::string& subKey, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(root, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const bool set = RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    return RegCloseKey(key) == ERROR_SUCCESS && set;
}

// The error_code form keeps a missing or unreadable path from throwing; it simply gives false, as
// a folder does.
bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

CViewerCtrl::CViewerCtrl() = default;

CViewerCtrl::~CViewerCtrl() = default;

HRESULT CViewerCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

// When the control itself is destroyed the picture window goes with it, the same way as after its
// own closed message. Idle updates are passed on because the picture window belongs to this
// control, not to the host.
LRESULT CViewerCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DESTROY:
    case WM_PICTUREWNDCLOSED:
        ClosePictureWindow();
        return 0;
    case WM_IDLEUPDATECMDUI:
        if (m_pPictureWnd) {
            m_pPictureWnd->SendMessage(msg, wParam, lParam);
        }
        return 0;
    default:
        return 0;
    }
}

// Message 1106 is posted by the window's close handling, so the window is never deleted from
// inside it; and nothing of it is left for later, when this module may be gone.
void CViewerCtrl::ClosePictureWindow() {
    m_pPictureWnd.reset();
}

// Asks the host through an event, which fills the string behind the last pointer. The string
// starts as the default, so that is what comes back if no handler answers.
std::string CViewerCtrl::Profile(const char* section, const char* key, const char* defaultValue) {
    std::string value = defaultValue;
    EventGetProfileString::Fire(*this, Address(section), Address(key), Address(defaultValue),
                                Address(&value));
    return value;
}

std::string CViewerCtrl::GetFileName() {
    return sFileName;
}

// Setting the property opens the file at once, through the open-with dialog. Unlike Open, it does
// not ask for another file when the name is empty.
void CViewerCtrl::SetFileName(std::string name) {
    sFileName = std::move(name);
    OpenByType();
}

void CViewerCtrl::AboutBox() {
    platform::MessageBox(this, kViewerName, "About VIEWER");
}

// An empty result means the dialog was cancelled. The starting folder is read from the profile on
// each call, so a changed download folder takes effect the next time.
std::string CViewerCtrl::ChooseFile() {
    CDlgFileSelect dialog(this);
    dialog.m_strTitle = kOpenTitle;
    dialog.m_strFilter = kOpenFilter;
    dialog.m_strFileName = "*.*";
    dialog.m_strInitialDir = Profile("Path", "DownDir", "");
    return dialog.DoModal() == platform::IDOK ? dialog.GetPathName() : std::string();
}

// An empty name and a name that is no regular file both lead to the file dialog, but only the
// first tells the host that the dialog closed. Cancelling the file dialog gives TRUE; otherwise
// the result comes from OpenByType or, when forced, is TRUE.
BOOL CViewerCtrl::Open(std::string fileName, short force) {
    if (fileName.empty()) {
        const std::string chosen = ChooseFile();
        // Fired before the choice is looked at, so the host hears of a cancelled dialog too.
        EventSendMsg::Fire(*this, 2, WM_FILEDLGCLOSED, 0, 0, 0);
        if (chosen.empty()) {
            return TRUE;
        }
        sFileName = chosen;
        return OpenByType();
    }
    if (!IsRegularFile(fileName)) {
        const std::string chosen = ChooseFile();
        if (chosen.empty()) {
            return TRUE;
        }
        sFileName = chosen;
    } else {
        sFileName = fileName;
    }
    if (force != 0) {
        ShowPicture();
        return TRUE;
    }
    return OpenByType();
}

void CViewerCtrl::ShowPicture() {
    std::error_code error;
    // The window compares files by path, so it is given an absolute one with the dots resolved:
    // "/d/x/../a.bmp" becomes "/d/a.bmp".
    const std::string path = std::filesystem::absolute(sFileName, error).lexically_normal().string();
    if (m_pPictureWnd) {
        m_pPictureWnd->LoadFile(path);
        return;
    }
    LPARAM palette = 0;
    EventGetFixedPalette::Fire(*this, Address(&palette));
    const std::string exeDir = Profile("Path", "ExeDir", "");
    // An empty ExeDir is passed on as empty. Adding the suffix would give "/res/VIEWER", a folder
    // at the root of the file system. The member is set before Create, because a Create that fails
    // posts the closed message, and ClosePictureWindow then finds the window to delete.
    m_pPictureWnd =
        std::make_unique<CPictureWnd>(GetSafeHwnd(), exeDir.empty() ? exeDir : exeDir + "/res/VIEWER");
    m_pPictureWnd->Create(static_cast<long>(palette), path);
}

// Gives the player's real path as spelled on disk, or an empty string when ExeDir is unknown or no
// such regular file exists. OpenByType uses the empty string to leave the player out of the
// dialog.
std::string CViewerCtrl::MediaPlayer() {
    const std::string exeDir = Profile("Path", "ExeDir", "");
    if (exeDir.empty()) {
        return {};
    }
    const auto player = platform::FindFileNoCase(exeDir, kMediaPlayerName);
    return player && IsRegularFile(player->string()) ? player->string() : std::string();
}

BOOL CViewerCtrl::OpenByType() {
    const std::string extension = FileExtension(sFileName);
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(sFileName, error);
    if (error || sFileName.empty()) {
        return FALSE;
    }
    const std::string file = full.lexically_normal().string();
    // Kept in a member so that, after the dialog, the chosen program can be compared with the one
    // that was offered.
    m_strAssocProgram = AssociatedProgram(extension);
    const bool program = IsProgramExtension(extension);
    const bool media = IsMediaExtension(extension) && !MediaPlayer().empty();
    // A program file overrides the other kinds: it gets no associated program, and the image and
    // player choices are off.
    COpenWithDlg dialog(this, sFileName, program ? std::string() : m_strAssocProgram, program,
                        !program && IsPictureExtension(extension), !program && media);
    switch (dialog.DoModal()) {
    case COpenWithDlg::kRunResult:
        if (program) {
            StartChecked(file, {}, true);
            return FALSE;
        }
        if (!dialog.m_strProgram.empty()) {
            // A picked program that differs from the association is started directly, since the
            // document opener would use the associated one. A program in the install root is also
            // started directly, so that its signature is checked first. Everything else goes to
            // the opener: with "/usr/bin/vi" associated and not changed, only the document's path
            // is handed over.
            if ((dialog.m_bPicked && dialog.m_strProgram != m_strAssocProgram) ||
                InsideInstallRoot(dialog.m_strProgram)) {
                // A program of the install root could have come from the host: it runs signed only.
                StartChecked(dialog.m_strProgram, {file}, InsideInstallRoot(dialog.m_strProgram));
            } else {
                platform::OpenDocument(file);
            }
            if (dialog.m_bAlways && dialog.m_strProgram != m_strAssocProgram) {
                WriteAssociation(extension, dialog.m_strProgram);
            }
        }
        return TRUE;
    case COpenWithDlg::kImageResult:
        ShowPicture();
        return TRUE;
    case COpenWithDlg::kPlayerResult:
        // The player is looked up again; if it has gone since the dialog opened, the empty path
        // ends in StartChecked's message.
        StartChecked(MediaPlayer(), {file}, true);
        return FALSE;
    default:
        return FALSE;
    }
}

// The install root is the parent of ExeDir. Links and dots are resolved on both sides before
// comparing. With ExeDir "/opt/l/BIN" the root is "/opt/l": "/opt/l/BIN/view" becomes "BIN/view"
// and is inside, while "/usr/bin/v" becomes "../../usr/bin/v" and is outside.
bool CViewerCtrl::InsideInstallRoot(const std::string& path) {
    const std::string exeDir = Profile("Path", "ExeDir", "");
    if (exeDir.empty()) {
        return false;
    }
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(exeDir, error).parent_path();
    const std::filesystem::path program = std::filesystem::weakly_canonical(path, error);
    const auto relative = program.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

void CViewerCtrl::StartChecked(const std::string& program, const std::vector<std::string>& arguments,
                               bool mustBeSigned) {
    std::string checked;
    // The signature is read only when one is required. An empty program is refused with the same
    // message, so callers need not test for it.
    if (program.empty() || (mustBeSigned && !platform::ReadSignedFile(program, checked))) {
        platform::MessageBox(this, Cp949(kNotRunnable), "", platform::MB_ICONEXCLAMATION);
        return;
    }
    platform::StartProgram({program, arguments, {}});
}

// The registry comes first, and WIN.INI is asked only if it names nothing. An extension shorter
// than two characters, empty or a lone dot, has no key to look up there.
std::string CViewerCtrl::AssociatedProgram(const std::string& extension) {
    std::string program = platform::AssociatedProgram(extension);
    if (!program.empty() || extension.size() < 2) {
        return program;
    }
    const std::string exeDir = Profile("Path", "ExeDir", "");
    if (exeDir.empty()) {
        return {};
    }
    const auto winIni =
        platform::ResolvePathNoCase(std::filesystem::path(exeDir).parent_path(), "WINDOWS/WIN.INI");
    if (!winIni) {
        return {};
    }
    char value[1024] = {};
    // WIN.INI keys have no dot, so ".doc" is looked up as "doc". An entry longer than the buffer
    // is cut, and a missing one gives an empty string.
    GetPrivateProfileString("Extensions", extension.substr(1).c_str(), "", value, sizeof value,
                            winIni->string().c_str());
    return platform::AssociationProgram(value);
}

BOOL CViewerCtrl::WriteAssociation(const std::string& extension, const std::string& program) {
    // The type is worked out before the length is checked, and substr(1) on an empty string would
    // throw, hence the 0 for that case.
    const std::string type = extension.substr(extension.empty() ? 0 : 1) + "_auto_file";
    // A backslash in the extension would be taken as a key separator and write below some other
    // key. The checks stand before the writes in the same condition, so a refused extension leaves
    // the registry untouched.
    if (extension.size() < 2 || program.empty() || extension.find('\\') != std::string::npos ||
        !SetDefault(HKEY_CLASSES_ROOT, extension, type) ||
        !SetDefault(HKEY_CLASSES_ROOT, type + "\\shell\\open\\command", program + " %1")) {
        platform::MessageBox(this, Cp949(kRegistryFailed), "", platform::MB_OK);
        return FALSE;
    }
    return TRUE;
}
