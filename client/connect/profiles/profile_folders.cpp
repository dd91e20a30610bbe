// profile_folders.cpp: the install folders of the profile dialogs and the script file chooser.
#include "client/connect/profiles/profile_folders.h"

#include "client/connect/profiles/profile_texts.h"
#include "client/shell/winapp.h"
#include "platform/prompt/file_dialog.h"

std::string ProfileFolder(const char* key) {
    const CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString("Path", key) : std::string();
}

bool ChooseScriptFile(QWidget* owner, std::string& path) {
    platform::FileOpenRequest request;
    request.title = profile_text::kChooseScript;
    request.initialDir = ProfileFolder("ScriptDir");
    request.defaultExt = ".SCR";
    request.filter = "*.SCR|*.SCR|";
    const std::optional<std::string> chosen = platform::ChooseFileToOpen(owner, request);
    // The path buffer holds 255 bytes and its zero: a longer path does not fit and is not taken.
    if (!chosen || chosen->size() > 255) {
        return false;
    }
    path = *chosen;
    return true;
}
