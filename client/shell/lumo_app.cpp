// lumo_app.cpp: the application object's life: construction, the start-up sequence, commands and
// the exit sequence.
#include "client/shell/lumo_app.h"
#include "veskutil/browserversion.h"

#include "client/session/service_manager.h"
#include "client/shell/about_dlg.h"
#include "client/shell/delete_files.h"
#include "client/shell/doc_template.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/resource_strings.h"
#include "client/shell/splash.h"

#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <fstream>

namespace {

// The class library's shell options: a program started for automation or embedding shows no
// splash. Everything else on the command line is left alone.
BOOL ShowSplashFor(const std::vector<std::string>& arguments) {
    // Both "/Embedding" and "-embedding" match, as case is ignored. The size test skips a bare "/"
    // or "-", which has no option name after it.
    for (const std::string& argument : arguments) {
        if (argument.size() > 1 && (argument[0] == '/' || argument[0] == '-')) {
            const std::string option = argument.substr(1);
            if (platform::EqualsNoCase(option, "Embedding") || platform::EqualsNoCase(option, "Automation")) {
                return FALSE;
            }
        }
    }
    return TRUE;
}

// Makes the path absolute and drops "." and ".." by text alone, without resolving links. A
// trailing slash leaves an empty file name, which the parent step removes: "/opt/lumo/bin/../"
// becomes "/opt/lumo/" and then "/opt/lumo". The root "/" has no relative part and stays as it is.
std::filesystem::path NormalFolder(const std::filesystem::path& folder) {
    std::filesystem::path normal = std::filesystem::absolute(folder).lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

} // namespace

// The environment parameter is moved from, so everything after that reads m_env. m_env must stay
// declared before m_installRoot in the class, because members are initialized in declaration order
// and the root is worked out from m_env.programPath.
CLumoApp::CLumoApp(Environment environment)
    : CWinApp(LoadResString(AFX_IDS_APP_TITLE)), m_env(std::move(environment)),
      m_installRoot(NormalFolder(install::InstallRoot(m_env.programPath))),
      m_pServiceManager(std::make_unique<CServiceManager>()) {
    SetResourceFolder(m_env.programPath.parent_path() / "res");
    platform::SetPromptAppName(AppName());
}

CLumoApp::~CLumoApp() {
    // The application object may outlive the QApplication, in which case there is no filter left
    // to remove.
    if (qApp) {
        qApp->removeEventFilter(this);
    }
    // The frame goes here, in the destructor's body, while the service manager and the document
    // template still exist; those members are destroyed only after the body ends.
    delete m_pMainWnd.data();
    CSplashWnd::EnableSplashScreen(FALSE);
}

BOOL CLumoApp::InitInstance() {
    RecoverInstall();
    UpdatePatchProgram();
    SwapHelperLibrary();
    CSplashWnd::EnableSplashScreen(ShowSplashFor(m_env.arguments));
    qApp->installEventFilter(this);

    // The registry root comes first, then the defaults below it, because the folder values read
    // further down rely on both.
    SetRegistryKey("Orvane", "LumoWin");
    WriteProfileDefaults();
    // A fresh install reports the newer browser, whose build of the browser host it then uses.
    veskutil::EnsureBrowserVersion();
    m_pServiceManager->ReadVersionFile();
    m_pServiceManager->LoadGoEntryPath();
    CreateDataFolders();
    // This empties the folder in which a new patch program and helper library wait, so
    // UpdatePatchProgram and SwapHelperLibrary must already have run.
    DeleteFilesInFolder(GetProfileString("Path", "TempDir"), "*.*");
    DeleteFilesInFolder(GetProfileString("Path", "ZvsDir"), "*.zvs");
    CheckDiskSpace();

    m_pDocTemplate = std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME);
    CMainFrame* frame = m_pDocTemplate->OpenDocumentFile();
    if (!frame) {
        return FALSE;
    }
    // Set before the frame is shown and sent messages, so that GetMainFrame finds it from their
    // handlers.
    m_pMainWnd = frame;
    frame->ShowAtSavedPlacement(m_nCmdShow);
    frame->update();
    if (CSplashWnd* splash = CSplashWnd::Current()) {
        splash->UpdateWindow();
    }
    frame->SetAppTitle();

    const std::string startWave = GetProfileString("Prompt Voice", "Start Wave File");
    if (!startWave.empty()) {
        m_pServiceManager->PlayPromptWave(startWave, TRUE);
    }
    frame->SendMessage(WM_BKMUSIC, 1, 0);
    frame->SendMessage(WM_COMMAND, ID_CONNECT, 0);
    return TRUE;
}

// Also runs after a failed start and on the loss of the display, so it must not count on a frame
// being there.
int CLumoApp::ExitInstance(int result) {
    // Whatever ended the loop, no service outlives it: the library's windows and the library go
    // while the frame and every control module are whole.
    m_pServiceManager->FreeServiceWndDll();
    const std::string downDir = GetProfileString("Path", "DownDir");
    const auto package = platform::FindFileNoCase(downDir, install::kPatchPackage);
    // The package must open for reading as well as exist; otherwise the patch program is not
    // started.
    if (package && std::ifstream(*package).is_open()) {
        const std::string exeDir = GetProfileString("Path", "ExeDir");
        const auto patcher = platform::FindFileNoCase(exeDir, install::kPatchProgram)
                                 .value_or(std::filesystem::path(exeDir) / install::kPatchProgram);
        if (m_env.startProgram) {
            m_env.startProgram(patcher);
        } else {
            QProcess::startDetached(QString::fromStdString(patcher.string()), {});
        }
    }
    if (m_bPowerOffAtExit && m_env.requestShutdown) {
        m_env.requestShutdown();
    }
    return result;
}

BOOL CLumoApp::OnCmdMsg(UINT id) {
    // FALSE for any other id tells the caller that the command was not handled here.
    if (id == ID_APP_ABOUT) {
        OnAppAbout();
        return TRUE;
    }
    return FALSE;
}

bool CLumoApp::eventFilter(QObject*, QEvent* event) {
    // The filter sits on the QApplication, so a true result keeps the event from whichever object
    // it was meant for.
    return CSplashWnd::PreTranslateAppMessage(event);
}

CMainFrame* CLumoApp::GetMainFrame() const {
    // Null before the frame is created, after a failed start and once the frame is gone; callers
    // must test for it.
    return dynamic_cast<CMainFrame*>(m_pMainWnd.data());
}

QSize CLumoApp::ScreenSize() const {
    if (m_env.screenSize) {
        return *m_env.screenSize;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without any screen the size falls back to 800 by 600.
    return screen ? screen->size() : QSize(800, 600);
}

void CLumoApp::OnAppAbout() {
    CAboutDlg about(m_pMainWnd);
    about.exec();
}
